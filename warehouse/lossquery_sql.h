#pragma once

#include "db/queryunit.h"
#include "warehouse/goodsconditions_sql.h"

#include <QString>

#include <memory>

namespace orbista::lossquery {

// What the loss search is narrowed by: the drug conditions and the loss period, each counting
// only when its box is checked.
struct Filter : warehouse::GoodsConditions {
    bool byDate = false;
    QString startDay;  // "yyyy-mm-dd", both bounds inclusive
    QString endDay;

    // From the values the printout takes (filterSpecs()): a printout always covers its period,
    // and a drug condition is on when its value is given.
    static Filter from(const FilterValues& values);
};
// The values the printout takes: the period, then "pym", "name", "dalei" and "code".
QList<FilterSpec> filterSpecs();

// The categories of the loss records, in the order the database returns them.
Statement categoryList();
// The loss records (yp_bs) that meet every checked condition, by loss date, category, drug
// code and pinyin code.
Statement losses(const Filter& filter);
// What the screen lists and the printout prints: the losses under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::lossquery
