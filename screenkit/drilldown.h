#pragma once

#include "common/resultgrid.h"
#include "db/drill.h"

#include <functional>
#include <optional>

namespace orbista {

class Database;
class QueryScreen;

namespace report {
class ReportLayout;
struct PageText;
}  // namespace report

// A grid's figures and the lines behind them, as a screen binds them: the figure's
// description, and the statement of a group's lines for the screen's last run (nullopt when
// nothing has run yet).
struct DrillSource {
    DrillFigure figure;
    std::function<std::optional<Statement>(const QVariantMap& group)> lines;
    QList<GridColumn> columns{};  // the screen's own detail columns, when it has them
    // A cross table's cells, for its last run.
    std::function<CrossCells()> cells{};
};

// The picking values and the figure of a grid cell: from the row's group columns, and for a
// cross table's cell the clicked column as well. nullopt when the cell holds no figure (a
// cross table's name column, an empty cell).
struct PickedFigure {
    QVariantMap group;
    Money figure;
};
std::optional<PickedFigure> pickFigure(const ResultGrid& grid, const QModelIndex& index,
                                       const DrillFigure& figure, const CrossCells& cells = {});

// The figure of a printed text: a detail band's row (its group; for a cross table the cell
// the printed item shows: the item is named by its column, or "cell:" + column), or a summary
// band's total (every row; a group that picks nothing; for a cross table a "sum_" + column
// total). nullopt for page headers, titles and the like.
std::optional<PickedFigure> pickPrinted(ResultSet& rows, const report::PageText& text,
                                        const DrillFigure& figure, const CrossCells& cells = {});

// A double-click or Enter on one of the grid's figures opens the lines behind it (read under
// the screen's guard: a database error shows the server's text and the screen stays usable).
void drillFrom(QueryScreen& screen, ResultGrid& grid, Database& db, DrillSource source);
// The same from the printout's preview: a double-click on a printed row opens its lines, on a
// printed total every line of the period.
void drillFromPrintout(QueryScreen& screen, report::ReportLayout& layout, Database& db,
                       DrillSource source);

}  // namespace orbista
