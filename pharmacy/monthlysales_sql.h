#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QList>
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

struct Pharmacy {
    QString name;
    QString code;
};
// The pharmacies whose statements the side draws: "01", "03", "05" western, "02", "04",
// "05" Chinese.
const QList<Pharmacy>& pharmaciesOf(Side side);

// One statement: the period and the pharmacy.
struct Filter {
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString pharmacy;  // its code

    // From the printout's values (filterSpecs(side)): "start", "end" and "depa", one of the
    // side's pharmacy codes (its first when not given).
    static Filter from(Side side, const FilterValues& values);
    // The same values, as the print record keeps them.
    FilterValues values() const;
};
QList<FilterSpec> filterSpecs(Side side);

// What the statement shows: its daily list and its one summary row.
struct SalesStatement {
    std::unique_ptr<ResultSet> days;
    std::unique_ptr<ResultSet> summary;
};
SalesStatement run(Database& db, Side side, const Filter& filter);

// The goods styles of a side, as a condition over yp_style.
QString sideCondition(Side side);
// A day's amount of the daily list opens the lines behind it: the pharmacy's dispensed lines
// of that day (of one class on the Chinese side), or the drugs patients handed back.
DrillFigure dayFigure();
CrossCells cellsOf(Side side);
Statement dayLines(Side side, const Filter& filter, const QVariantMap& group);

// Unit_yuexiao_x (western) or Unit_yf_yuexiao_z (Chinese): both procedures, the daily list of
// the first pharmacy as the default query.
QueryUnit queryUnit(Side side);

}  // namespace orbista::monthlysales
