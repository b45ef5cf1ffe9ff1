#pragma once

#include "crosstab/feecrosstab.h"
#include "outpatient/outpatientcrosstab_sql.h"

namespace orbista::outpatientcrosstab {

// The outpatient tables: mz_fenlei_total and the period's fee names.
feecrosstab::Source sourceOf(By by);

// "门诊费用科室分类" or "门诊费用医生分类".
QString reportName(By by);

}  // namespace orbista::outpatientcrosstab
