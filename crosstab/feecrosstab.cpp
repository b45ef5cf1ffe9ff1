/*
 * Builds and fills the printed fee cross table, along with the drill-down, chart and printout
 * entries that use the same rows. buildReport lays out the fixed bands once. prepareReport then
 * takes the fee names from the rows or from the source, checks that the rows carry one nameK
 * column per name, and lets fillReport set the captions, add the run-time columns and widen the
 * page. The same fee-name list maps each grid column to its name in cellsOf. All database access
 * goes through the Source's callbacks, so this code serves each subsystem's tables alike.
 */
#include "crosstab/feecrosstab.h"

#include "db/database.h"
#include "db/resultset.h"
#include "report/report.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace orbista::feecrosstab {

using namespace report;

namespace {

// The page margin given in buildReport; pageWidthMm also counts it on both sides of the columns.
constexpr double kMarginMm = 10;
// Room for the "总计" column, the last one: as wide as a fee column.
constexpr int kLastColumnPx = crosstab::kGroupStep;

}  // namespace

// The right edge in report pixels is the rounded left margin, plus one group step per fee name,
// the gap before the total, and the total column itself. That edge is converted back to
// millimetres and the right margin is added. The max keeps a narrow table on the 550 mm page.
double pageWidthMm(int feeNames) {
    // Run-time columns count from the band's left edge, the margin in whole report pixels.
    const double bandLeftPx = std::round(mmToPx(kMarginMm));
    const double rightEdgePx =
        bandLeftPx + crosstab::kGroupStep * feeNames + crosstab::kTotalAfterGroups + kLastColumnPx;
    return std::max(kClassicPageWidthMm, pxToMm(rightEdgePx) + kMarginMm);
}

void buildReport(ReportLayout& r) {
    r.customPage(kClassicPageWidthMm, kPageHeightMm).margins(kMarginMm);
    // The labels qrtitle, qrstart, qrend and qrman get their text only in fillReport, which looks
    // them up by these names, so fillReport must run after buildReport on the same layout.
    Band& title = r.band(BandKind::Title, 22);
    title.label(QStringLiteral("qrtitle"), 0, 2, 530, 9)
        .font(QStringLiteral("宋体"), 14)
        .alignCenter();
    title.text(QStringLiteral("统计日期:"), 150, 13, 22, 6);
    title.label(QStringLiteral("qrstart"), 172, 13, 26, 6);
    title.text(QStringLiteral("------------------------------------------"), 198, 13, 80, 6);
    title.label(QStringLiteral("qrend"), 280, 13, 26, 6);
    makerLine(title, QStringLiteral("qrman"), 420, 13, QStringLiteral("制表人:"));
    // The column header and detail bands start empty; buildCrossTabColumns in fillReport puts the
    // fee columns on them.
    r.band(BandKind::ColumnHeader, pxToMm(31));
    r.band(BandKind::Detail, pxToMm(34));
    // The summary band holds only the "合计:" caption, set at the cross table's top offset and font.
    r.band(BandKind::Summary, pxToMm(35))
        .text(QStringLiteral("合计:"), pxToMm(28), pxToMm(crosstab::kTop), 20, 6)
        .font(crosstab::kFontFamily, crosstab::kFontSize);
}

void fillReport(ReportLayout& r, const Source& source, const PrintTexts& t,
                const QStringList& feeNames) {
    fillTitle(r, QStringLiteral("qrtitle"), t.hospitalName, source.reportName);
    r.setCaption(QStringLiteral("qrstart"), t.startDay);
    r.setCaption(QStringLiteral("qrend"), t.endDay);
    fillMaker(r, QStringLiteral("qrman"), t);
    // The run-time columns follow the order of feeNames, one per name, matching name1..nameN of
    // the rows.
    buildCrossTabColumns(r, {feeNames, source.keyColumn, source.keyCaption, source.totalMask});
    // The page width is set again after the columns exist, from the count of fee names, replacing
    // the classic width set in buildReport.
    r.customPage(pageWidthMm(static_cast<int>(feeNames.size())), kPageHeightMm);
}

void checkAmountColumns(const ResultSet& rows, const QStringList& feeNames) {
    static const QRegularExpression amount(QStringLiteral("^name\\d+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    // Only columns named "name" plus digits count, in any letter case, so the key column and
    // "total" are left out. With three fee names, name1..name3 pass; name1 and name2 alone throw
    // "费用名称3个，统计结果2列".
    const auto columns = rows.columnNames().filter(amount).size();
    if (columns != feeNames.size()) {
        throw ReportError(
            QStringLiteral("费用名称%1个，统计结果%2列").arg(feeNames.size()).arg(columns));
    }
}

QStringList feeNamesOf(Database& db, const Source& source, const ResultSet& rows,
                       const QString& startDay, const QString& endDay) {
    // The procedure's rows name their columns; a server procedure that only numbers them
    // leaves the names to be asked for.
    const std::optional<QStringList> carried = groupNamesOf(rows);
    // groupNamesOf yields nothing when the rows carry no names; the source's columnNames then
    // queries for the same period.
    return carried ? *carried : source.columnNames(db, startDay, endDay);
}

void prepareReport(Database& db, ReportLayout& layout, const Source& source,
                   const PrintContext& context, const ResultSet& rows) {
    const QStringList names = feeNamesOf(db, source, rows, context.startDay, context.endDay);
    // The check runs before fillReport, so on a mismatch the exception leaves the layout without
    // the period's columns.
    checkAmountColumns(rows, names);
    fillReport(layout, source, context, names);
}

CrossCells cellsOf(const QStringList& feeNames) {
    // The list is captured by value, so the returned function keeps the names of the run it was
    // made for.
    return [feeNames](const ResultSet&, int, const QString& column) -> std::optional<QVariantMap> {
        if (column.compare(QStringLiteral("total"), Qt::CaseInsensitive) == 0) {
            // "total" picks no fee name, so the cell covers every fee name of its row.
            return QVariantMap{};
        }
        static const QRegularExpression amount(QStringLiteral("^name(\\d+)$"),
                                               QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = amount.match(column);
        // A column that doesn't match reads as 0, and so does a number too large for toInt; both
        // fall outside 1..size and give no figure.
        const qsizetype k = m.hasMatch() ? m.captured(1).toInt() : 0;
        if (k < 1 || k > feeNames.size()) {
            return std::nullopt;
        }
        // Example: with names [A, B], column "NAME2" gives {"name": "B"}.
        const QString& name = feeNames[k - 1];
        // A charge without a fee name has a column of its own.
        return QVariantMap{{QStringLiteral("name"), name.isNull() ? QVariant() : QVariant(name)}};
    };
}

DrillFigure cellFigure(const Source& source) {
    // The key column and "name" are the group keys that Source::cellLines reads, the same "name"
    // cellsOf fills.
    return {QStringLiteral("cell"),
            source.keyCaption + QStringLiteral("与费用"),
            {source.keyColumn, QStringLiteral("name")},
            {},
            source.linesAmount,
            {QStringLiteral("name")}};
}

Drill drillOf(const Source& source) {
    // Each callback rebuilds the period from the filter values on every call, so nothing of an
    // earlier period is kept.
    Drill drill{cellFigure(source), periodFilters(),
                [source](Database& db, const FilterValues& v) {
                    const PeriodFilter period = PeriodFilter::from(v);
                    return source.rows(db, period.startDay, period.endDay);
                },
                [source](const FilterValues& v, const QVariantMap& group) {
                    const PeriodFilter period = PeriodFilter::from(v);
                    return source.cellLines(period.startDay, period.endDay, group);
                }};
    // The cells ask the source for the period's column names rather than reading them from rows.
    drill.cells = [source](Database& db, const FilterValues& v) {
        const PeriodFilter period = PeriodFilter::from(v);
        return cellsOf(source.columnNames(db, period.startDay, period.endDay));
    };
    return drill;
}

ChartData chartOf(Database& db, const Source& source, const QString& startDay,
                  const QString& endDay, ResultSet& rows) {
    ChartData chart;
    chart.title = QStringLiteral("%1 %2 至 %3").arg(source.reportName, startDay, endDay);
    // One bar per row, labelled by the key column, with "total" as its amount.
    chart.groups = groupsOf(rows, rows.columnIndex(source.keyColumn), rows.columnIndex(u"total"));
    // The month statement is run for the end day, and its rows are laid on the twelve months
    // ending with that day's month.
    auto months = db.query(source.monthTotals(endDay));
    chart.months = monthTotals(TwelveMonths::ending(endDay), *months);
    return chart;
}

QList<Printout> printouts(const Source& source) {
    return {{QStringLiteral("QuickRep1"), periodFilters(),
             [source](Database& db, const FilterValues& v) {
                 const PeriodFilter period = PeriodFilter::from(v);
                 const PrintContext context = sessionPrintContext(period.startDay, period.endDay);
                 auto job = std::make_unique<PrintJob>();
                 buildReport(job->layout());
                 // The rows are bound to the job before the empty check, so the layout's rows live
                 // as long as the job does.
                 ResultSet& rows = job->bind(source.rows(db, context.startDay, context.endDay));
                 if (rows.isEmpty()) {
                     // An empty period still returns the job, marked refused with the message,
                     // instead of a filled layout.
                     job->refuse(QStringLiteral("时间段内无费用发生!"));
                     return job;
                 }
                 prepareReport(db, job->layout(), source, context, rows);
                 return job;
             }}};
}

}  // namespace orbista::feecrosstab
