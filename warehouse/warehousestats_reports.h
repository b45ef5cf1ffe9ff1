#pragma once

#include "common/daterange.h"
#include "report/reportkit.h"
#include "screenkit/screenregistry.h"
#include "warehouse/warehousestats_sql.h"

#include <QList>
#include <QString>

namespace orbista::warehousestats {

// What the report prints under its title.
enum class HeaderLines {
    CategoryAndPeriod,  // "药品类别：" category, "统计日期：" start "至" end
    Period,             // "统计日期：" start "至" end
    PrintDate,          // "打印日期：" today, "附件：    张"
};

// One window of the receipt and issue statistics: everything in which the six differ.
struct Variant {
    QString className;  // "Tfrm_tj_zybb"
    QString unitName;   // "Unit_tj_zybb"
    QString caption;
    QString groupCaption;
    Statistic statistic;
    QString style;       // "30" or "31" on the material screens
    QString firstField;  // depa_name or ypbigtype; empty when the result has only amounts
    QString firstTitle;  // its grid and report caption
    QString reportName;  // printed after the hospital name
    HeaderLines header;
    bool sums;  // a "合计金额" row under the lines
    QString noData;
    DateDefault dates;
    bool fixedFrame;  // a fixed-size dialog frame
    bool blueTitles;  // light-blue grid titles
};

// Tfrm_tj_zybb, Tfrm_tj_ckwc, Tfrm_tj_dzyhp, Tfrm_tj_rkyp, Tfrm_tj_rkwc, Tfrm_rk_dzyhp.
const QList<Variant>& variants();

// QuickRep1: Letter portrait; the title, header lines and ruled heading on every page; one
// ruled row per group; the sums (where the window has them) and the signature captions.
void buildSummary(report::ReportLayout& layout, const Variant& variant);
// The run-time texts: title, category, period or printing day.
void fillSummary(report::ReportLayout& layout, const Variant& variant, const Filter& run,
                 const QString& hospitalName);

// "QuickRep1", filled without the window from start, end and (drug screens) the category.
QList<Printout> printouts(const Variant& variant);
// A row opens the lines whose wholesale amounts it totals ("row").
DrillFigure rowFigure(const Variant& variant);
QList<Drill> drills(const Variant& variant);

}  // namespace orbista::warehousestats
