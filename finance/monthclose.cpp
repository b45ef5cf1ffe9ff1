/*
 * The month-end close window. Querying runs closeMonth for the picked month and binds the result
 * to the grid through sheetRows. Printing binds the same rows to a report layout that the
 * constructor built once. A double-click or Enter on a line opens the detail lines behind one of
 * its figures. lines_, closedMonth_ and rows_ are replaced together by a query, so printing and
 * drilling refer to the month last read.
 */
#include "finance/monthclose.h"

#include "common/resultgrid.h"
#include "db/resultset.h"
#include "finance/monthclose_reports.h"
#include "report/reportflows.h"
#include "screenkit/lineswindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>

namespace orbista {

namespace {

// The grid's columns: the sheet's, in its order.
QList<GridColumn> closeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("xiangmu"), QStringLiteral("项目")},
            {QStringLiteral("leftname"), QStringLiteral("报表甲")},
            {QStringLiteral("leftamount"), QStringLiteral("金额"), F::Money},
            {QStringLiteral("rightname"), QStringLiteral("报表乙")},
            {QStringLiteral("rightamount"), QStringLiteral("金额"), F::Money},
            {QStringLiteral("difference"), QStringLiteral("差额"), F::Money},
            {QStringLiteral("verdict"), QStringLiteral("结论")}};
}
// Position of the verdict column in closeColumns(); the delegate reads each row's verdict there,
// so it must follow that list's order.
constexpr int kVerdictColumn = 6;
// Columns from here on (报表乙, its amount, the difference and the verdict) open the right figure's
// lines; the first three open the left figure's.
constexpr int kFirstRightColumn = 3;

// Writes the rows of a discrepancy in red.
class DiscrepancyDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Each cell looks up the verdict in its own row, so every cell of a differing row turns
        // red, not just the verdict.
        if (index.siblingAtColumn(kVerdictColumn).data().toString() == monthclose::kDiffer) {
            option->palette.setColor(QPalette::Text, Qt::red);
            // A light red keeps the discrepancy visible on the highlight colour of a selected row.
            option->palette.setColor(QPalette::HighlightedText, QColor(255, 200, 200));
        }
    }
};

}  // namespace

Tfrm_month_close::Tfrm_month_close(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_month_close"), QStringLiteral("月结核对")),
      db_(db),
      ui_(buildForm()) {
    monthclose::buildCloseSheet(sheet_);
    // Starts on the month before the current one.
    ui_.month->setDate(QDate::currentDate().addMonths(-1));
    // The delegate is parented to the grid, which owns it.
    ui_.grid->setItemDelegate(new DiscrepancyDelegate(ui_.grid));
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { queryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.grid, &ResultGrid::doubleClicked, this,
            [this](const QModelIndex& index) { openCurrentLines(index.column()); });
    onEnter(ui_.grid, [this] { openCurrentLines(ui_.grid->currentIndex().column()); });
}

void Tfrm_month_close::queryClick() {
    // Whatever day the picker holds is reduced to the 1st of its month.
    const QDate month(ui_.month->date().year(), ui_.month->date().month(), 1);
    guarded(
        [&] {
            // The month is read before any state changes; if closeMonth throws, nothing below runs
            // and the grid keeps showing the previous month.
            QList<monthclose::CloseLine> lines = monthclose::closeMonth(db_, month);
            // The grid lets go of the old result set before rows_ replaces and destroys it.
            ui_.grid->unbind();
            lines_ = std::move(lines);
            closedMonth_ = month;
            rows_ = monthclose::sheetRows(lines_);
            ui_.grid->bind(rows_.get(), closeColumns());
            const int differing = monthclose::discrepancies(lines_);
            ui_.verdict->setText(monthclose::verdictText(differing));
            ui_.verdict->setStyleSheet(differing == 0 ? QStringLiteral("color: #006400;")
                                                      : QStringLiteral("color: red;"));
        },
        true);
}

void Tfrm_month_close::printClick() {
    // The sheet is filled from the last query's lines and rows, so there is nothing to print
    // before one.
    if (lines_.isEmpty()) {
        simpleMessage(QStringLiteral("请先查询!"));
        return;
    }
    guarded([&] {
        sheet_.bind(rows_.get());
        monthclose::fillCloseSheet(sheet_, closedMonth_, monthclose::discrepancies(lines_));
        // Rewinds the rows after binding, so the preview starts at the first line whichever record
        // the grid left current.
        rows_->first();
        report::previewReport(this, sheet_);
    });
}

void Tfrm_month_close::openCurrentLines(int gridColumn) {
    // The view row is mapped to a result row, which is also the index into lines_ because
    // sheetRows writes one row per line in the same order.
    const int row = ui_.grid->resultModel()->resultRow(ui_.grid->currentIndex().row());
    // Covers an empty grid or no current row, for example before any query.
    if (row < 0 || row >= lines_.size()) {
        return;
    }
    openLines(lines_[row], gridColumn < kFirstRightColumn);
}

// The lines behind the figure of the side clicked (the left pair of columns, or the right).
void Tfrm_month_close::openLines(const monthclose::CloseLine& line, bool left) {
    const LinesRequest& request = left ? line.leftLines : line.rightLines;
    // A figure with no detail statement behind it opens nothing.
    if (request.lines.sql.isEmpty()) {
        return;
    }
    std::optional<Lines> lines;
    // Stops if reading fails or yields no lines.
    if (!guarded([&] { lines = readLines(db_, request); }, true) || !lines) {
        return;
    }
    ReadLines session(request, std::move(*lines), {});
    prompter().lines(this, session);
}

}  // namespace orbista
