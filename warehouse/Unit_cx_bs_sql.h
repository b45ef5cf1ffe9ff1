#pragma once

#include "queryunit.h"

#include <QString>

namespace orbista::lossquery {

// What the loss search is narrowed by: each condition counts only when its box is checked.
struct Filter {
    bool byPym = true;
    QString pym;
    bool byName = false;
    QString name;
    bool byCategory = false;
    QString category;
    bool byCode = false;
    QString code;
    bool byDate = false;
    QString startDay;  // "yyyy-mm-dd", both bounds inclusive
    QString endDay;
};

// The value a typed condition is matched with: the text as typed followed by "%" (its
// wildcards matching themselves), or, when it is blank, the text as typed, which then
// matches only that text.
QString patternOf(const QString& typed);

// The categories of the loss records, in the order the database returns them.
Statement categoryList();
// The loss records (yp_bs) that meet every checked condition, by loss date, category, drug
// code and pinyin code.
Statement losses(const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::lossquery
