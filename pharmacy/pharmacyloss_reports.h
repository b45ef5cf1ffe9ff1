#pragma once

#include "pharmacy/pharmacyloss_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::pharmacyloss {

// QuickRep1, A4 landscape: the title and the day-and-maker line on the first page, then one
// ruled line per loss record. No totals.
void buildLossList(report::ReportLayout& layout);
// The title: hospital name + `pharmacyWord` ("药房" for the preview, "西药房" for the print)
// + "药品报损查询明细表"; QRLabel10: today and the operator.
void fillLossList(report::ReportLayout& layout, const QString& pharmacyWord);

// "QuickRep1" filled without the window: the loss day "start" (every day when not given), the
// category prefix "bigtype" and the origin prefix "addr".
QList<Printout> printouts();

}  // namespace orbista::pharmacyloss
