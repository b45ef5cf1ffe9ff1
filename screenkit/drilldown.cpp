#include "screenkit/drilldown.h"

#include "report/reportlayout.h"
#include "report/reportpage.h"
#include "screenkit/lineswindow.h"
#include "screenkit/queryscreen.h"

namespace orbista {

namespace {

QStringList rowColumnsOf(const DrillFigure& figure) {
    QStringList columns = figure.groupColumns;
    for (const QString& cross : figure.crossColumns) {
        columns.removeAll(cross);
    }
    return columns;
}

// The figure of a result row: its group, and the figure of every row of that group together
// (rows of one group, a fee name under two styles, share their lines).
std::optional<PickedFigure> pickRow(ResultSet& rows, int row, const DrillFigure& figure) {
    const std::optional<QVariantMap> group = groupOf(rows, row, rowColumnsOf(figure));
    const int c = rows.columnIndex(figure.figureColumn);
    if (!group || c < 0 || rows.isNull(row, c)) {
        return std::nullopt;
    }
    PickedFigure picked{*group, {}};
    const int n = rows.recordCount();
    for (int other = 0; other < n; ++other) {
        if (groupOf(rows, other, rowColumnsOf(figure)) == group) {
            picked.figure += rows.money(other, c);
        }
    }
    return picked;
}

// Every row's figure: what a printed total stands for. Its lines are those of no one group.
std::optional<PickedFigure> pickTotal(ResultSet& rows, const DrillFigure& figure) {
    const int c = rows.columnIndex(figure.figureColumn);
    if (c < 0 || rows.isEmpty()) {
        return std::nullopt;
    }
    PickedFigure picked;
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        picked.figure += rows.money(row, c);
    }
    return picked;
}

// The column a printed cell shows: its item's name, less the prefix "cell:" that a layout
// puts before it where a label already has the column's name.
QString cellColumnOf(const QString& item) {
    return item.startsWith(u"cell:") ? item.mid(5) : item;
}

// A cross table's printed column total ("sum_xy"): the lines its column picks, of every row.
std::optional<PickedFigure> pickColumnTotal(ResultSet& rows, const QString& item,
                                            const CrossCells& cells) {
    if (!item.startsWith(u"sum_") || !cells) {
        return std::nullopt;
    }
    const int c = rows.columnIndex(item.mid(4));
    const std::optional<QVariantMap> picks =
        c < 0 ? std::nullopt : cells(rows, -1, rows.columnName(c));
    if (!picks) {
        return std::nullopt;
    }
    PickedFigure picked{*picks, {}};
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        picked.figure += rows.isNull(row, c) ? Money() : rows.money(row, c);
    }
    return picked;
}

// Reads the lines under the screen's guard and shows them through the prompter.
void openLines(QueryScreen& screen, Database& db, const DrillSource& source,
               const PickedFigure& picked) {
    const std::optional<Statement> statement = source.lines(picked.group);
    if (!statement) {
        return;
    }
    // The row's values first, then what the clicked column picks.
    QStringList named;
    for (const QString& column : source.figure.groupColumns) {
        if (picked.group.contains(column)) {
            named << picked.group.value(column).toString().trimmed();
        }
    }
    for (auto it = picked.group.cbegin(); it != picked.group.cend(); ++it) {
        if (!source.figure.groupColumns.contains(it.key())) {
            named << it.value().toString().trimmed();
        }
    }
    const QString which =
        named.isEmpty() ? QStringLiteral("合计") : named.join(QStringLiteral(" / "));
    LinesRequest request{screen.windowTitle() + QStringLiteral(" · ") + source.figure.caption +
                             QStringLiteral(" · ") + which,
                         *statement, source.figure.amountColumn, picked.figure,
                         source.figure.decimals};
    std::optional<Lines> lines;
    if (!screen.guarded([&] { lines = readLines(db, request); }, true) || !lines) {
        return;
    }
    ReadLines session(std::move(request), std::move(*lines), source.columns);
    prompter().lines(&screen, session);
}

// A cross table's cell: the row's group, and the picking values its column gives.
std::optional<PickedFigure> pickCell(const ResultSet& rows, int row, const QString& column,
                                     std::optional<Money> amount, const DrillFigure& figure,
                                     const CrossCells& cells) {
    const std::optional<QVariantMap> group = groupOf(rows, row, rowColumnsOf(figure));
    if (!group || !amount || !cells) {
        return std::nullopt;
    }
    const std::optional<QVariantMap> more = cells(rows, row, column);
    if (!more) {
        return std::nullopt;
    }
    PickedFigure picked{*group, *amount};
    picked.group.insert(*more);
    return picked;
}

}  // namespace

std::optional<PickedFigure> pickFigure(const ResultGrid& grid, const QModelIndex& index,
                                       const DrillFigure& figure, const CrossCells& cells) {
    const ResultSetModel& model = *grid.resultModel();
    ResultSet* rows = model.result();
    if (!rows || !index.isValid()) {
        return std::nullopt;
    }
    const int row = model.resultRow(index.row());
    if (figure.crossColumns.isEmpty()) {
        return pickRow(*rows, row, figure);
    }
    const int c = model.resultColumn(index.column());
    if (c < 0) {
        return std::nullopt;
    }
    return pickCell(*rows, row, rows->columnName(c), model.amount(index), figure, cells);
}

std::optional<PickedFigure> pickPrinted(ResultSet& rows, const report::PageText& text,
                                        const DrillFigure& figure, const CrossCells& cells) {
    if (text.band == report::BandKind::Detail && text.row >= 0) {
        if (figure.crossColumns.isEmpty()) {
            return pickRow(rows, text.row, figure);
        }
        // A printed cell names its column by the item that printed it.
        const int c = rows.columnIndex(cellColumnOf(text.item));
        if (c < 0 || rows.isNull(text.row, c)) {
            return std::nullopt;
        }
        return pickCell(rows, text.row, rows.columnName(c), rows.money(text.row, c), figure, cells);
    }
    if (text.band == report::BandKind::Summary) {
        return figure.crossColumns.isEmpty() ? pickTotal(rows, figure)
                                             : pickColumnTotal(rows, text.item, cells);
    }
    return std::nullopt;
}

void drillFrom(QueryScreen& screen, ResultGrid& grid, Database& db, DrillSource source) {
    grid.setToolTip(QStringLiteral("双击或回车：查看组成此金额的明细"));
    grid.setActivationHandler([&screen, &grid, &db, source](const QModelIndex& index) {
        const std::optional<PickedFigure> picked =
            pickFigure(grid, index, source.figure, source.cells ? source.cells() : CrossCells());
        if (picked) {
            openLines(screen, db, source, *picked);
        }
    });
}

void drillFromPrintout(QueryScreen& screen, report::ReportLayout& layout, Database& db,
                       DrillSource source) {
    layout.onTextActivated([&screen, &layout, &db, source](const report::PageText& text) {
        ResultSet* rows = layout.boundRows();
        if (!rows) {
            return;
        }
        const CrossCells cells = source.cells ? source.cells() : CrossCells();
        if (const std::optional<PickedFigure> picked =
                pickPrinted(*rows, text, source.figure, cells)) {
            openLines(screen, db, source, *picked);
        }
    });
}

}  // namespace orbista
