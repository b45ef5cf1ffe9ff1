#include "db/database.h"

#include "db/dayindexes.h"
#include "db/odbcexec.h"
#include "db/sqlitefunctions.h"
#include "db/tsqladapter.h"
#include "db/workprogress.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QTimer>

#include <sql.h>
#include <sqlext.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>

namespace orbista {

namespace {

QHash<QString, EmbeddedProcedure>& procedureRegistry() {
    static QHash<QString, EmbeddedProcedure> registry;
    return registry;
}

QHash<QString, ResultForm>& resultForms() {
    static QHash<QString, ResultForm> forms;
    return forms;
}

QString nextConnectionName() {
    static std::atomic<int> counter{0};
    return QStringLiteral("orbista-%1").arg(++counter);
}

QString stripAt(QStringView name) {
    return (name.startsWith(u'@') ? name.mid(1) : name).toString().toLower();
}

QString errorText(const QSqlError& error) {
    return driverText(error);
}

// Long enough to ride out another workstation's short write, short enough that an operator
// who meets a long one hears about it soon.
std::atomic<int> busyTimeoutMs{5000};

// SQLite asks this every few thousand steps of a statement; non-zero interrupts it. The
// long-work window's tick runs here, so it keeps painting while a statement runs.
int onSqliteProgress(void*) {
    return workprogress::interruptPending() ? 1 : 0;
}

void followSqliteProgress(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* sqlite = *static_cast<sqlite3* const*>(handle.constData());
        sqlite3_progress_handler(sqlite, 4000, &onSqliteProgress, nullptr);
    }
}

// Values are bound as the drivers expect them; money goes as exact text.
QVariant bindable(const QVariant& value) {
    if (value.typeId() == qMetaTypeId<Money>()) {
        return value.value<Money>().toString(4);
    }
    return value;
}

// The DBMS the ODBC driver of `db` reports ("Microsoft SQL Server", "SQLite").
QString odbcDbmsName(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    // Qt hands the connection handle over as a plain pointer.
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE)) {
        return {};
    }
    SQLHDBC connection = *static_cast<const SQLHANDLE*>(handle.constData());
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length))) {
        return {};
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(name)).trimmed();
}

// What SQLite's ODBC driver is told on every connection: without BigInt it reads an integer
// column as 32 bits, and its own wait for a lock (100 s) becomes the client's. No setting of
// it types a computed column by more than its first row: odbcsqliterow.h reads those.
const QString kSqliteOdbcSettings = QStringLiteral(";BigInt=1;Timeout=");

}  // namespace

std::optional<Dialect> dialectOfDbms(const QString& dbmsName) {
    if (dbmsName.contains(QLatin1String("SQLite"), Qt::CaseInsensitive)) {
        return Dialect::Sqlite;
    }
    // FreeTDS reports "Microsoft SQL Server" too, and Sybase's servers speak T-SQL.
    if (dbmsName.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive)) {
        return Dialect::SqlServer;
    }
    return std::nullopt;
}

// --- ProcedureCall ---

ProcedureCall& ProcedureCall::in(const QString& param, const QVariant& value,
                                 const QString& sqlType) {
    params_.append({param, value, sqlType, false});
    return *this;
}

ProcedureCall& ProcedureCall::inOut(const QString& param, const QVariant& value,
                                    const QString& sqlType) {
    params_.append({param, value, sqlType, true});
    return *this;
}

QVariant ProcedureCall::value(QStringView param) const {
    const QString key = stripAt(param);
    for (const ProcParam& p : params_) {
        if (stripAt(p.name) == key) {
            return p.value;
        }
    }
    return {};
}

void ProcedureCall::setValue(QStringView param, const QVariant& value) {
    const QString key = stripAt(param);
    for (ProcParam& p : params_) {
        if (stripAt(p.name) == key) {
            p.value = value;
            return;
        }
    }
}

// --- Database ---

Database& Database::shared() {
    static Database instance;
    // The connection goes while the application is being destroyed, before Qt's driver
    // registry does: closing it later, at static destruction, touches a dead registry.
    static const bool closedWithTheApplication = [] {
        qAddPostRoutine([] { Database::shared().close(); });
        return true;
    }();
    Q_UNUSED(closedWithTheApplication);
    return instance;
}

Database::Database() : connectionName_(nextConnectionName()) {}

Database::~Database() {
    // The shared connection dies at exit, possibly after Qt's own driver registry: touch Qt
    // only when a connection is still there.
    if (added_) {
        close();
    }
}

QSqlDatabase Database::handle() const {
    return QSqlDatabase::database(connectionName_, false);
}

QString Database::sqliteFile() const {
    if (!QSqlDatabase::contains(connectionName_)) {
        return {};
    }
    const QSqlDatabase db = handle();
    if (db.driverName() == u"QODBC") {
        return odbcSqliteFile_;
    }
    if (db.driverName() != u"QSQLITE" || db.databaseName().isEmpty()) {
        return {};
    }
    return QFileInfo(db.databaseName()).absoluteFilePath();
}

bool Database::isOpen() const {
    return QSqlDatabase::contains(connectionName_) && handle().isOpen();
}

void Database::openWith(QSqlDatabase db, Dialect dialect, const QString& what) {
    if (!db.open()) {
        const QString text = errorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        added_ = false;
        throw DbError(QStringLiteral("无法连接数据库 (%1): %2").arg(what, text), DbFault::DataLink);
    }
    dialect_ = dialect;
    if (db.driverName() == u"QSQLITE") {
        installExactMoneyFunctions(db);
        followSqliteProgress(db);
    }
}

void Database::setSqliteBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds;
}

int Database::sqliteBusyTimeout() {
    return busyTimeoutMs;
}

void Database::connectSqlite(const QString& path) {
    disconnect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    added_ = true;
    db.setDatabaseName(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs.load()));
    openWith(db, Dialect::Sqlite, path);
}

void Database::connectOdbc(const QString& connectionString) {
    disconnect();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), connectionName_);
    added_ = true;
    db.setDatabaseName(connectionString);
    // money and decimal come back as exact text, never as double.
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    openWith(db, Dialect::SqlServer, QStringLiteral("ODBC"));
    // The source behind the driver decides the language, not the data link's provider.
    const QString dbms = odbcDbmsName(db);
    const std::optional<Dialect> dialect = dialectOfDbms(dbms);
    if (!dialect) {
        disconnect();
        throw DbError(QStringLiteral("无法使用 ODBC 数据源：它的数据库是 %1，本系统只能连接 SQL "
                                     "Server 或 SQLite。")
                          .arg(dbms.isEmpty() ? QStringLiteral("未知的") : dbms),
                      DbFault::DataLink);
    }
    dialect_ = *dialect;
    odbcSqliteFile_.clear();
    if (dialect_ == Dialect::Sqlite && !connectionString.contains(kSqliteOdbcSettings)) {
        connectOdbc(connectionString + kSqliteOdbcSettings + QString::number(busyTimeoutMs.load()) +
                    u';');
        return;
    }
    if (dialect_ == Dialect::Sqlite) {
        // The driver's own wait is its DSN's; the client waits as long on either path.
        QSqlQuery wait(db);
        wait.exec(QStringLiteral("pragma busy_timeout = %1").arg(busyTimeoutMs.load()));
        // The file behind the source, for messages that name it.
        QSqlQuery files(db);
        if (files.exec(QStringLiteral("pragma database_list"))) {
            while (files.next()) {
                if (files.value(1).toString() == u"main" && !files.value(2).toString().isEmpty()) {
                    odbcSqliteFile_ = QFileInfo(files.value(2).toString()).absoluteFilePath();
                }
            }
        }
    }
}

void Database::openSqlite(const QString& path) {
    close();
    connectSqlite(path);
    // Opened again after a broken connection, the file must still be there: SQLite would
    // quietly start an empty one in its place.
    reopen_ = [this, path] {
        if (!QFileInfo::exists(path)) {
            throw DbError(QStringLiteral("数据库文件不存在：") + path);
        }
        connectSqlite(path);
    };
}

void Database::openOdbc(const QString& connectionString) {
    close();
    connectOdbc(connectionString);
    reopen_ = [this, connectionString] {
        // SQLite's ODBC driver, too, would quietly start an empty file in place of a lost one.
        if (!odbcSqliteFile_.isEmpty() && !QFileInfo::exists(odbcSqliteFile_)) {
            throw DbError(QStringLiteral("数据库文件不存在：") + odbcSqliteFile_);
        }
        connectOdbc(connectionString);
    };
}

void Database::close() {
    reopen_ = nullptr;
    disconnect();
}

void Database::disconnect() {
    finishAllStreaming();
    transactions_ = 0;
    transactionLost_ = false;
    if (QSqlDatabase::contains(connectionName_)) {
        {
            QSqlDatabase db = handle();
            if (db.isOpen()) {
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(connectionName_);
    }
    added_ = false;
}

void Database::ensureOpen() {
    if (isOpen()) {
        return;
    }
    if (reopen_) {
        const auto reopen = reopen_;  // connecting replaces it
        reopen();
    } else {
        openFromUdl();
    }
}

void Database::dropBroken() {
    // Rows still streaming from the broken connection are cut off where they are.
    while (!streaming_.empty()) {
        streaming_.back()->detach();  // takes itself off the list
    }
    const bool inTransaction = transactions_ > 0;
    disconnect();
    transactionLost_ = inTransaction;
}

QString Database::adapt(const QString& sql) const {
    if (dialect_ == Dialect::SqlServer) {
        return schema::typedDayParameters(sql);
    }
    // Only Qt's own SQLite driver lets the client install its exact money functions.
    const bool throughOdbc = isOpen() && handle().driverName() == u"QODBC";
    return adaptTsqlForSqlite(
        sql, throughOdbc ? MoneyArithmetic::InStatement : MoneyArithmetic::ConnectionFunctions);
}

void Database::finishPendingFetch() {
    // One statement streams at a time on SQL Server (no MARS), so a result still being read
    // is pulled in completely before the next statement runs. SQLite steps several statements
    // of one connection side by side: a long list keeps arriving while its totals are
    // computed, and the idle drain reads every open one to its end.
    if (!streamsOneAtATime()) {
        return;
    }
    finishAllStreaming();
}

void Database::finishAllStreaming() {
    while (!streaming_.empty()) {
        ResultSet* pending = streaming_.front();
        streaming_.erase(streaming_.begin());
        pending->fetchAll();
        streamingEnded(pending);
    }
}

bool Database::streamsOneAtATime() const {
    return !isOpen() || sqliteHandle() == nullptr;
}

void Database::streamingStarted(ResultSet* rows) {
    if (std::find(streaming_.begin(), streaming_.end(), rows) == streaming_.end()) {
        streaming_.push_back(rows);
    }
}

void Database::streamingEnded(ResultSet* rows) {
    std::erase(streaming_, rows);
}

void Database::drainLater(int delayMs) {
    if (drainScheduled_ || !QCoreApplication::instance()) {
        return;
    }
    if (!drainTimerContext_) {
        drainTimerContext_ = std::make_unique<QObject>();
    }
    drainScheduled_ = true;
    QTimer::singleShot(delayMs, drainTimerContext_.get(), [this] { drainSlice(); });
}

void Database::drainSlice() {
    constexpr qint64 kSliceMs = 40;  // short enough that the screen stays responsive
    drainScheduled_ = false;
    if (streaming_.empty()) {
        return;
    }
    // The oldest open result first: its read lock has been held the longest.
    ResultSet* pending = streaming_.front();
    if (odbcStatementRunning() || pending->fetching_) {
        drainLater(10);  // something is running right now: the rest comes after it
        return;
    }
    QElapsedTimer slice;
    slice.start();
    const auto stillOpen = [this, pending] {
        return std::find(streaming_.begin(), streaming_.end(), pending) != streaming_.end() &&
               pending->canFetchMore();
    };
    try {
        while (stillOpen() && slice.elapsed() < kSliceMs) {
            pending->fetchMore(1024);
        }
    } catch (const DbError& e) {
        // The rows read so far stay; the statement is closed.
        qWarning("orbista: reading the rest of a result failed: %s", qUtf8Printable(e.message()));
    }
    if (!pending->canFetchMore()) {
        streamingEnded(pending);
    }
    if (!streaming_.empty()) {
        drainLater();
    }
}

void Database::stopIfCancelled() {
    // A stop pressed between two statements of the work ends it before the next one.
    if (!workprogress::keepGoing()) {
        workprogress::takeCancel();
        throw cancelled();
    }
}

DbError Database::failure(const QSqlError& error) const {
    if (workprogress::takeCancel()) {
        return cancelled();
    }
    // SQLite's ODBC driver reports SQLite's own result codes as native errors too.
    const bool sqlite = dialect_ == Dialect::Sqlite;
    const DbFault fault = classifyDbError(error, isOpen(), sqlite);
    if (fault == DbFault::Other) {
        return DbError::refused(errorText(error), problemOf(error, sqlite));
    }
    return DbError(errorText(error), fault);
}

DbError Database::told(const DbError& e, Access access) const {
    const bool write = access == Access::Write;
    if (e.fault() == DbFault::Busy) {
        return e.told(busyMessage(e.message(), write), e.message());
    }
    if (const auto problem = e.problem()) {
        const bool fileAtFault =
            *problem != DbProblem::Refused && *problem != DbProblem::PatternTooLong;
        return e.told(
            refusedMessage(*problem, e.message(), write,
                           fileAtFault ? QDir::toNativeSeparators(sqliteFile()) : QString()),
            e.message());
    }
    return e;
}

void Database::checkConnection(const QString& sql) {
    if (faultHook_ && faultHook_(sql)) {
        handle().close();  // what a restarted server leaves behind: a dead connection
    }
    if (!isOpen()) {
        throw DbError(QStringLiteral("连接已关闭"), DbFault::ConnectionLost);
    }
}

std::unique_ptr<QSqlQuery> Database::runOnce(const QString& sql, const Params& params,
                                             bool forwardOnly) {
    checkConnection(sql);
    auto query = std::make_unique<QSqlQuery>(handle());
    query->setForwardOnly(forwardOnly);
    if (!query->prepare(adapt(sql))) {
        throw failure(query->lastError());
    }
    for (const Param& p : params) {
        query->bindValue(p.name, bindable(p.value));
    }
    const bool odbc = handle().driverName() == u"QODBC";
    if (!(odbc ? execOdbc(*query) : query->exec())) {
        throw failure(query->lastError());
    }
    return query;
}

sqlite3* Database::sqliteHandle() const {
    const QVariant driverHandle = handle().driver()->handle();
    if (driverHandle.isValid() && qstrcmp(driverHandle.typeName(), "sqlite3*") == 0) {
        return *static_cast<sqlite3* const*>(driverHandle.constData());
    }
    return nullptr;
}

Database::OpenedRead Database::readOnce(const QString& sql, const Params& params) {
    if (handle().driverName() != u"QSQLITE") {
        // Through ODBC the rows come through Qt's driver; the connection is checked there, once.
        return {runOnce(sql, params, true), nullptr};
    }
    checkConnection(sql);
    if (sqlite3* sqlite = sqliteHandle()) {
        Params values = params;
        for (Param& p : values) {
            p.value = bindable(p.value);
        }
        OpenedRead opened;
        QSqlError error;
        switch (SqliteRows::open(sqlite, adapt(sql), values, opened.rows, error)) {
            case SqliteRows::Opened::Rows:
                return opened;
            case SqliteRows::Opened::Failed:
                throw failure(error);
            case SqliteRows::Opened::NotOneStatement:
                break;
        }
    }
    return {runOnce(sql, params, true), nullptr};
}

template <typename Attempt>
auto Database::withRetry(Access access, Attempt attempt) {
    if (odbcStatementRunning()) {
        // Something the long-work window let through while the server works: one at a time.
        throw DbError(busyMessage(QStringLiteral("上一条语句还在执行")), DbFault::Busy);
    }
    ensureOpen();
    finishPendingFetch();
    stopIfCancelled();
    const bool repeatable = access == Access::Read && transactions_ == 0;
    try {
        return attempt();
    } catch (const DbError& e) {
        switch (e.fault()) {
            case DbFault::Busy:
            case DbFault::Other:
                throw told(e, access);
            case DbFault::Cancelled:
            case DbFault::DataLink:
                throw;
            case DbFault::ConnectionLost:
                dropBroken();
                if (!repeatable) {
                    throw DbError(lostWriteMessage(e.message()), DbFault::ConnectionLost);
                }
                break;
        }
    }
    // A read runs once more, on the connection opened again.
    try {
        ensureOpen();
        return attempt();
    } catch (const DbError& e) {
        switch (e.fault()) {
            case DbFault::Busy:
                throw told(e, access);
            case DbFault::Cancelled:
            case DbFault::DataLink:
                throw;
            case DbFault::Other:
                if (isOpen()) {
                    throw told(e, access);  // the server answered: the statement failed
                }
                [[fallthrough]];
            case DbFault::ConnectionLost:
                dropBroken();
                throw DbError(lostReadMessage(e.message()), DbFault::ConnectionLost);
        }
    }
    return decltype(attempt()){};  // not reached
}

std::unique_ptr<QSqlQuery> Database::run(const QString& sql, const Params& params, bool forwardOnly,
                                         Access access) {
    return withRetry(access, [&] { return runOnce(sql, params, forwardOnly); });
}

std::unique_ptr<ResultSet> Database::query(const QString& sql, const Params& params) {
    OpenedRead opened = withRetry(Access::Read, [&] { return readOnce(sql, params); });
    auto result = std::make_unique<ResultSet>();
    if (opened.rows) {
        result->attach(std::move(opened.rows), this);
    } else {
        result->attach(std::move(opened.query), this);
    }
    return result;
}

int Database::execute(const QString& sql, const Params& params) {
    auto query = run(sql, params, true, Access::Write);
    const int affected = query->numRowsAffected();
    query->finish();
    return affected;
}

void Database::append(const QString& table, const QStringList& columns,
                      const QVariantList& values) {
    Params params;
    QStringList placeholders;
    for (int i = 0; i < columns.size(); ++i) {
        const QString name = QStringLiteral(":v%1").arg(i);
        placeholders << name;
        params.append({name, values.value(i)});
    }
    execute(QStringLiteral("insert into %1 (%2) values (%3)")
                .arg(table, columns.join(u','), placeholders.join(u',')),
            params);
}

void Database::registerProcedure(const QString& name, EmbeddedProcedure body) {
    procedureRegistry().insert(name.toLower(), std::move(body));
}

bool Database::hasEmbeddedProcedure(const QString& name) {
    return procedureRegistry().contains(name.toLower());
}

void Database::registerResultForm(const QString& name, ResultForm form) {
    if (form) {
        resultForms().insert(name.toLower(), std::move(form));
    } else {
        resultForms().remove(name.toLower());
    }
}

QStringList Database::registeredProcedures() {
    QStringList names = procedureRegistry().keys();
    names.sort();
    return names;
}

std::unique_ptr<ResultSet> Database::call(ProcedureCall& call) {
    ensureOpen();
    finishPendingFetch();
    stopIfCancelled();
    std::unique_ptr<ResultSet> rows;
    if (dialect_ == Dialect::SqlServer) {
        rows = callSqlServer(call);
    } else {
        const auto it = procedureRegistry().constFind(call.name().toLower());
        if (it == procedureRegistry().constEnd()) {
            throw DbError(QStringLiteral("找不到存储过程 '%1'。").arg(call.name()));
        }
        rows = it.value()(*this, call);
    }
    if (!rows) {
        rows = std::make_unique<ResultSet>();
    }
    const auto form = resultForms().constFind(call.name().toLower());
    return form == resultForms().constEnd() ? std::move(rows) : form.value()(std::move(rows));
}

Database::SqlServerCall Database::sqlServerCall(const ProcedureCall& call) {
    // OUT values of a procedure that also returns rows arrive only after its last result set,
    // so they are copied into variables and selected at the end.
    QStringList declarations;
    QStringList arguments;
    QStringList outputs;
    SqlServerCall built;
    int n = 0;
    for (const ProcParam& p : call.params()) {
        const QString placeholder = QStringLiteral(":p%1").arg(n);
        built.params.append({placeholder, p.value});
        if (p.output) {
            const QString variable = QStringLiteral("@o%1").arg(n);
            declarations << QStringLiteral("DECLARE %1 %2; SET %1 = %3;")
                                .arg(variable, p.sqlType, placeholder);
            arguments << QStringLiteral("%1=%2 OUTPUT").arg(p.name, variable);
            outputs << QStringLiteral("%1 AS [%2]").arg(variable, stripAt(p.name));
        } else {
            arguments << QStringLiteral("%1=%2").arg(p.name, placeholder);
        }
        ++n;
    }
    built.sql = QStringLiteral("SET NOCOUNT ON; ") + declarations.join(u' ') +
                QStringLiteral(" EXEC ") + call.name() + u' ' + arguments.join(u',') + u';';
    built.hasOutputs = !outputs.isEmpty();
    if (built.hasOutputs) {
        built.sql += QStringLiteral(" SELECT ") + outputs.join(u',') + u';';
    }
    return built;
}

std::unique_ptr<ResultSet> Database::callSqlServer(ProcedureCall& call) {
    const SqlServerCall built = sqlServerCall(call);
    const QString& sql = built.sql;
    const Params& params = built.params;
    auto query = run(sql, params, true, Access::Read);
    std::vector<std::unique_ptr<ResultSet>> resultSets;
    do {
        if (query->isSelect()) {
            resultSets.push_back(ResultSet::readAll(*query));
        }
    } while (query->nextResult());
    if (built.hasOutputs && !resultSets.empty()) {
        ResultSet& out = *resultSets.back();
        for (ProcParam& p : call.params()) {
            const int column = out.columnIndex(stripAt(p.name));
            if (p.output && column >= 0 && out.fetchedCount() > 0) {
                p.value = out.value(0, column);
            }
        }
        resultSets.pop_back();
    }
    return resultSets.empty() ? std::make_unique<ResultSet>() : std::move(resultSets.front());
}

void Database::begin() {
    ensureOpen();
    finishPendingFetch();
    if (dialect_ == Dialect::Sqlite) {
        // Immediate: the write lock is taken at the start, so two workstations refilling the
        // same table queue up instead of one failing halfway when both hold a read lock.
        // SQLite's ODBC driver would begin a deferred one itself: it stays in autocommit
        // and is told in SQL, as Qt's SQLite driver is.
        QSqlQuery begin(handle());
        if (!begin.exec(QStringLiteral("begin immediate"))) {
            throw told(failure(begin.lastError()), Access::Write);
        }
    } else if (!handle().transaction()) {
        throw told(failure(handle().lastError()), Access::Write);
    }
    ++transactions_;
}

void Database::commit() {
    if (transactionLost_) {
        transactionLost_ = false;
        throw DbError(lostWriteMessage(QStringLiteral("连接已关闭")), DbFault::ConnectionLost);
    }
    finishPendingFetch();
    QSqlError error;
    if (!isOpen() || !endTransaction(true, error)) {
        const DbError e = failure(error);
        if (e.fault() == DbFault::ConnectionLost) {
            dropBroken();
            transactionLost_ = false;
            throw DbError(lostWriteMessage(e.message()), DbFault::ConnectionLost);
        }
        throw told(e, Access::Write);
    }
    transactions_ = std::max(0, transactions_ - 1);
}

void Database::rollback() {
    if (transactionLost_ || !isOpen()) {
        // The transaction went with the connection; the server has undone it.
        transactionLost_ = false;
        transactions_ = 0;
        return;
    }
    finishPendingFetch();
    transactions_ = std::max(0, transactions_ - 1);
    QSqlError error;
    if (!endTransaction(false, error)) {
        throw DbError(errorText(error));
    }
}

bool Database::sqliteThroughOdbc() const {
    return dialect_ == Dialect::Sqlite && isOpen() && handle().driverName() == u"QODBC";
}

bool Database::endTransaction(bool commit, QSqlError& error) {
    QSqlDatabase db = handle();
    if (sqliteThroughOdbc()) {
        // Begun in SQL (begin()), so ended in SQL: the driver is in autocommit throughout.
        QSqlQuery end(db);
        if (!end.exec(commit ? QStringLiteral("commit") : QStringLiteral("rollback"))) {
            error = end.lastError();
            return false;
        }
        return true;
    }
    if (!(commit ? db.commit() : db.rollback())) {
        error = db.lastError();
        return false;
    }
    return true;
}

}  // namespace orbista
