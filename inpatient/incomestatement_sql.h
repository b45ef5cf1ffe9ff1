#pragma once

#include "db/chartdata.h"
#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista {
class Database;
}

namespace orbista::incomestatement {

// @reptype of pr_zybr_shouru_rep:
//  "0" every fee that arose in the period (total inpatient income);
//  "1" the fees of the period of patients still in hospital;
//  "2" every fee of the patients discharged in the period;
//  "3" the fees of those patients that arose before the period, booked earlier as in-hospital
//      income and now written off against their discharge.
// Rows pair the fee categories in name order, two a row (recno 1, 2, …), and end with a
// row "合计" carrying the grand total and "共N项" in memo. @retflag comes back "1".
std::unique_ptr<ResultSet> callStatement(Database& db, const QString& fromDay, const QString& toDay,
                                         const QString& reportType, QString* retflag = nullptr);

// Which statement over which days.
struct Filter {
    // The days go to the procedure as they are: a start after the end is its to answer.
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString reportType;  // @reptype, the screen's; not a printout value

    // From the values the printout takes (filterSpecs()); the report type is left empty.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// What the screen shows and the printout prints: the statement's rows and @retflag, which
// sets how the amounts print.
struct Outcome {
    std::unique_ptr<ResultSet> rows;
    QString retflag;
};
Outcome run(Database& db, const Filter& filter);

// What the statement of `reportType` adds up, summed by month over the twelve months ending
// with the month of `endDay`: "month", "amount". Fees by the month they arose ("0", "1": of
// the patients in hospital), or by the month their patients were discharged ("2"; "3": the
// fees that arose before that month), so a month's amount is the statement's whole for that
// month.
orbista::Statement monthTotals(const QString& reportType, const QString& endDay);
// The chart of a statement's rows: one bar per fee category (the closing "合计" line left
// out) and the twelve months of monthTotals().
ChartData chartOf(Database& db, const Filter& filter, const QString& title, ResultSet& rows);

// A category's figure (either of a row's two amounts; the closing line's is every
// category's) and the fee lines behind it.
DrillFigure categoryFigure();
CrossCells cellsOf();
orbista::Statement categoryLines(const Filter& filter, const QVariantMap& group);

QueryUnit queryUnit();

}  // namespace orbista::incomestatement
