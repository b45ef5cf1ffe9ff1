/*
 * Turns result rows into chart series: bars from one label column and one amount column per row,
 * and a line of twelve monthly totals keyed "yyyy-MM". TwelveMonths::ending fixes the span first;
 * monthTotals then lays a month statement's rows on it.
 */
#include "db/chartdata.h"

#include "db/resultset.h"

#include <QDate>
#include <QHash>

namespace orbista {

Money ChartData::groupsTotal() const {
    Money total;
    for (const auto& g : groups) {
        total += g.second;
    }
    return total;
}

TwelveMonths TwelveMonths::ending(const QString& endDay) {
    // Only the first ten characters are parsed; an unparsable end day falls back to today.
    QDate end = QDate::fromString(endDay.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!end.isValid()) {
        end = QDate::currentDate();
    }
    const QDate lastFirst(end.year(), end.month(), 1);
    // The span starts eleven months before the end day's month, so an end day in March covers
    // April of the year before through March.
    const QDate first = lastFirst.addMonths(-11);
    TwelveMonths span;
    for (int i = 0; i < 12; ++i) {
        span.months << first.addMonths(i).toString(QStringLiteral("yyyy-MM"));
    }
    span.firstDay = first.toString(QStringLiteral("yyyy-MM-dd"));
    // The last day is the day before the first of the month after the span.
    span.lastDay = lastFirst.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    return span;
}

QString monthOf(const QString& column) {
    return QStringLiteral("convert(varchar(7),%1,120)").arg(column);
}

QList<QPair<QString, Money>> monthTotals(const TwelveMonths& span, ResultSet& rows) {
    QHash<QString, Money> byMonth;
    const int month = rows.columnIndex(u"month");
    const int amount = rows.columnIndex(u"amount");
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        if (!rows.isNull(row, amount)) {
            // Month keys are trimmed before use. Rows of the same month are summed, and NULL
            // amounts are skipped.
            byMonth[rows.text(row, month).trimmed()] += rows.money(row, amount);
        }
    }
    QList<QPair<QString, Money>> out;
    for (const QString& m : span.months) {
        // value() gives an empty Money for a month no row named.
        out.append({m, byMonth.value(m)});
    }
    return out;
}

QList<QPair<QString, Money>> groupsOf(ResultSet& rows, int labelColumn, int amountColumn) {
    QList<QPair<QString, Money>> out;
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        QString label = rows.text(row, labelColumn).trimmed();
        if (label.isEmpty()) {
            label = QStringLiteral("(空)");
        }
        out.append(
            {label, rows.isNull(row, amountColumn) ? Money() : rows.money(row, amountColumn)});
    }
    return out;
}

}  // namespace orbista
