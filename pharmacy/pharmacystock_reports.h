#pragma once

#include "pharmacy/pharmacystock_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::pharmacystock {

// QuickRep1, A4 portrait: the title and the column captions on the first page, one line per
// drug. No totals.
void buildStockList(report::ReportLayout& layout);
// QRLabel1: "琰蔚县中医院药房库存量查询清单".
void fillStockList(report::ReportLayout& layout);

// "QuickRep1" filled without the window: the pinyin or code prefix "pym" and the category
// prefix "bigtype", each applied when given.
QList<Printout> printouts();

}  // namespace orbista::pharmacystock
