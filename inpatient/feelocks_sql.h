#pragma once

#include "db/queryunit.h"

namespace orbista::feelocks {

// The lock window or the unlock window.
enum class Kind { Lock, Unlock };

// The numbers of the patients in hospital (the list of the number box).
Statement numbersInHospital(Kind kind);
// The patients in hospital whose fees are now locked (unlocked).
Statement patientsInState(Kind kind);
// The lock (unlock) log of one inpatient number, matched exactly as typed.
Statement logOf(Kind kind, const QString& number);

QueryUnit queryUnit();

}  // namespace orbista::feelocks
