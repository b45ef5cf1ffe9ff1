#pragma once

#include "crosstab/feecrosstabscreen.h"

namespace orbista {

// The inpatient department and doctor income tables (Tfrm_zybu_total, Tfrm_zydoctor_total):
// the fee cross table fed by zy_depa_price and zy_fydoctor_price over settlement days.
const QList<FeeCrossTabScreen::Variant>& inpatientCrossTabVariants();

}  // namespace orbista
