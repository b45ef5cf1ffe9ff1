#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

#include <QDate>

namespace orbista::monthclose {

// "closeSheet" on A4 landscape: the title "月结核对 yyyy年m月" (closeTitle), a ruled table of
// 项目 / 报表甲 / 金额 / 报表乙 / 金额 / 差额 / 结论, amounts "0.00", and under it the count of
// discrepancies (closeVerdict).
void buildCloseSheet(report::ReportLayout& layout);
void fillCloseSheet(report::ReportLayout& layout, QDate month, int discrepancies);
// "全部一致" or "N 项差异".
QString verdictText(int discrepancies);

// The period and "month" ("yyyy-mm"): the month closed is "month", or when it is not given the
// month of the start day.
QList<FilterSpec> closeValues();
QDate monthFrom(const FilterValues& values);
// "closeSheet" filled without the window for the month.
QList<Printout> printouts();

}  // namespace orbista::monthclose
