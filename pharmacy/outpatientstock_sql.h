#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

#include <memory>

namespace orbista::outpatientstock {

// What the stock list is narrowed by, each condition only when its box is checked; or, below
// alarm, the pharmacy's shortage list instead.
struct Filter {
    QString pharmacy{};  // "01" for "门诊药房"
    bool byPym = false;
    QString pym{};  // a pinyin prefix
    bool byCategory = false;
    QString category{};  // the exact category
    bool belowAlarm = false;

    // From the values the printout takes (filterSpecs()): pharmacy "01", "pym" and the
    // category "bigtype" each a condition when not empty, the shortage list when "shortage"
    // is "1".
    static Filter from(const FilterValues& values);
};
// The values the printout takes: the period, which the list does not read, then "pym",
// "bigtype" and "shortage".
QList<FilterSpec> filterSpecs();

// The category names of both drug catalogues, by code.
Statement categoryList();
// The pharmacy's drugs with a stock quantity, with their alarm level and pack size.
Statement stock(const Filter& filter);
// The pharmacy's drugs whose stock is below the alarm level, by code.
Statement shortage(const QString& pharmacy);
// What the screen lists and the printout prints: the shortage list when below alarm, else the
// stock under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::outpatientstock
