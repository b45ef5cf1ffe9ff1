/*
 * Builds a demo SQLite database and a data link pointing at it. generateDemo checks the options,
 * builds everything into a ".part" file with fast, non-durable settings, creates the tables,
 * writes reference data, then runs four desk simulators day by day, committing once per day.
 * Afterwards it restocks the pharmacy through SQL, recounts the tables that step fills, adds
 * indexes and restores durable settings. Only then is the file renamed into place and the data
 * link written beside it.
 */
#include "demodata/demogenerator.h"

#include "db/database.h"
#include "db/schema.h"
#include "demodata/demoday.h"
#include "demodata/inpatientward.h"
#include "demodata/outpatientdesk.h"
#include "demodata/pharmacydesk.h"
#include "demodata/referencewriter.h"
#include "demodata/warehousedesk.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace orbista::demo {

namespace {

const QString kDatabaseFile = QStringLiteral("orbista.db");
const QString kUdlFile = QStringLiteral("orbista.udl");

// As the Windows data-link dialog saves it: UTF-16LE with a byte-order mark, CRLF lines.
void writeUdl(const QString& path) {
    // The relative Data Source is read against the data link's own folder, where the database ends
    // up.
    const QString text = QStringLiteral(
        "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
        "Provider=SQLite;Data Source=orbista.db\r\n");
    // A byte-order mark, then each UTF-16 code unit low byte first; the text is ASCII, so 'P'
    // (0x50) becomes 50 00.
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        bytes.append(static_cast<char>(unit & 0xFF));
        bytes.append(static_cast<char>(unit >> 8));
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        throw DemoError("cannot write " + path.toStdString() + ": " +
                        file.errorString().toStdString());
    }
}

// Also removes the journal, WAL and shared-memory companions, which SQLite would otherwise treat
// as belonging to a new file of the same name.
void removeDatabaseFiles(const QString& path) {
    for (const QString& suffix :
         {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        // Missing files are skipped; only a removal that fails throws.
        if (QFile::exists(path + suffix) && !QFile::remove(path + suffix)) {
            throw DemoError("cannot remove " + (path + suffix).toStdString());
        }
    }
}

// Tables first, indexes once the rows are in: building an index over sorted data is much
// cheaper than keeping it up to date through millions of inserts.
void createTables(sqlite3* db) {
    for (const schema::TableDef& table : schema::tables()) {
        executeNative(db, schema::createTableStatement(table, Dialect::Sqlite).toStdString());
    }
}

void createIndexes(sqlite3* db) {
    for (const schema::TableDef& table : schema::tables()) {
        for (const QString& statement : schema::createIndexStatements(table, Dialect::Sqlite)) {
            executeNative(db, statement.toStdString());
        }
    }
}

DemoSummary fill(sqlite3* db, const DemoOptions& options, const QDate& first,
                 const DemoProgressHandler& progress, const QElapsedTimer& clock) {
    const ReferenceCatalog& catalog = ReferenceCatalog::instance();
    WriterSet writers(db);
    createTables(db);
    // The reference tables go into the same transaction as the first day.
    executeNative(db, "begin");
    writeReferenceTables(writers, catalog);
    OutpatientDesk outpatient(writers, catalog, options.seed);
    InpatientWard inpatient(writers, catalog, options.seed);
    PharmacyDesk pharmacy(writers, catalog, options.seed);
    WarehouseDesk warehouse(writers, catalog, options.seed);
    for (int index = 0; index < options.days; ++index) {
        const DemoDay day(index, options.days, first.addDays(index), options.load);
        outpatient.simulate(day);
        inpatient.simulate(day);
        pharmacy.simulate(day);
        warehouse.simulate(day);
        // Called only on the last day, inside that day's transaction, so its rows commit with it.
        if (day.isLast()) {
            inpatient.finish(day);
            pharmacy.finish(day);
        }
        // One transaction per day keeps the memory flat however long the span.
        executeNative(db, "commit");
        // The loop always leaves a transaction open, and the commit after the loop closes it even
        // when it holds nothing.
        executeNative(db, "begin");
        if (progress) {
            // Reports days done, so the first day is reported as 1 of options.days.
            progress({index + 1, options.days, day.date, writers.totalRows(),
                      static_cast<double>(clock.elapsed()) / 1000.0});
        }
    }
    executeNative(db, "commit");

    DemoSummary summary;
    for (const schema::TableDef& table : schema::tables()) {
        // These counts come from the writers, so rows added later by plain SQL are missing until
        // recount.
        summary.rowsPerTable.append({table.name, writers.rows(table.name.toStdString())});
    }
    summary.totalRows = writers.totalRows();
    return summary;
}

// Tables filled by statements after the day-by-day writers, counted again.
void recount(Database& db, DemoSummary& summary, const QStringList& tables) {
    // Example: the writers counted 100 rows for a table and count(*) finds 250; the total grows by
    // 150 and the entry becomes 250.
    for (auto& [table, rows] : summary.rowsPerTable) {
        if (tables.contains(table)) {
            const std::int64_t counted =
                db.query(QStringLiteral("select count(*) from ") + table)->integer(0, 0);
            summary.totalRows += counted - rows;
            rows = counted;
        }
    }
}

}  // namespace

QStringList existingDemoFiles(const QString& directory) {
    QStringList existing;
    const QDir dir(directory);
    for (const QString& name : {kDatabaseFile, kUdlFile}) {
        if (dir.exists(name)) {
            existing.append(dir.filePath(name));
        }
    }
    return existing;
}

DemoSummary generateDemo(const DemoOptions& options, const DemoProgressHandler& progress) {
    if (options.days < 1) {
        throw DemoError("the span must be at least one day");
    }
    // Written as a negation so that a NaN load, for which every comparison is false, is rejected
    // too.
    if (!(options.load > 0.0 && options.load <= 1.0)) {
        throw DemoError("the patient load must be more than 0 and at most 1");
    }
    const QStringList existing = existingDemoFiles(options.directory);
    if (!existing.isEmpty() && !options.force) {
        throw DemoError(existing.join(QStringLiteral(", ")).toStdString() +
                        " already exists; use --force to overwrite");
    }
    if (!QDir().mkpath(options.directory)) {
        throw DemoError("cannot create the folder " + options.directory.toStdString());
    }
    const QDir dir(options.directory);
    const QString databasePath = dir.absoluteFilePath(kDatabaseFile);
    // Building under ".part" leaves any earlier orbista.db at its final name until the new file is
    // complete.
    const QString partPath = databasePath + QStringLiteral(".part");
    const QDate end = options.end.isValid() ? options.end : QDate::currentDate();
    // Example: 7 days gives a first day six days before the end, so the span includes the end day.
    const QDate first = end.addDays(1 - options.days);

    QElapsedTimer clock;
    clock.start();
    // Clears a ".part" left behind by an earlier run that stopped partway.
    removeDatabaseFiles(partPath);
    DemoSummary summary;
    {
        // Scoped so the connection is closed and destroyed before the file is renamed.
        Database db;
        db.openSqlite(partPath);
        sqlite3* native = nativeHandle(db);
        // A fresh file that nobody else reads yet: no journal, no syncing, a big cache.
        executeNative(native,
                      "pragma journal_mode=off; pragma synchronous=off; "
                      "pragma locking_mode=exclusive; pragma cache_size=-65536");
        summary = fill(native, options, first, progress, clock);
        // Runs after every day is committed and fills yf_rk and yf_jc through SQL, which is why
        // those two tables are recounted.
        PharmacyDesk::restockAndBalance(db, end);
        recount(db, summary, {QStringLiteral("yf_rk"), QStringLiteral("yf_jc")});
        // Indexes are built only now, over rows that are all in place.
        createIndexes(native);
        // Switched back to a rollback journal and full syncing before the file is handed over.
        executeNative(native, "pragma journal_mode=delete; pragma synchronous=full");
        db.close();
    }
    // The old database and its companions are removed only once the new file is complete.
    removeDatabaseFiles(databasePath);
    if (!QFile::rename(partPath, databasePath)) {
        throw DemoError("cannot move " + partPath.toStdString() + " to " +
                        databasePath.toStdString());
    }
    summary.databasePath = databasePath;
    summary.udlPath = dir.absoluteFilePath(kUdlFile);
    // The data link is written last, once the database sits under its final name.
    writeUdl(summary.udlPath);
    summary.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
    return summary;
}

}  // namespace orbista::demo
