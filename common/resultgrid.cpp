/*
 * Presents a ResultSet as a read-only table. ResultSetModel maps grid columns to result columns by
 * field name and grows its row count as the result fetches rows: on scroll through fetchMore, and
 * through a polling timer while the result can still fetch more. It sorts by keeping a
 * view-to-result row permutation and its inverse, and leaves the result's own order alone.
 * ResultGrid shows the model in a QTableView and uses resultRow and viewRow to keep the view's
 * current row and the result's cursor in step. It also builds a summary line from the row count,
 * cached per-column money totals and the sum of the selected money cells, and copies the selected
 * cells as tab-separated text with a caption line.
 */
#include "common/resultgrid.h"
#include "common/waitcursor.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QContextMenuEvent>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>

#include <algorithm>
#include <set>

namespace orbista {

namespace {

// A price is per unit: a column of them adds up to no figure a clerk could use ("单价",
// "费用价格", "零售价"), unlike an amount ("金额", "总价", "差价").
bool isUnitPrice(const QString& title) {
    // Spaces are dropped first, so a title spaced out for width still matches the words below.
    const QString t = QString(title).remove(u' ');
    return t.contains(u'价') && !t.contains(u"总价") && !t.contains(u"差价") &&
           !t.contains(u"金额");
}

// Rows asked of the result per fetchMore call, and only once every row already fetched is shown.
constexpr int kFetchRows = 512;
// Columns fit the first rows this many at most, and grow no wider than this.
constexpr int kFitRows = 200;
// Pixels, as passed to setColumnWidth; a GridColumn width larger than this still wins in
// fitColumns.
constexpr int kWidestFit = 360;

// Inserts a comma every three digits, counting from the right: for 1234567 the size is 7, so the
// first insert goes at 4 ("1234,567") and the next at 1 ("1,234,567"), and at -2 the loop stops.
QString groupedCount(qint64 n) {
    QString digits = QString::number(n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3) {
        digits.insert(at, u',');
    }
    return digits;
}

// How one cell sorts: empty cells first, then numbers, then texts in pinyin order.
struct SortKey {
    int rank = 0;  // 0 empty, 1 number, 2 text
    // The raw money value, epoch milliseconds or the integer for cells with a numeric or date key;
    // for texts, the text's position in the pinyin order, filled in after every row is read.
    long double value = 0;
};

// Money and Integer align right, and they make a cell sort by its money value when its kind is
// neither integer nor real.
bool numeric(GridColumn::Format format) {
    return format == GridColumn::Format::Money || format == GridColumn::Format::Integer;
}

// Formats whose cells sort by date and time, whatever the cell's kind.
bool dated(GridColumn::Format format) {
    return format == GridColumn::Format::Date || format == GridColumn::Format::DateTime ||
           format == GridColumn::Format::Minutes;
}

// Builds one key per result row for one result column. Keys compare by rank and then value, so the
// caller's stable sort puts empty cells first, then cells with a numeric or date key by that key,
// then texts. A text cell that Money::parse accepts sorts among the numbers.
std::vector<SortKey> sortKeys(const ResultSet& rs, int column, int rows,
                              GridColumn::Format format) {
    std::vector<SortKey> keys(static_cast<size_t>(rows));
    QHash<QString, std::vector<int>> texts;  // distinct text -> the rows holding it
    for (int row = 0; row < rows; ++row) {
        SortKey& key = keys[static_cast<size_t>(row)];
        const ResultSet::Kind kind = rs.kind(row, column);
        // Null cells keep rank 0 and value 0, so they all tie and keep their result order under
        // the stable sort.
        if (kind == ResultSet::Kind::Null) {
            continue;
        }
        key.rank = 1;
        // The column's Money format is tested before the cell's kind, and the dated formats before
        // Integer, so the column's format decides over what the cell holds.
        if (format == GridColumn::Format::Money) {
            key.value = static_cast<long double>(rs.money(row, column).raw());
        } else if (dated(format) || kind == ResultSet::Kind::DateTime) {
            key.value = static_cast<long double>(rs.dateTime(row, column).toMSecsSinceEpoch());
        } else if (kind == ResultSet::Kind::Integer) {
            key.value = static_cast<long double>(rs.integer(row, column));
        } else if (kind == ResultSet::Kind::Real || numeric(format)) {
            key.value = static_cast<long double>(rs.money(row, column).raw());
        } else if (const auto number = Money::parse(rs.text(row, column))) {
            key.value = static_cast<long double>(number->raw());  // a number held as text
        } else {
            key.rank = 2;
            texts[rs.text(row, column)].push_back(row);
        }
    }
    // Each distinct text gets its index in the collated order as its value: texts "b", "a", "b"
    // get 1, 0, 1, so equal texts tie and keep their result order.
    if (!texts.isEmpty()) {
        QStringList distinct = texts.keys();
        QCollator pinyin(QLocale(QLocale::Chinese, QLocale::China));
        // Numeric mode compares runs of digits as numbers, so "item 9" sorts before "item 10".
        pinyin.setNumericMode(true);
        std::sort(distinct.begin(), distinct.end(),
                  [&](const QString& a, const QString& b) { return pinyin.compare(a, b) < 0; });
        for (qsizetype rank = 0; rank < distinct.size(); ++rank) {
            for (int row : texts.value(distinct[rank])) {
                keys[static_cast<size_t>(row)].value = static_cast<long double>(rank);
            }
        }
    }
    return keys;
}

// Tabs and line breaks become spaces, so each cell stays one field of one line in the
// tab-separated copy.
QString cellForCopy(QString text) {
    return text.replace(u'\t', u' ').replace(u'\n', u' ').replace(u'\r', u' ');
}

}  // namespace

// --- model ---

void ResultSetModel::setResult(ResultSet* result, QList<GridColumn> columns) {
    // The reset clears order_ and inverse_, so a new result always starts unsorted; views are told
    // before the pointer changes.
    beginResetModel();
    result_ = result;
    columns_ = std::move(columns);
    resultColumns_.clear();
    order_.clear();
    inverse_.clear();
    // With no columns given, each result column becomes a Text grid column titled by its field
    // name.
    if (result_ && columns_.isEmpty()) {
        for (int i = 0; i < result_->columnCount(); ++i) {
            GridColumn column;
            column.field = result_->columnName(i);
            column.title = column.field;
            columns_.append(column);
        }
    }
    for (const GridColumn& c : columns_) {
        // -1 for every column when the result is null and for a field the result lacks; data()
        // then shows an empty cell.
        resultColumns_.append(result_ ? result_->columnIndex(c.field) : -1);
    }
    // Only rows the result has already fetched are counted; later rows come through fetchMore,
    // syncRowCount or the arrivals timer.
    rows_ = result_ ? result_->fetchedCount() : 0;
    endResetModel();
    // Runs after the reset so the timer follows the new result; it stops at once when the result
    // is null or cannot fetch more.
    followArrivals();
}

void ResultSetModel::followArrivals() {
    if (!arrivals_) {
        // Created once and reused across results. Every 60 ms it inserts rows the result fetched
        // on its own, and when reading ends it emits rowsArrived a last time so the summary can
        // add the totals.
        arrivals_ = new QTimer(this);
        arrivals_->setInterval(60);
        connect(arrivals_, &QTimer::timeout, this, [this] {
            syncRowCount();
            if (!stillReading()) {
                arrivals_->stop();
                Q_EMIT rowsArrived();
            }
        });
    }
    if (stillReading()) {
        arrivals_->start();
    } else {
        arrivals_->stop();
    }
}

int ResultSetModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : rows_;
}

int ResultSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// Identity while unsorted or for a row outside the permutation, so callers may use it before any
// sort.
int ResultSetModel::resultRow(int viewRow) const {
    return order_.empty() || viewRow < 0 || viewRow >= static_cast<int>(order_.size())
               ? viewRow
               : order_[static_cast<size_t>(viewRow)];
}

// The inverse of resultRow through inverse_, with the same identity fallback.
int ResultSetModel::viewRow(int resultRow) const {
    return inverse_.empty() || resultRow < 0 || resultRow >= static_cast<int>(inverse_.size())
               ? resultRow
               : inverse_[static_cast<size_t>(resultRow)];
}

// Null cells show empty in every format; Text uses the result's own text.
QString ResultSetModel::display(const ResultSet& rs, int row, int column,
                                GridColumn::Format format) {
    if (rs.isNull(row, column)) {
        return {};
    }
    switch (format) {
        case GridColumn::Format::Date:
            return rs.dateTime(row, column).toString(QStringLiteral("yyyy-MM-dd"));
        case GridColumn::Format::DateTime:
            return rs.dateTime(row, column).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case GridColumn::Format::Minutes:
            return rs.dateTime(row, column).toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        case GridColumn::Format::Money:
            // Two decimals with digit grouping, as in the summary and the column totals.
            return rs.money(row, column).toGroupedString(2);
        case GridColumn::Format::Integer:
            return QString::number(rs.integer(row, column));
        case GridColumn::Format::Text:
            break;
    }
    return rs.text(row, column);
}

// Yields a value only for a valid, in-range index of a Money column whose cell is not null;
// summaryText counts and adds these.
std::optional<Money> ResultSetModel::amount(const QModelIndex& index) const {
    if (!result_ || !index.isValid() || index.row() >= rows_ ||
        columns_[index.column()].format != GridColumn::Format::Money) {
        return std::nullopt;
    }
    const int column = resultColumns_[index.column()];
    // The view row is mapped through the sort before the result is read.
    const int row = resultRow(index.row());
    if (column < 0 || result_->isNull(row, column)) {
        return std::nullopt;
    }
    return result_->money(row, column);
}

// Answers only the display and alignment roles; every other role gets an empty variant.
QVariant ResultSetModel::data(const QModelIndex& index, int role) const {
    if (!result_ || !index.isValid() || index.row() >= rows_) {
        return {};
    }
    const GridColumn& c = columns_[index.column()];
    const int column = resultColumns_[index.column()];
    if (role == Qt::DisplayRole) {
        return column < 0 ? QVariant()
                          : display(*result_, resultRow(index.row()), column, c.format);
    }
    if (role == Qt::TextAlignmentRole) {
        if (c.alignment) {
            return static_cast<int>(*c.alignment);
        }
        // The default is right for Money and Integer and left otherwise, both centred vertically.
        return static_cast<int>((numeric(c.format) ? Qt::AlignRight : Qt::AlignLeft) |
                                Qt::AlignVCenter);
    }
    return {};
}

QVariant ResultSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return section < columns_.size() ? columns_[section].title : QVariant();
    }
    // Rows are numbered from 1 by view row, so after a sort the numbers still run in sequence down
    // the view.
    return section + 1;
}

// More is available when rows are fetched but not yet inserted, or when the result can still fetch
// from the database.
bool ResultSetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && result_ &&
           (rows_ < result_->fetchedCount() || result_->canFetchMore());
}

void ResultSetModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || !result_) {
        return;
    }
    // Asks the result for another block only when every fetched row is shown; otherwise it just
    // inserts the rows already fetched.
    if (rows_ == result_->fetchedCount()) {
        result_->fetchMore(kFetchRows);
    }
    syncRowCount();
}

void ResultSetModel::syncRowCount() {
    if (!result_) {
        return;
    }
    const int fetched = result_->fetchedCount();
    if (fetched > rows_) {
        // Appends the rows from rows_ to fetched - 1: with 100 shown and 612 fetched, rows 100 to
        // 611 are inserted.
        beginInsertRows({}, rows_, fetched - 1);
        // Rows arriving after a sort go below the sorted ones, in the order they come.
        if (!order_.empty()) {
            for (int row = rows_; row < fetched; ++row) {
                order_.push_back(row);
                inverse_.push_back(row);
            }
        }
        rows_ = fetched;
        endInsertRows();
        Q_EMIT rowsArrived();
    }
}

// Reads every row first so the order covers the whole result. It then sorts a permutation of
// result rows and moves persistent indexes, such as the selection and current cell, to their rows'
// new view positions.
void ResultSetModel::sort(int column, Qt::SortOrder order) {
    if (!result_) {
        return;
    }
    result_->fetchAll();
    syncRowCount();
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each persistent index is remembered by its result row before the permutation changes, so the
    // same result row is found again afterwards.
    const QModelIndexList before = persistentIndexList();
    QList<int> resultRowsBefore;
    for (const QModelIndex& index : before) {
        resultRowsBefore << resultRow(index.row());
    }
    const int resultColumn = column >= 0 && column < columns_.size() ? resultColumns_[column] : -1;
    // A column outside the grid, such as -1 from the header, or one with no result column,
    // restores the statement's order.
    if (resultColumn < 0) {
        order_.clear();
        inverse_.clear();
    } else {
        const std::vector<SortKey> keys =
            sortKeys(*result_, resultColumn, rows_, columns_[column].format);
        order_.resize(static_cast<size_t>(rows_));
        for (int row = 0; row < rows_; ++row) {
            order_[static_cast<size_t>(row)] = row;
        }
        // Keys are indexed by result row; rank decides first, and value only between equal ranks.
        const auto less = [&keys](int a, int b) {
            const SortKey& x = keys[static_cast<size_t>(a)];
            const SortKey& y = keys[static_cast<size_t>(b)];
            return x.rank != y.rank ? x.rank < y.rank : x.value < y.value;
        };
        if (order == Qt::AscendingOrder) {
            std::stable_sort(order_.begin(), order_.end(), less);
        } else {
            // Descending swaps the arguments instead of reversing the order, so equal keys still
            // keep their result order and null cells come last.
            std::stable_sort(order_.begin(), order_.end(),
                             [&less](int a, int b) { return less(b, a); });
        }
        // For order_ = {2,0,1} the inverse is {1,2,0}: result row 2 is shown at view row 0.
        inverse_.assign(order_.size(), 0);
        for (size_t view = 0; view < order_.size(); ++view) {
            inverse_[static_cast<size_t>(order_[view])] = static_cast<int>(view);
        }
    }
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        after << index(viewRow(resultRowsBefore[i]), before[i].column());
    }
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// --- view ---

ResultGrid::ResultGrid(QWidget* parent) : QTableView(parent), model_(new ResultSetModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells and blocks of cells, rows by their numbers at the left, to copy what one needs.
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setAlternatingRowColors(true);
    verticalHeader()->setDefaultSectionSize(22);
    // Fixed row heights: the view never measures a million rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // A header click sorts, another click the other way round; nothing is sorted at first.
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSectionsClickable(true);
    // The WaitCursor lasts for the whole call, because sort reads every row of the result first.
    connect(horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
            [this](int section, Qt::SortOrder order) {
                const WaitCursor wait;
                model_->sort(section, order);
            });
    // Moving the view's current row moves the result's cursor to the matching result row. This is
    // skipped while followCursor sets the current row from the cursor, so the two do not feed each
    // other.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!syncing_ && current.isValid() && model_->result()) {
                    model_->result()->moveTo(model_->resultRow(current.row()));
                }
            });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { refreshSummary(); });
    // A new result makes the cached column totals stale.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        totals_.reset();
        refreshSummary();
    });
    connect(model_, &ResultSetModel::rowsArrived, this, [this] { refreshSummary(); });
}

void ResultGrid::bind(ResultSet* result, QList<GridColumn> columns) {
    // A new result starts in its own order.
    {
        // The blocker keeps this reset from emitting sortIndicatorChanged, which would run a sort.
        const QSignalBlocker quiet(horizontalHeader());
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    }
    model_->setResult(result, std::move(columns));
    const QList<GridColumn>& cols = model_->columns();
    for (int i = 0; i < cols.size(); ++i) {
        // Widths given by the columns come first; fitColumns may only widen them.
        if (cols[i].width > 0) {
            setColumnWidth(i, cols[i].width);
        }
    }
    // Only the first bind that has rows fits the columns; later binds, even with other columns,
    // keep the widths.
    if (!fitted_ && model_->rowCount() > 0) {
        fitColumns();
    }
    followCursor();
}

// Each column gets its caption width plus 24 or its widest cell in the first kFitRows rows plus
// 16, whichever is larger, capped at kWidestFit and never below the column's own width. A 100 px
// caption gives 124, cells up to 400 give 416, so the cap gives 360.
void ResultGrid::fitColumns() {
    fitted_ = true;
    const QFontMetrics cells(font());
    const QFontMetrics captions(horizontalHeader()->font());
    const QList<GridColumn>& cols = model_->columns();
    const int rows = std::min(model_->rowCount(), kFitRows);
    for (int c = 0; c < cols.size(); ++c) {
        int wanted = captions.horizontalAdvance(cols[c].title) + 24;
        for (int r = 0; r < rows; ++r) {
            wanted = std::max(wanted,
                              cells.horizontalAdvance(model_->index(r, c).data().toString()) + 16);
        }
        setColumnWidth(c, std::max(cols[c].width, std::min(wanted, kWidestFit)));
    }
}

// Syncs the row count first, because moving the cursor may have fetched rows the view has not been
// told about.
void ResultGrid::followCursor() {
    ResultSet* rs = model_->result();
    if (!rs || rs->currentRow() < 0) {
        return;
    }
    model_->syncRowCount();
    // syncing_ keeps the currentRowChanged handler from moving the cursor back while the view
    // follows it.
    syncing_ = true;
    const QModelIndex index = model_->index(model_->viewRow(rs->currentRow()), 0);
    // Selects the cursor's whole row and clears any block selection.
    selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
    syncing_ = false;
}

// Copies the bounding rows and columns of the selection in view order, captions first; a cell
// inside those bounds but not selected is written empty.
QString ResultGrid::selectionText() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        return {};
    }
    // std::set keeps rows and columns sorted and distinct, whatever order selectedIndexes returns.
    std::set<int> rows;
    std::set<int> columns;
    QSet<std::pair<int, int>> cells;
    for (const QModelIndex& index : selected) {
        rows.insert(index.row());
        columns.insert(index.column());
        cells.insert({index.row(), index.column()});
    }
    QStringList lines;
    QStringList captions;
    for (int c : columns) {
        captions << cellForCopy(model_->columns()[c].title);
    }
    lines << captions.join(u'\t');
    for (int r : rows) {
        QStringList line;
        for (int c : columns) {
            line << (cells.contains({r, c}) ? cellForCopy(model_->index(r, c).data().toString())
                                            : QString());
        }
        lines << line.join(u'\t');
    }
    // Every line, the last included, ends with a line break.
    return lines.join(u'\n') + u'\n';
}

// Leaves the clipboard as it was when nothing is selected.
void ResultGrid::copySelection() const {
    const QString text = selectionText();
    if (!text.isEmpty()) {
        QApplication::clipboard()->setText(text);
    }
}

// While reading, the line shows only the rows read so far; column totals are added only once the
// result cannot fetch more, since they sum fetched rows.
QString ResultGrid::summaryText() const {
    if (!model_->result()) {
        return {};
    }
    QString text = model_->stillReading()
                       ? QStringLiteral("已读 %1 行…").arg(groupedCount(model_->rowCount()))
                       : QStringLiteral("共 %1 行").arg(groupedCount(model_->rowCount()));
    if (!model_->stillReading()) {
        text += columnTotals();
    }
    int amounts = 0;
    Money sum;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        if (const auto a = model_->amount(index)) {
            ++amounts;
            sum += *a;
        }
    }
    // The selection sum appears only when more than one money cell is selected.
    if (amounts > 1) {
        text += QStringLiteral("　选中 %1 个金额，合计 %2")
                    .arg(groupedCount(amounts), sum.toGroupedString(2));
    }
    return text;
}

// Computed on the first call after a reset and cached in totals_, an empty string included.
// summaryText calls it only after reading ends, so the cache covers every row.
QString ResultGrid::columnTotals() const {
    if (!totals_) {
        // The amount columns summed once the rows are all in (a few at most: the line is short).
        constexpr int kShownTotals = 4;
        QStringList parts;
        const ResultSet& rows = *model_->result();
        const QList<GridColumn>& cols = model_->columns();
        for (int c = 0; c < cols.size() && parts.size() < kShownTotals; ++c) {
            const int column = model_->resultColumn(c);
            // Skips columns that are not money, columns missing from the result, and unit-price
            // columns.
            if (cols[c].format != GridColumn::Format::Money || column < 0 ||
                isUnitPrice(cols[c].title)) {
                continue;
            }
            Money sum;
            // Sums in result order over every fetched row; a sort does not change a total.
            for (int row = 0; row < rows.fetchedCount(); ++row) {
                sum += rows.money(row, column);
            }
            parts << cols[c].title.simplified() + u' ' + sum.toGroupedString(2);
        }
        totals_ = parts.isEmpty() ? QString()
                                  : QStringLiteral("　合计 ") + parts.join(QStringLiteral("　"));
    }
    return *totals_;
}

void ResultGrid::refreshSummary() {
    Q_EMIT summaryChanged(summaryText());
}

// The double-click connection is made only on the first call; later calls only replace the handler
// it reads.
void ResultGrid::setActivationHandler(std::function<void(const QModelIndex&)> handler) {
    const bool first = !activate_;
    activate_ = std::move(handler);
    if (first) {
        connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
            if (activate_ && index.isValid()) {
                activate_(index);
            }
        });
    }
}

void ResultGrid::keyPressEvent(QKeyEvent* event) {
    // Copy is taken here so the clipboard gets captions and tab-separated cells instead of the
    // view's own copy.
    if (event == QKeySequence::Copy) {
        copySelection();
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter is consumed only when there is a handler and a current cell; otherwise it goes on to
    // the base view.
    if (enter && activate_ && currentIndex().isValid()) {
        activate_(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// Built on each right-click; the export entry appears only with an export handler and is disabled
// without a result.
void ResultGrid::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("复制(&C)"), this, [this] { copySelection(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(selectionModel()->hasSelection());
    QAction* all = menu.addAction(QStringLiteral("全选(&A)"), this, [this] { selectAll(); });
    all->setShortcut(QKeySequence::SelectAll);
    if (export_) {
        menu.addSeparator();
        menu.addAction(QStringLiteral("导出表格(&E)…"), this, [this] { export_(); })
            ->setEnabled(model_->result() != nullptr);
    }
    menu.exec(event->globalPos());
}

}  // namespace orbista
