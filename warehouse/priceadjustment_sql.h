#pragma once

#include "db/queryunit.h"
#include "warehouse/goodsconditions_sql.h"

#include <QString>

#include <memory>

namespace orbista::priceadjustment {

// What the stock-take list of one adjustment day is narrowed by: each condition counts only
// when its box is checked.
struct Filter : warehouse::GoodsConditions {
    QString day;  // "yyyy-mm-dd"

    // From the values the printout takes (filterSpecs()): the day is "start", and a drug
    // condition is on when its value is given.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, of which only the start day is read, then "pym",
// "name", "dalei" and "code".
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// Every category that has stock-take lines, of any store.
Statement categoryList();
// The warehouse's (store "08") stock-take lines of the day that meet every checked
// condition, by category, drug code and pinyin code. A typed condition is matched as the
// text followed by "%" (its wildcards matching themselves); a blank one as typed.
Statement adjustmentLines(const Filter& filter);
// What the screen lists and the printout prints: the adjustment lines under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::priceadjustment
