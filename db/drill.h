#pragma once

#include "db/money.h"
#include "db/resultset.h"
#include "db/statement.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace orbista {

class Database;

// The lines behind one figure: the statement that lists them (bound exactly like the
// figure's own), the column whose sum is the figure, and the figure as it was shown, so the
// lines window can tell the clerk whether they agree.
struct LinesRequest {
    QString title;         // the lines window's caption ("收入统计表 · 西药费")
    Statement lines;       // every line behind the figure
    QString amountColumn;  // the lines' amount; its sum is the figure
    std::optional<Money> figure{};
    int decimals = 2;  // the figure is the lines' sum rounded to this many places
};

// A cross table's cell: the picking values its column gives in that row (a fee name, or none
// for the row's total; a statement printing two categories a row names them in the row);
// nullopt for a cell that holds no figure. Row -1 asks for a column's printed total.
using CrossCells = std::function<std::optional<QVariantMap>(const ResultSet& rows, int row,
                                                            const QString& column)>;

// The lines read, every one of them, with their count and the sum of their amounts.
struct Lines {
    std::unique_ptr<ResultSet> rows;
    int count = 0;
    Money sum;

    // The lines' sum rounded as the figure is (a takings figure rounded to the jiao is its
    // lines' sum rounded to one place) is the figure.
    bool agreesWith(Money figure, int decimals) const;
};
// The picking values of a figure's row (NULL kept as a null value); nullopt when the row
// has no such column.
std::optional<QVariantMap> groupOf(const ResultSet& rows, int row, const QStringList& columns);

// " and (column=:param)" bound to the group's value of `key`, or " and (column is null)" for
// the group a grouping statement makes of the rows without one; nothing when the group does
// not pick by `key` (a printed total: every line of the period).
Statement sameGroup(const QVariantMap& group, const QString& key, const QString& column,
                    const QString& param);

// Throws DbError (the server's text) when the statement fails, or when the lines have no
// such amount column.
Lines readLines(Database& db, const LinesRequest& request);

// What a drillable figure of a screen is: its key among the screen's figures
// (`orbista-admin export CLASS --lines KEY`),
// the columns of the figure's row that pick its lines, the figure's column, and how it is
// rounded. A cross table's cell takes one of its picking values from the clicked column
// (`crossColumns`) rather than from the row.
struct DrillFigure {
    QString key;
    QString caption;             // what the figure is, for the lines window's title
    QStringList groupColumns;    // of the figure's row (and the lines' parameters)
    QString figureColumn;        // of the figure's row; empty for a cross table's cell
    QString amountColumn;        // of the lines
    QStringList crossColumns{};  // the picking values the clicked column gives
    int decimals = 2;
};

}  // namespace orbista
