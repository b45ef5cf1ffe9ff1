#pragma once

#include "pharmacy/pricedlines_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::pricedlines {

// QuickRep1, A4 portrait: on every page the title QRLabel1, the period line qrcaption and
// the column captions; one ruled line per priced line; "总金额:" with the sum of the lines'
// amounts at the end.
void buildPricedList(report::ReportLayout& layout);
// QRLabel1: the hospital name + the pharmacy + "发出药品清单"; qrcaption: "统计时间段: " +
// the first day's start + " 至 " + the last day's end + "           制表日期: " + today.
void fillPricedList(report::ReportLayout& layout, const QString& hospitalName,
                    const QString& pharmacyItem, const QString& startDay, const QString& endDay);

// "QuickRep1" filled without the window: the period's undispensed lines of the pharmacy
// "depa" (code, "01" when not given) by the doctor name prefix "doctor" (every doctor when
// not given).
QList<Printout> printouts();

}  // namespace orbista::pricedlines
