#pragma once

#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

namespace orbista::pharmacystock {

// What the stock list is narrowed by, each condition only when its box is checked.
struct Filter {
    bool byPym = false;
    QString pym;  // a prefix of the pinyin code or of the drug code
    bool byCategory = false;
    QString category;  // a prefix of the drug's category
};

// The category names of both drug catalogues, by code.
Statement categoryList();
// The drugs pharmacy "01" holds stock of, with quantity and alarm level, by category and type.
Statement stock(const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::pharmacystock
