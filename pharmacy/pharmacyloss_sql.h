#pragma once

#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

namespace orbista::pharmacyloss {

// What the loss search is narrowed by. The category and origin are prefixes, always
// compared (an empty one matches every record that has a value); the day only when checked.
struct Filter {
    QString category;
    QString origin;
    bool byDay = false;
    QString day;  // "yyyy-mm-dd"
};

// The category names of both drug catalogues, by code.
Statement categoryList();
// The places of origin of both catalogues, by code.
Statement originList();
// The loss records (yf_bs) of pharmacy "01" that meet the filter, by loss date, category,
// origin and drug code.
Statement losses(const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::pharmacyloss
