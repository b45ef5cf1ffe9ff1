#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::stocktake {

// The pharmacy code of a list text: "门诊西药房" "01", "门诊中药房" "02", any other text none.
QString pharmacyCode(const QString& text);

// The western-medicine categories, by code.
Statement categoryList();
// The stock-take lines (yf_pc) of a pharmacy, category (whole) and day "yyyy-mm-dd".
Statement countedLines(const QString& pharmacy, const QString& category, const QString& day);
// The stock-take sheet from pr_yfpc_rep: counted, book, surplus and shortfall per line.
std::unique_ptr<ResultSet> sheet(Database& db, const QString& pharmacy, const QString& category,
                                 const QString& day);

// The pharmacy, category and day whose stock-take sheet is printed.
struct Filter {
    QString pharmacy;  // its code, "01" or "02"
    QString category;  // the whole name
    QString day;       // "yyyy-mm-dd"

    // From the values the printout takes (filterSpecs()): the pharmacy is "depa", the
    // category "bigtype", the day "start".
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, of which only the start day is read, then
// "depa" (default "01") and "bigtype" (default "抗生素").
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen and the printout print: the sheet under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::stocktake
