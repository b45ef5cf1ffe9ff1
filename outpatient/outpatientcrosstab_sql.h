#pragma once

#include "db/queryunit.h"
#include "db/resultset.h"
#include "db/statement.h"

#include <QVariantMap>

#include <memory>

#include <QString>
#include <QStringList>

namespace orbista {

class Database;

// Outpatient income of a period as a cross table: one row per department or doctor, one
// amount column per fee name of the period ("name1" … "nameN", in the order of
// feeNames()), then "total". The rows come from the procedure mz_fenlei_total.
namespace outpatientcrosstab {

enum class By { Doctor, Department };

// "1" by doctor, "2" by department: the procedure's @bz.
QString bzOf(By by);
// The rows of mz_fenlei_total for the period.
std::unique_ptr<ResultSet> callProcedure(Database& db, By by, const QString& startDay,
                                         const QString& endDay);
// The fee names of the period in the order the procedure numbers its columns.
QStringList feeNames(Database& db, const QString& startDay, const QString& endDay);
Statement feeNamesStatement(const QString& startDay, const QString& endDay);
// The charges of a cell: of the row's department or doctor (trimmed, as the procedure groups
// them; "fydoctor" in the group) and fee name ("name"; absent: every fee name of the row).
Statement cellLines(By by, const QString& startDay, const QString& endDay,
                    const QVariantMap& group);
// The amounts mz_fenlei_total adds up (every charge's fyprice, NULL as 0), summed by month over
// the twelve months ending with the month of `endDay`: "month" ("yyyy-mm"), "amount".
Statement monthTotals(const QString& endDay);

// The fee-name list and mz_fenlei_total (T-SQL and embedded bodies), for both screens.
QueryUnit queryUnit();

}  // namespace outpatientcrosstab
}  // namespace orbista
