#pragma once

#include "report/reportkit.h"
#include "screenkit/screenregistry.h"
#include "warehouse/lossquery_sql.h"

namespace orbista::lossquery {

// QuickRep1, the drug loss list: Letter portrait; title, printing day, page number and the
// ruled heading on every page; one numbered ruled row per record with its amount (quantity
// times price); no totals.
void buildLossList(report::ReportLayout& layout);
// The title (hospital name + "药品报损表") and the printing day.
void fillLossList(report::ReportLayout& layout, const QString& hospitalName);

// "QuickRep1", filled without the window: the records lost from start to end, narrowed by
// pym, name, dalei and code where given.
QList<Printout> printouts();

}  // namespace orbista::lossquery
