#pragma once

#include "db/chartdata.h"
#include "report/reportkit.h"
#include "screenkit/screenregistry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::feecrosstab {

// The classic cross table is printed on a custom page 550 mm wide. Its columns sit 100 report
// pixels apart, so from about 18 fee names on they would run past the right edge: the page
// then widens to hold every column at its place, as wide as the table needs.
constexpr double kClassicPageWidthMm = 550;
constexpr double kPageHeightMm = 297;
double pageWidthMm(int feeNames);

using PrintTexts = report::PrintContext;

// Where a cross table's rows and columns come from: the outpatient tables by department or
// doctor, or the inpatient ones; each subsystem brings its own procedures.
struct Source {
    QString reportName;   // after the hospital name: "门诊费用科室分类"
    QString keyColumn;    // the row heading column of the procedure's rows
    QString keyCaption;   // "部门" or "医生"
    QString totalMask{};  // the total field's mask when not the table's own
    std::function<std::unique_ptr<ResultSet>(Database&, const QString&, const QString&)> rows;
    // The names of the amount columns, for rows that came without them.
    std::function<QStringList(Database&, const QString&, const QString&)> columnNames;
    // The lines of a cell: of the row's heading (`keyColumn`) and fee name ("name"), or of
    // every fee name of the row when the group names none (its total).
    std::function<Statement(const QString& startDay, const QString& endDay,
                            const QVariantMap& group)>
        cellLines;
    QString linesAmount;  // the lines' amount column
    // The rows' amounts summed by month, twelve months ending with the month of the end day
    // ("month", "amount"), for the chart.
    std::function<Statement(const QString&)> monthTotals;
};

// A cell's picking values from its column: "nameK" gives the k-th fee name, "total" none
// (every fee name of the row); the heading column holds no figure (nullopt).
CrossCells cellsOf(const QStringList& feeNames);
// The cells of a cross table as the registry carries them ("cell").
Drill drillOf(const Source& source);
// The cells' figure, for the screen and the registry alike.
DrillFigure cellFigure(const Source& source);
// The names of the period's amount columns: those the rows carry, else asked for.
QStringList feeNamesOf(Database& db, const Source& source, const ResultSet& rows,
                       const QString& startDay, const QString& endDay);
// The layout with its title band and the three empty bands the columns go on (QuickRep1).
void buildReport(report::ReportLayout& layout);
// Titles, dates, the run-time columns of the period's fee names and the page width.
void fillReport(report::ReportLayout& layout, const Source& source, const PrintTexts& texts,
                const QStringList& feeNames);

// Takes the period's fee names from the procedure's rows (asking for them only when the rows
// came without them), checks the rows against them and fills the layout (bound to `rows`)
// for printing.
void prepareReport(Database& db, report::ReportLayout& layout, const Source& source,
                   const report::PrintContext& context, const ResultSet& rows);

// The chart of a cross table's rows: one bar per row (its heading and "total") and the
// source's twelve months ending with the month of `endDay`.
ChartData chartOf(Database& db, const Source& source, const QString& startDay,
                  const QString& endDay, ResultSet& rows);

// "QuickRep1" of a cross table, from start and end.
QList<Printout> printouts(const Source& source);

// Throws report::ReportError unless the procedure's result holds one amount column for each
// fee name: a charge booked between the procedure and the name list would otherwise put
// amounts under the wrong captions.
void checkAmountColumns(const ResultSet& rows, const QStringList& feeNames);

}  // namespace orbista::feecrosstab
