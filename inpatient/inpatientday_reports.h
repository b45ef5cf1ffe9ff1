#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::inpatientday {

// The one-day list ("住院部一日费用清单", QuickRep1), bound to the day's fee lines: the title,
// the department and the day of the page's first line over nine ruled cells on every page, one
// ruled row a line with its amount (quantity × price); no total.
void buildDayList(report::ReportLayout& layout);
// The department in qrl_depa (empty for all departments).
void fillDayList(report::ReportLayout& layout, const QString& department);

// "QuickRep1" filled without the window for the day "start" and the department "department"
// (empty: all departments).
QList<Printout> printouts();

}  // namespace orbista::inpatientday
