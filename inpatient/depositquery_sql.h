#pragma once

#include "db/money.h"
#include "db/queryunit.h"

namespace orbista::depositquery {

// The numbers of the patients in hospital (the list of the number box).
Statement numbersInHospital();
// The deposits of one inpatient number, matched exactly as typed.
Statement depositsOf(const QString& number);

QueryUnit queryUnit();

}  // namespace orbista::depositquery
