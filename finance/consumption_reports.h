#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::consumption {

// QuickRep1 on a 400 × 297 mm page: the title, the department and drug class lines and the
// period (QRLabel4), a three-row ruled header, one ruled line a day with the outpatient,
// treatment fee, inpatient and overall figures, and their sums.
void buildConsumptionTable(report::ReportLayout& layout);
// The run-time texts: the department line ("全院"), the drug class line (printed only when a
// class was chosen, i.e. `drugClass` is not empty) and the period start + "----" + end.
void fillConsumptionTable(report::ReportLayout& layout, const QString& drugClass,
                          const QString& startDay, const QString& endDay);

// "QuickRep1" filled without the window from start, end and the drug class, for the
// department of the logged-in operator's grade.
QList<Printout> printouts();
// A day's amount of one source and payer class opens the lines behind it.
QList<Drill> drills();

}  // namespace orbista::consumption
