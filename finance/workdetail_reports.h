#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::workdetail {

// QuickRep1 on B5: the title (QRLabel1), the period (QRLabel2), a ruled table of department or
// doctor and the three medicine totals, and under it their sums, so the statement finance signs
// carries its total.
void buildWorkDetail(report::ReportLayout& layout);
// Title hospital name + "工作明细表"; period "统计日期段：" + the days of start and end (the
// times sent are not printed).
void fillWorkDetail(report::ReportLayout& layout, const QString& hospitalName, const QString& start,
                    const QString& end);

// "QuickRep1" filled without the window from whole days start..end.
QList<Printout> printouts();
// Each amount of the sheet, and each column's total, opens the lines behind it.
QList<Drill> drills();

}  // namespace orbista::workdetail
