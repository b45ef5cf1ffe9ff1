#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::inpatientfees {

// The fee statement ("病人费用明细单", QuickRep1), bound to the fee lines with `fytotal`:
// the hospital and title over the captions on every page, one line per fee, the total.
void buildFeeStatement(report::ReportLayout& layout);
// The hospital name in QRLabel1.
void fillFeeStatement(report::ReportLayout& layout, const QString& hospitalName);

// "QuickRep1" filled without the window from start, end and the number prefix ("code").
QList<Printout> printouts();

}  // namespace orbista::inpatientfees
