#pragma once

#include "report/reportkit.h"
#include "screenkit/screenregistry.h"
#include "warehouse/priceadjustment_sql.h"

namespace orbista::priceadjustment {

// QuickRep1, the price-adjustment stock-take sheet: A4 landscape; on the first page the
// title, the unit, maker and day line and the two-level ruled heading; one numbered row per
// line with its quantity and its values at the old and new wholesale and retail prices.
// The sheet has no totals.
void buildStockTakeSheet(report::ReportLayout& layout);
// QRLabel17 (hospital name + "药库" + "调价药品盘点表"), QRLabel18, QRLabel20 (the maker),
// QRLabel19 (today).
void fillStockTakeSheet(report::ReportLayout& layout, const QString& hospitalName,
                        const QString& operatorName);

// "QuickRep1", filled without the window: the lines of the day "start", narrowed by pym,
// name, dalei and code where given.
QList<Printout> printouts();

}  // namespace orbista::priceadjustment
