#pragma once

#include "pharmacy/inpatientdispensing_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::dispensing {

// QuickRep1 of the inpatient list, A4 portrait: the fixed title "门诊西药房发出药品清单", a
// second line no one fills, the headings, one line per dispensed drug and the sum of the
// lines' totals under "总金额:".
void buildInpatientList(report::ReportLayout& layout);

// "QuickRep1": the ward pharmacy's ("06") lines of the period.
QList<Printout> inpatientPrintouts();

}  // namespace orbista::dispensing
