#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::settledincome {

// The income statement per department ("住院费用统计", QuickRep1), bound to the income by
// department: the period, one line a department, the total.
void buildIncomeStatement(report::ReportLayout& layout);
void fillIncomeStatement(report::ReportLayout& layout, const QString& startDay,
                         const QString& endDay);

// "QuickRep1" filled without the window from start and end (every department).
QList<Printout> printouts();
// Its figures that open their lines.
QList<Drill> drills();

}  // namespace orbista::settledincome
