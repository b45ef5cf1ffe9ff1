#pragma once

#include "db/resultset.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QTimer>

#include <functional>
#include <vector>

class QMenu;

namespace orbista {

// One column of a grid: the result column it shows, its title and how values are written.
struct GridColumn {
    enum class Format { Text, Date, DateTime, Minutes, Money, Integer };

    GridColumn() = default;
    GridColumn(QString fieldName, QString titleText, Format fmt = Format::Text, int widthPx = 0)
        : field(std::move(fieldName)), title(std::move(titleText)), format(fmt), width(widthPx) {}

    QString field;
    QString title;
    Format format = Format::Text;
    int width = 0;  // 0: the view decides
    // Money and integers align right unless set.
    std::optional<Qt::Alignment> alignment;
};

// A read-only table model over a ResultSet that does not own it. Rows arrive as the view
// scrolls (canFetchMore/fetchMore) and as the database reads the rest in the background, so a
// million-row result shows its first rows at once. Sorting orders the view only: the result
// set, and whatever prints from it, keeps the order the statement gave.
class ResultSetModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Columns empty: every column of the result, titled by name.
    void setResult(ResultSet* result, QList<GridColumn> columns = {});
    ResultSet* result() const { return result_; }
    const QList<GridColumn>& columns() const { return columns_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Numbers as numbers, days as days, Chinese by pinyin; a column below 0 restores the
    // statement's order. Reads the whole result first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // Tells views about rows the result pulled in by itself (recordCount(), cursor moves).
    void syncRowCount();

    // The result's row shown at a view row, and the other way round.
    int resultRow(int viewRow) const;
    int viewRow(int resultRow) const;
    // The result's column a grid column shows (-1 when the result has none of that name).
    int resultColumn(int gridColumn) const { return resultColumns_.value(gridColumn, -1); }
    // The amount of a money cell, when the column is money and the cell not empty.
    std::optional<Money> amount(const QModelIndex& index) const;
    // True while the database is still reading rows of the result.
    bool stillReading() const { return result_ && result_->canFetchMore(); }

    static QString display(const ResultSet& rs, int row, int column, GridColumn::Format format);

  Q_SIGNALS:
    void rowsArrived();

  private:
    // Rows the database reads in the background (while the clerk looks at the first ones)
    // are shown as they come.
    void followArrivals();

    ResultSet* result_ = nullptr;
    QList<GridColumn> columns_;
    QList<int> resultColumns_;
    int rows_ = 0;
    std::vector<int> order_;    // view row -> result row; empty: the statement's order
    std::vector<int> inverse_;  // result row -> view row
    QTimer* arrivals_ = nullptr;
};

// A read-only grid bound to a result set; its current row follows the result set's cursor
// and selecting a row moves the cursor. What a clerk expects of a grid: a header click sorts
// (again: the other way), cells and blocks of cells can be selected and copied with their
// captions (Ctrl+C or the context menu) to paste into a spreadsheet, columns fit their
// contents at the first fill, and a summary tells the rows and the sum of selected amounts.
class ResultGrid : public QTableView {
    Q_OBJECT
  public:
    explicit ResultGrid(QWidget* parent = nullptr);

    void bind(ResultSet* result, QList<GridColumn> columns = {});
    void unbind() { bind(nullptr); }
    ResultSetModel* resultModel() const { return model_; }
    // Shows the cursor's row as the current row.
    void followCursor();

    // The selection as tab-separated text: a caption row, then one line per row of the
    // selected block (cells outside the selection left empty).
    QString selectionText() const;
    void copySelection() const;
    // "共 12,345 行", the totals of the first amount columns once every row is in, and the
    // count and sum of the selected amounts when there are some.
    QString summaryText() const;
    // What "导出表格…" does; the context menu offers it only when set.
    void setExportHandler(std::function<void()> handler) { export_ = std::move(handler); }
    // What a double-click or Enter on a cell does (open the lines behind its figure). Enter
    // then goes no further, so it does not also run the screen's query.
    void setActivationHandler(std::function<void(const QModelIndex&)> handler);

  Q_SIGNALS:
    void summaryChanged(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void fitColumns();
    void refreshSummary();
    QString columnTotals() const;

    ResultSetModel* model_;
    std::function<void()> export_;
    std::function<void(const QModelIndex&)> activate_;
    bool syncing_ = false;
    bool fitted_ = false;  // the columns fitted the first rows once; later fills keep them
    mutable std::optional<QString> totals_;  // of the amount columns, once all rows are in
};

}  // namespace orbista
