#pragma once

#include "db/queryunit.h"
#include "warehouse/goodsconditions_sql.h"

#include <QString>

namespace orbista::lossquery {

// What the loss search is narrowed by: the drug conditions and the loss period, each counting
// only when its box is checked.
struct Filter : warehouse::GoodsConditions {
    bool byDate = false;
    QString startDay;  // "yyyy-mm-dd", both bounds inclusive
    QString endDay;
};

// The categories of the loss records, in the order the database returns them.
Statement categoryList();
// The loss records (yp_bs) that meet every checked condition, by loss date, category, drug
// code and pinyin code.
Statement losses(const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::lossquery
