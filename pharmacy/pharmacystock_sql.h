#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

#include <memory>

namespace orbista::pharmacystock {

// What the stock list is narrowed by, each condition only when its box is checked.
struct Filter {
    bool byPym = false;
    QString pym;  // a prefix of the pinyin code or of the drug code
    bool byCategory = false;
    QString category;  // a prefix of the drug's category

    // From the values the printout takes (filterSpecs()): "pym" and the category "bigtype",
    // each a condition when it is given at all, even empty.
    static Filter from(const FilterValues& values);
};
// The values the printout takes: the period, which the list does not read, then "pym" and
// "bigtype".
QList<FilterSpec> filterSpecs();

// The category names of both drug catalogues, by code.
Statement categoryList();
// The drugs pharmacy "01" holds stock of, with quantity and alarm level, by category and type.
Statement stock(const Filter& filter);
// What the screen lists and the printout prints: the stock under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::pharmacystock
