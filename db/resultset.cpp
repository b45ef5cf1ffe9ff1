/*
 * Holds a query result column by column and reads it lazily. attach() takes a Qt query or
 * SqliteRows, records the column names and reads a first batch. Moves and reads later pull more
 * through ensureRow() or fetchAll(). fetchMore() reports rows to workprogress, and a stop or read
 * error there detaches the source and throws. It also tells the owning Database when streaming
 * starts and asks it to drain the rest. Money product columns are computed as each row lands.
 * readAll() and fromRows() build complete sets with no source attached.
 */
#include "db/resultset.h"

#include "db/database.h"
#include "db/workprogress.h"

#include <QSqlError>
#include <QSqlRecord>

#include <bit>
#include <cmath>
#include <cstdio>

namespace orbista {

namespace {

// Rows read by startReading() and by each ensureRow() step.
constexpr int kFetchBatch = 256;
// Rows between reports to workprogress::rowsArrived(); a false answer there stops the read.
constexpr int kRowsPerTick = 256;

}  // namespace

ResultSet::ResultSet() = default;

// The owner hears streamingEnded even when the set is dropped before its last row.
ResultSet::~ResultSet() {
    detach();
}

// Linear and case-insensitive; the first match wins when names repeat.
int ResultSet::columnIndex(QStringView name) const {
    for (int i = 0; i < columnCount(); ++i) {
        if (names_[i].compare(name, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

QStringList ResultSet::columnNames() const {
    return QStringList(names_.begin(), names_.end());
}

// The vector stays empty until some caption is set, so until then every column gives nullopt.
std::optional<QString> ResultSet::columnCaption(int column) const {
    if (column < 0 || column >= static_cast<int>(captions_.size())) {
        return std::nullopt;
    }
    return captions_[static_cast<std::size_t>(column)];
}

void ResultSet::setColumnCaption(int column, const QString& caption) {
    if (column < 0 || column >= columnCount()) {
        return;
    }
    // Resized on each call, since addMoneyProduct may have added columns after the last caption.
    captions_.resize(static_cast<std::size_t>(columnCount()));
    captions_[static_cast<std::size_t>(column)] = caption;
}

int ResultSet::index(QStringView column) const {
    const int i = columnIndex(column);
    if (i < 0) {
        throw DbError(QStringLiteral("结果中没有字段 %1").arg(column));
    }
    return i;
}

// A statement that is not a SELECT is detached at once, so startReading() finds no source and the
// set stays empty with eof set.
void ResultSet::attach(std::unique_ptr<QSqlQuery> query, Database* owner) {
    query_ = std::move(query);
    owner_ = owner;
    const QSqlRecord record = query_->record();
    for (int i = 0; i < record.count(); ++i) {
        names_.push_back(record.fieldName(i));
    }
    columns_.resize(names_.size());
    // Built while the query is executed and before any row is read; from then on, cells come
    // through it rather than through query.value().
    if (owner && owner->sqliteThroughOdbc()) {
        odbcSqlite_ = std::make_unique<OdbcSqliteRow>(*query_);
    }
    if (!query_->isSelect()) {
        detach();
    }
    startReading();
}

void ResultSet::attach(std::unique_ptr<SqliteRows> rows, Database* owner) {
    sqlite_ = std::move(rows);
    owner_ = owner;
    for (int i = 0; i < sqlite_->columnCount(); ++i) {
        names_.push_back(sqlite_->columnName(i));
    }
    columns_.resize(names_.size());
    if (!sqlite_->isSelect()) {
        detach();
    }
    startReading();
}

// The cursor starts on row 0 with bof set; eof is set only when the first batch brought nothing.
void ResultSet::startReading() {
    fetchMore(kFetchBatch);
    current_ = rowCount_ > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rowCount_ == 0;
}

// The ODBC row reader goes before the query it reads from. owner_ is cleared last, so a second
// detach finds no owner and streamingEnded is sent once.
void ResultSet::detach() {
    if (query_) {
        odbcSqlite_.reset();
        query_->finish();
        query_.reset();
    }
    sqlite_.reset();
    if (owner_) {
        owner_->streamingEnded(this);
    }
    owner_ = nullptr;
}

// Returns the rows that arrived. Fewer than asked means the source ended and was detached; 0 also
// comes back while another fetch is running.
int ResultSet::fetchMore(int rows) {
    // A grid repainted while the long-work window pumps events may ask for more of the
    // result that is arriving right now; it gets those rows when they are in.
    if ((!query_ && !sqlite_) || fetching_) {
        return 0;
    }
    const FetchGuard guard(fetching_);
    if (owner_) {
        owner_->streamingStarted(this);
    }
    int arrived = 0;
    while (arrived < rows) {
        QSqlError error;
        if (!appendNextRow(error)) {
            // A false without an error is the normal end of rows: the source is let go and the
            // loop stops. With an error, a stop that is pending becomes cancelled(); otherwise the
            // DbError is thrown.
            Database* owner = owner_;
            const bool failed = error.isValid() && error.type() != QSqlError::NoError;
            // Told as the connection tells any failure, before the statement is let go.
            const DbError told =
                failed && owner ? owner->readFailure(error) : DbError(error.text());
            detach();
            if (failed) {
                throw workprogress::takeCancel() ? cancelled() : told;
            }
            break;
        }
        ++arrived;
        // Rows streaming from a server tell the long-work window how far it got.
        if (arrived % kRowsPerTick == 0 && !workprogress::rowsArrived(kRowsPerTick)) {
            detach();
            workprogress::takeCancel();
            throw cancelled();
        }
    }
    // The remainder below one tick, e.g. 600 rows give two reports of 256 in the loop and 88 here.
    workprogress::rowsArrived(arrived % kRowsPerTick);
    // Rows may remain, so the owner drains them later; once the source has ended it is already
    // detached and nothing is asked.
    if (owner_ && (query_ || sqlite_)) {
        owner_->drainLater();
    }
    return arrived;
}

// SqliteRows writes its values straight into the column stores; a Qt query row goes through
// appendRow() and the QVariant conversion.
bool ResultSet::appendNextRow(QSqlError& error) {
    if (sqlite_) {
        if (!sqlite_->appendNext(columns_.data(), error)) {
            return false;
        }
        ++rowCount_;
        appendProducts(rowCount_ - 1);
        return true;
    }
    if (!query_->next()) {
        error = query_->lastError();
        return false;
    }
    appendRow(*query_);
    return true;
}

void ResultSet::fetchAll() {
    // Large batches until the source is gone; during a fetch already running it returns at once
    // with the rows that are in.
    while (canFetchMore() && !fetching_) {
        fetchMore(1 << 16);
    }
}

int ResultSet::recordCount() {
    fetchAll();
    return rowCount_;
}

bool ResultSet::isEmpty() {
    // Needs the first row at most, not the whole result.
    return rowCount_ == 0 && !ensureRow(0);
}

bool ResultSet::ensureRow(int row) {
    // Batches of 256 until the row exists or the source ends, e.g. row 600 with 256 rows read
    // needs two more batches.
    while (row >= rowCount_ && canFetchMore() && !fetching_) {
        fetchMore(kFetchBatch);
    }
    return row < rowCount_;
}

void ResultSet::appendRow(const QSqlQuery& query) {
    // Product columns are the last ones and are computed, not read, so only the leading columns
    // come from the query.
    const int read = columnCount() - static_cast<int>(products_.size());
    for (int i = 0; i < read; ++i) {
        appendValue(columns_[i], odbcSqlite_ ? odbcSqlite_->value(i) : query.value(i));
    }
    ++rowCount_;
    appendProducts(rowCount_ - 1);
}

void ResultSet::addMoneyProduct(const QString& name, QStringView quantityColumn,
                                QStringView priceColumn) {
    const Product product{columnCount(), index(quantityColumn), index(priceColumn)};
    names_.push_back(name);
    columns_.emplace_back();
    products_.push_back(product);
    for (int row = 0; row < rowCount_; ++row) {
        columns_.back().appendMoney(
            (money(row, product.price) * integer(row, product.quantity)).raw());
    }
}

void ResultSet::appendProducts(int row) {
    // Called after rowCount_ already counts the new row, since storage() refuses any row at or
    // beyond rowCount_.
    for (const Product& p : products_) {
        columns_[p.column].appendMoney((money(row, p.price) * integer(row, p.quantity)).raw());
    }
}

namespace {

QDateTime dateTimeOfSeconds(std::int64_t seconds) {
    // The parts are read as year, month, day, hour, minute, second.
    int p[6];
    ColumnStore::secondsParts(seconds, p);
    return QDateTime(QDate(p[0], p[1], p[2]), QTime(p[3], p[4], p[5]));
}

}  // namespace

// Null or invalid variants become null cells. Bool and every integer kind become integers, and
// dates become milliseconds since the epoch. Any kind not listed is stored as its text.
void ResultSet::appendValue(ColumnStore& column, const QVariant& value) {
    if (value.isNull() || !value.isValid()) {
        column.appendNull();
        return;
    }
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::UChar:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            column.appendInteger(value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            column.appendReal(value.toDouble());
            break;
        case QMetaType::QDateTime:
        case QMetaType::QDate:
            column.appendDateTimeMs(value.toDateTime().toMSecsSinceEpoch());
            break;
        case QMetaType::QString:
            column.appendText(*static_cast<const QString*>(value.constData()));
            break;
        default:
            // Money is a registered type with no fixed id, so it can only be matched here.
            if (value.typeId() == qMetaTypeId<Money>()) {
                column.appendMoney(value.value<Money>().raw());  // exact, as computed
                break;
            }
            column.appendText(value.toString());
            break;
    }
}

void ResultSet::first() {
    ensureRow(0);
    current_ = rowCount_ > 0 ? 0 : -1;
    bof_ = true;
    eof_ = rowCount_ == 0;
}

void ResultSet::last() {
    fetchAll();
    current_ = rowCount_ - 1;
    bof_ = rowCount_ == 0;
    eof_ = true;
}

void ResultSet::next() {
    if (rowCount_ == 0 && !ensureRow(0)) {
        eof_ = true;
        return;
    }
    if (ensureRow(current_ + 1)) {
        ++current_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void ResultSet::prior() {
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

// An unreachable row goes to the last one, and a negative row to 0, e.g. 1000 with 300 rows gives
// 299. An empty set gives -1 with bof and eof both set.
void ResultSet::moveTo(int row) {
    if (row < 0 || !ensureRow(row)) {
        row = std::min(std::max(row, 0), rowCount_ - 1);
    }
    current_ = row;
    bof_ = rowCount_ == 0;
    eof_ = rowCount_ == 0;
}

// Only the row is checked here; the column must already be in range.
ResultSet::Storage ResultSet::storage(int row, int column) const {
    if (row < 0 || row >= rowCount_) {
        throw DbError(QStringLiteral("没有当前记录"));
    }
    return columns_[column].storage(row);
}

std::int64_t ResultSet::cell(int row, int column) const {
    return columns_[column].payload(row);
}

// Money and Decimal report as Real, and Seconds as DateTime.
ResultSet::Kind ResultSet::kind(int row, int column) const {
    switch (storage(row, column)) {
        case Storage::Null:
            return Kind::Null;
        case Storage::Integer:
            return Kind::Integer;
        case Storage::Real:
        case Storage::Decimal:
        case Storage::Money:
            return Kind::Real;
        case Storage::DateTimeMs:
        case Storage::Seconds:
            return Kind::DateTime;
        case Storage::Text:
            break;
    }
    return Kind::Text;
}

QStringList ResultSet::columnTexts(int column) {
    const int rows = recordCount();
    QStringList texts;
    texts.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        texts << text(row, column);
    }
    return texts;
}

namespace {

// Decimal cells hold ten-thousandths, the same scale as Money.
double decimalValue(std::int64_t raw) {
    return static_cast<double>(raw) / 10000.0;
}

}  // namespace

// A Real cell holds a double's bits in the payload, read back with bit_cast. Money uses the
// general form, e.g. "80" or "37.0368".
QString ResultSet::text(int row, int column) const {
    const std::int64_t d = cell(row, column);
    switch (storage(row, column)) {
        case Storage::Null:
            return {};
        case Storage::Integer:
            return QString::number(d);
        case Storage::Real:
            return QString::number(std::bit_cast<double>(d), 'g', 15);
        case Storage::Decimal:
            return QString::number(decimalValue(d), 'g', 15);
        case Storage::Money:
            return Money::fromRaw(d).toGeneralString();
        case Storage::DateTimeMs:
            return QDateTime::fromMSecsSinceEpoch(d).toString(
                QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case Storage::Seconds:
            return ColumnStore::secondsText(d);
        case Storage::Text:
            return columns_[column].text(d).toString();
    }
    return {};
}

// Fractions round half away from zero: 2.5 gives 3, and -2.5 gives -3. Text that is not a whole
// number, such as "2.5", gives 0, as do null and date cells.
std::int64_t ResultSet::integer(int row, int column) const {
    const std::int64_t d = cell(row, column);
    switch (storage(row, column)) {
        case Storage::Integer:
            return d;
        case Storage::Real:
            return std::llround(std::bit_cast<double>(d));
        case Storage::Decimal:
            return std::llround(decimalValue(d));
        case Storage::Money:
            return Money::fromRaw(d).rounded(0).raw() / Money::kScale;
        case Storage::Text:
            return columns_[column].text(d).trimmed().toLongLong();
        default:
            return 0;
    }
}

// An integer counts as whole yuan, and a real rounds to four decimals. Text that does not parse as
// an amount gives zero, as do null and date cells.
Money ResultSet::money(int row, int column) const {
    const std::int64_t d = cell(row, column);
    switch (storage(row, column)) {
        case Storage::Integer:
            return Money::fromYuan(d);
        case Storage::Real:
            return Money::fromDouble(std::bit_cast<double>(d));
        case Storage::Decimal:
        case Storage::Money:
            return Money::fromRaw(d);
        case Storage::Text:
            return Money::parse(columns_[column].text(d).toString()).value_or(Money());
        default:
            return Money();
    }
}

// Reads the current row; unlike money(), a null cell gives nullopt rather than zero.
std::optional<Money> ResultSet::moneyOrNull(QStringView column) const {
    const int i = index(column);
    if (isNull(current_, i)) {
        return std::nullopt;
    }
    return money(current_, i);
}

// Only date and text cells give a value; all others give an invalid QDateTime.
QDateTime ResultSet::dateTime(int row, int column) const {
    const std::int64_t d = cell(row, column);
    switch (storage(row, column)) {
        case Storage::DateTimeMs:
            return QDateTime::fromMSecsSinceEpoch(d);
        case Storage::Seconds:
            return dateTimeOfSeconds(d);
        case Storage::Text:
            return parseDateTime(columns_[column].text(d).toString());
        default:
            return {};
    }
}

QVariant ResultSet::value(int row, int column) const {
    const std::int64_t d = cell(row, column);
    switch (storage(row, column)) {
        case Storage::Null:
            return {};
        case Storage::Integer:
            return QVariant::fromValue<qlonglong>(d);
        case Storage::Real:
            return std::bit_cast<double>(d);
        case Storage::Decimal:
            return decimalValue(d);
        case Storage::Money:
            return Money::fromRaw(d).toDouble();  // money() reads it exactly
        case Storage::DateTimeMs:
            return QDateTime::fromMSecsSinceEpoch(d);
        case Storage::Seconds:
        // Seconds cells reach callers as formatted text through text(), not as a QDateTime.
        case Storage::Text:
            break;
    }
    return text(row, column);
}

QDateTime ResultSet::parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    static const QStringList formats = {
        QStringLiteral("yyyy-MM-dd hh:mm:ss"), QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-ddThh:mm:ss"), QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz"),
        QStringLiteral("yyyy-MM-dd hh:mm"),    QStringLiteral("yyyy-MM-dd"),
    };
    // Formats are tried in order, and the first valid parse wins.
    for (const QString& f : formats) {
        const QDateTime dt = QDateTime::fromString(t, f);
        if (dt.isValid()) {
            return dt;
        }
    }
    // SQL Server may hand back more fraction digits than Qt reads.
    if (t.size() > 23 && t[19] == u'.') {
        // Keeps the first 23 characters, the seconds and three fraction digits, e.g. a seven-digit
        // fraction is cut to three, then parsed again.
        return parseDateTime(t.left(23));
    }
    return {};
}

// Reads every row at once, with no source, owner, products or ODBC-SQLite reader, so values come
// straight from query.value(). An error after the last row throws rather than returning the rows
// read so far.
std::unique_ptr<ResultSet> ResultSet::readAll(QSqlQuery& query) {
    auto result = std::make_unique<ResultSet>();
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i) {
        result->names_.push_back(record.fieldName(i));
    }
    result->columns_.resize(result->names_.size());
    while (query.next()) {
        result->appendRow(query);
    }
    if (query.lastError().isValid() && query.lastError().type() != QSqlError::NoError) {
        throw DbError(query.lastError().text());
    }
    result->current_ = result->rowCount_ > 0 ? 0 : -1;
    result->bof_ = true;
    result->eof_ = result->rowCount_ == 0;
    return result;
}

std::unique_ptr<ResultSet> ResultSet::fromRows(const QStringList& columns,
                                               const QList<QVariantList>& rows) {
    auto result = std::make_unique<ResultSet>();
    result->names_.assign(columns.begin(), columns.end());
    result->columns_.resize(result->names_.size());
    for (const QVariantList& row : rows) {
        for (int i = 0; i < columns.size(); ++i) {
            // A short row is padded with nulls, since QList::value gives an invalid variant past
            // its end; extra values are ignored.
            result->appendValue(result->columns_[i], row.value(i));
        }
        ++result->rowCount_;
    }
    result->current_ = result->rowCount_ > 0 ? 0 : -1;
    result->bof_ = true;
    result->eof_ = result->rowCount_ == 0;
    return result;
}

}  // namespace orbista
