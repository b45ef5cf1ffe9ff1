#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::cashierclosing {

// The closing sheet (QuickRep1), bound to zy_zz's row: the hospital's name spaced out, "进 出
// 院 扎 帐 管 理", the period, and the three figures.
void buildClosingSheet(report::ReportLayout& layout);
// "栖岚区第二人民医院" → "栖 岚 区 第 二 人 民 医 院".
QString spacedOut(const QString& name);
void fillClosingSheet(report::ReportLayout& layout, const QString& hospitalName,
                      const QString& period);

// "QuickRep1" filled without the window from whole days start..end and the cashier
// ("recman", empty for every cashier).
QList<Printout> printouts();

}  // namespace orbista::cashierclosing
