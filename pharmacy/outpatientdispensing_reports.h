#pragma once

#include "pharmacy/outpatientdispensing_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::dispensing {

// QuickRep1 of the outpatient list, A4 portrait: on top of every page the title QRLabel1, the
// period line qrcaption and the headings; one line per dispensed drug with its total; the
// summary QRLabel10 with the amount of the query.
void buildOutpatientList(report::ReportLayout& layout);
// The title "门诊药房发出药品清单" and "统计时间段: <start> 至 <end>           制表日期: <today>".
void fillOutpatientList(report::ReportLayout& layout, const QString& startDay,
                        const QString& endDay);
// QRLabel10: "总金额：" and the amount with two decimals.
void setOutpatientTotal(report::ReportLayout& layout, Money total);

// "QuickRep1": what "查询全部数据" lists for pharmacy "01" in the period, with its total.
QList<Printout> outpatientPrintouts();

}  // namespace orbista::dispensing
