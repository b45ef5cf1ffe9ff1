#pragma once

#include "db/queryunit.h"

namespace orbista::transfers {

// The numbers of the patients in hospital (the list of the number box).
Statement numbersInHospital();
// The transfers of one inpatient number, matched exactly as typed.
Statement transfersOfNumber(const QString& number);
// The transfers recorded at the start of a day ("yyyy-mm-dd"): changedate equal to its midnight.
Statement transfersOfDay(const QString& day);

QueryUnit queryUnit();

}  // namespace orbista::transfers
