#pragma once

#include "db/queryunit.h"

#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::monthlysales {

// The two statements: western medicine (pr_xy_tj1, pr_xy_tj2) and Chinese medicine
// (pr_zy_tj1, pr_zy_tj2); see pharmacyprocedures_sql.h for what they total.
enum class Side { Western, Chinese };

// The daily list of a pharmacy from the first to the last day (whole days), one row per day
// with sales.
std::unique_ptr<ResultSet> dailyList(Database& db, Side side, const QString& startDay,
                                     const QString& endDay, const QString& pharmacy);
// The statement's one summary row.
std::unique_ptr<ResultSet> summary(Database& db, Side side, const QString& startDay,
                                   const QString& endDay, const QString& pharmacy);

// Unit_yuexiao_x (western) or Unit_yf_yuexiao_z (Chinese): both procedures, the daily list of
// the first pharmacy as the default query.
QueryUnit queryUnit(Side side);

}  // namespace orbista::monthlysales
