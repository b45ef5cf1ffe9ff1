#include "screenkit/drilldown.h"

#include "screenkit/lineswindow.h"
#include "screenkit/queryscreen.h"

namespace orbista {

std::optional<PickedFigure> pickFigure(const ResultGrid& grid, const QModelIndex& index,
                                       const DrillFigure& figure, const CrossCells& cells) {
    const ResultSetModel& model = *grid.resultModel();
    ResultSet* rows = model.result();
    if (!rows || !index.isValid()) {
        return std::nullopt;
    }
    const int row = model.resultRow(index.row());
    QStringList rowColumns = figure.groupColumns;
    rowColumns.removeAll(figure.crossColumn);
    const std::optional<QVariantMap> group = groupOf(*rows, row, rowColumns);
    if (!group) {
        return std::nullopt;
    }
    PickedFigure picked{*group, {}};
    if (figure.crossColumn.isEmpty()) {
        const int c = rows->columnIndex(figure.figureColumn);
        if (c < 0 || rows->isNull(row, c)) {
            return std::nullopt;
        }
        // Rows of one group (a fee name under two styles) share their lines: the figure is
        // theirs together.
        const int n = rows->recordCount();
        for (int other = 0; other < n; ++other) {
            if (groupOf(*rows, other, rowColumns) == group) {
                picked.figure += rows->money(other, c);
            }
        }
        return picked;
    }
    // A cross table's cell: its column gives the other picking value.
    const int c = model.resultColumn(index.column());
    const std::optional<Money> amount = model.amount(index);
    if (c < 0 || !amount || !cells) {
        return std::nullopt;
    }
    const std::optional<QVariantMap> more = cells(rows->columnName(c));
    if (!more) {
        return std::nullopt;
    }
    picked.group.insert(*more);
    picked.figure = *amount;
    return picked;
}

void drillFrom(QueryScreen& screen, ResultGrid& grid, Database& db, DrillSource source) {
    grid.setToolTip(QStringLiteral("双击或回车：查看组成此金额的明细"));
    grid.setActivationHandler([&screen, &grid, &db, source](const QModelIndex& index) {
        const std::optional<PickedFigure> picked =
            pickFigure(grid, index, source.figure, source.cells ? source.cells() : CrossCells());
        if (!picked) {
            return;
        }
        const std::optional<Statement> statement = source.lines(picked->group);
        if (!statement) {
            return;
        }
        QStringList named;
        for (const QString& column : source.figure.groupColumns) {
            if (picked->group.contains(column)) {
                named << picked->group.value(column).toString().trimmed();
            }
        }
        LinesRequest request{screen.windowTitle() + QStringLiteral(" · ") + source.figure.caption +
                                 QStringLiteral(" · ") + named.join(QStringLiteral(" / ")),
                             *statement, source.figure.amountColumn, picked->figure,
                             source.figure.decimals};
        std::optional<Lines> lines;
        if (!screen.guarded([&] { lines = readLines(db, request); }, true) || !lines) {
            return;
        }
        ReadLines session(std::move(request), std::move(*lines), source.columns);
        prompter().lines(&screen, session);
    });
}

}  // namespace orbista
