#pragma once

#include "pharmacy/pharmacysales_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::pharmacysales {

// QuickRep1, A4 portrait: the heading, period and time of printing; one ruled line per
// department (or doctor) with the five classes and their total; the column sums, the grand
// total and the signature captions.
void buildSales(report::ReportLayout& layout, const Variant& variant);
// QRLabel2 ("统计时间:" + start + "---" + end) and QRLabel5 ("部门" or "医生").
void fillSales(report::ReportLayout& layout, const QString& startDay, const QString& endDay,
               Grouping grouping);

// "QuickRep1" filled without the window from start, end and the grouping ("bz", "1" or "2").
QList<Printout> printouts(const Variant& variant);
// A line's amount of one goods class opens the charges behind it.
QList<Drill> drills(const Variant& variant);

}  // namespace orbista::pharmacysales
