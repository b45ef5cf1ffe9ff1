#pragma once

#include "pharmacy/outpatientstock_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::outpatientstock {

// QuickRep1, A4 portrait: title, condition line, date-and-maker line and column captions on
// the first page, one line per drug. No totals.
void buildStockList(report::ReportLayout& layout);
// QRLabel1 (title), QRLabel2 (condition, may be empty) and QRLabel3 (today and operator).
void fillStockList(report::ReportLayout& layout, const QString& title, const QString& condition);

// "QuickRep1" filled without the window for pharmacy "01": the stock list narrowed by "pym"
// and "bigtype" when not empty, or with "shortage" set to "1" the shortage list.
QList<Printout> printouts();

}  // namespace orbista::outpatientstock
