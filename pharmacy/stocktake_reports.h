#pragma once

#include "pharmacy/stocktake_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::stocktake {

// QuickRep1, the stock-take sheet: A4 landscape; title, stock-take day, page, category and
// maker line and the two-level ruled heading on every page; one numbered line per drug and
// batch with counted, book, surplus and shortfall quantities and values. No totals.
void buildSheet(report::ReportLayout& layout);
// QRLabel1 (day and maker) and QRL_title ("琰蔚县中医院" + the operator's grade + "盘存表").
void fillSheet(report::ReportLayout& layout);

// "QuickRep1" filled without the window for the first day, a pharmacy ("depa", "01") and a
// category ("bigtype").
QList<Printout> printouts();

}  // namespace orbista::stocktake
