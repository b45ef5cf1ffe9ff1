#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

#include <memory>

namespace orbista::pharmacyloss {

// What the loss search is narrowed by. The category and origin are prefixes, always
// compared (an empty one matches every record that has a value); the day only when checked.
struct Filter {
    QString category;
    QString origin;
    bool byDay = false;
    QString day;  // "yyyy-mm-dd"

    // From the values the printout takes (filterSpecs()): the day is "start", counting when
    // given; the category is "bigtype", the origin "addr".
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, of which only the start day is read, then
// "bigtype" and "addr".
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// The category names of both drug catalogues, by code.
Statement categoryList();
// The places of origin of both catalogues, by code.
Statement originList();
// The loss records (yf_bs) of pharmacy "01" that meet the filter, by loss date, category,
// origin and drug code.
Statement losses(const Filter& filter);
// What the screen lists and the printout prints: the losses under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::pharmacyloss
