/*
 * Turns the long rows into one line per heading. A first pass finds the highest "k", which sets
 * the number of name columns. A second pass merges consecutive rows with the same heading and adds
 * each amount into cell k-1. The names and rows are then built with a closing total per line, and
 * captions are set when "name" exists.
 */
#include "db/crosstab.h"

#include "db/money.h"

#include <QList>
#include <QVariant>

#include <algorithm>

namespace orbista {

std::unique_ptr<ResultSet> crossTabOfNumberedRows(std::unique_ptr<ResultSet> rows) {
    const int number = rows->columnIndex(u"k");
    const int amount = rows->columnIndex(u"amount");
    const int named = rows->columnIndex(u"name");
    // Anything but exactly these columns, three without "name" or four with it, is returned
    // untouched.
    if (number < 0 || amount < 0 || rows->columnCount() != (named < 0 ? 3 : 4)) {
        return rows;
    }
    const int n = rows->recordCount();
    // Missing numbers still get a column: k values 1 and 3 give three columns, and name2 stays
    // zero.
    std::int64_t columns = 0;
    for (int r = 0; r < n; ++r) {
        columns = std::max(columns, rows->integer(r, number));
    }
    struct Line {
        QVariant heading;
        QList<Money> cells;
    };
    QList<Line> lines;
    QList<QString> captions(columns);  // the name of each number, NULL for a NULL name
    for (int r = 0; r < n; ++r) {
        const QVariant heading = rows->isNull(r, 0) ? QVariant() : QVariant(rows->text(r, 0));
        // Only adjacent rows merge, so the input must be ordered by heading. NULL-ness is compared
        // too, so a NULL heading never joins an empty text.
        const bool sameHeading = !lines.isEmpty() &&
                                 lines.last().heading.isNull() == heading.isNull() &&
                                 lines.last().heading.toString() == heading.toString();
        if (!sameHeading) {
            lines.append({heading, QList<Money>(columns)});
        }
        const std::int64_t k = rows->integer(r, number);
        // A row with k below 1 still opens its line but adds nothing.
        if (k >= 1) {
            lines.last().cells[k - 1] += rows->money(r, amount);
            if (named >= 0 && !rows->isNull(r, named)) {
                captions[k - 1] = rows->text(r, named);
            }
        }
    }
    QStringList names{rows->columnName(0)};
    for (std::int64_t k = 1; k <= columns; ++k) {
        names << QStringLiteral("name%1").arg(k);
    }
    names << QStringLiteral("total");
    QList<QVariantList> table;
    for (const Line& line : lines) {
        QVariantList row{line.heading};
        Money total;
        for (const Money& cell : line.cells) {
            row << QVariant::fromValue(cell);
            total += cell;
        }
        row << QVariant::fromValue(total);
        table << row;
    }
    auto crossTab = ResultSet::fromRows(names, table);
    // The names travel with the columns, so whoever prints them does not ask for them again.
    if (named >= 0) {
        for (std::int64_t k = 1; k <= columns; ++k) {
            // Column k is the k-th name column, after the heading at 0. A number never given a
            // non-NULL name gets a null caption.
            crossTab->setColumnCaption(static_cast<int>(k), captions[k - 1]);
        }
    }
    return crossTab;
}

}  // namespace orbista
