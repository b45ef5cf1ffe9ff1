#pragma once

#include "db/queryunit.h"

#include <QVariantMap>

namespace orbista {
class Database;
}

// Settled inpatient income of a period as a cross table: one row per ordering department
// (zy_depa_price) or doctor (zy_fydoctor_price), one amount column per fee category settled in
// the period ("name1" … "nameN", in the order of categories()), then "total".
namespace orbista::inpatientcrosstab {

enum class By { Department, Doctor };

std::unique_ptr<ResultSet> callProcedure(Database& db, By by, const QString& startDay,
                                         const QString& endDay);
// The fee categories of the lines settled in the period, in the procedures' column order.
QStringList categories(Database& db, const QString& startDay, const QString& endDay);
Statement categoriesStatement(const QString& startDay, const QString& endDay);
// The lines of a cell, each with its amount (fyprice × fynum): of the row's department or
// doctor (its heading column in the group) and category ("name"; absent: every category).
Statement cellLines(By by, const QString& startDay, const QString& endDay,
                    const QVariantMap& group);
// The amounts the procedures add up (fyprice times fynum of the lines settled, by jzdate),
// summed by month over the twelve months ending with the month of `endDay`: "month"
// ("yyyy-mm"), "amount".
Statement monthTotals(const QString& endDay);

QueryUnit queryUnit();

}  // namespace orbista::inpatientcrosstab
