#pragma once

#include "db/queryunit.h"
#include "warehouse/goodsconditions_sql.h"

#include <QString>

namespace orbista::priceadjustment {

// What the stock-take list of one adjustment day is narrowed by: each condition counts only
// when its box is checked.
struct Filter : warehouse::GoodsConditions {
    QString day;  // "yyyy-mm-dd"
};

// Every category that has stock-take lines, of any store.
Statement categoryList();
// The warehouse's (store "08") stock-take lines of the day that meet every checked
// condition, by category, drug code and pinyin code. A typed condition is matched as the
// text followed by "%" (its wildcards matching themselves); a blank one as typed.
Statement adjustmentLines(const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::priceadjustment
