#pragma once

#include "db/money.h"
#include "db/statement.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orbista {

class ResultSet;

// What a 图表 window draws: the period's groups as bars (the rows the screen shows, in its
// order) and the totals of the twelve months ending with the period's last month as a line.
struct ChartData {
    QString title;
    QList<QPair<QString, Money>> groups;
    QList<QPair<QString, Money>> months;  // twelve, oldest first, "yyyy-MM"

    Money groupsTotal() const;
};

// The twelve months ending with the month of `endDay` ("yyyy-mm-dd"): their keys "yyyy-MM",
// oldest first, and the first and last day they cover.
struct TwelveMonths {
    QStringList months;
    QString firstDay;
    QString lastDay;

    static TwelveMonths ending(const QString& endDay);
};

// The month of a date column as the month statements group it: "convert(varchar(7),col,120)",
// "yyyy-mm".
QString monthOf(const QString& column);

// The month statement's rows ("month", "amount") laid on the twelve months; a month without a
// row totals 0, a row outside them is left out.
QList<QPair<QString, Money>> monthTotals(const TwelveMonths& span, ResultSet& rows);

// One bar per row: the row's text in `labelColumn` and its amount in `amountColumn` (NULL as
// 0), in the result's order. A blank label shows as "(空)".
QList<QPair<QString, Money>> groupsOf(ResultSet& rows, int labelColumn, int amountColumn);

}  // namespace orbista
