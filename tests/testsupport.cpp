/*
 * Gives the tests temporary folders, databases and report texts. A fresh database is a copy of one
 * schema file that is built once per process, then opened either through Qt's SQLite driver or,
 * when ORBISTA_TEST_ODBC is "1", through ODBC with SQLite's ODBC driver. The environment check,
 * throughOdbc, also decides what writeSqliteUdl puts in orbista.udl, so the databases a test opens
 * and the admin commands it runs agree on the driver. pageTexts and reportTexts flatten the
 * laid-out pages of a report into plain string lists that tests can compare.
 */
#include "tests/testsupport.h"

#include "db/database.h"
#include "db/schema.h"
#include "report/paginator.h"
#include "report/reportlayout.h"
#include "report/reportpage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orbista::test {

QString freshDir(QTemporaryDir& dir) {
    Q_ASSERT(dir.isValid());
    return dir.path();
}

QString sourceDir() {
    return qEnvironmentVariable("ORBISTA_SOURCE_DIR");
}

bool throughOdbc() {
    return qEnvironmentVariable("ORBISTA_TEST_ODBC") == u"1";
}

QString odbcConnectionString(const QString& path) {
    return QStringLiteral("DRIVER={SQLite3};Database=%1;").arg(QFileInfo(path).absoluteFilePath());
}

void openDatabase(Database& db, const QString& path) {
    // Outside the ODBC pass the file is opened directly, and no dialect check is needed.
    if (!throughOdbc()) {
        db.openSqlite(path);
        return;
    }
    // SQLite's ODBC driver would make an empty file where none is, as Qt's SQLite driver does.
    if (!QFileInfo::exists(path)) {
        // Opening for writing and letting the QFile go out of scope leaves an empty file at the
        // path.
        QFile create(path);
        create.open(QIODevice::WriteOnly);
    }
    db.openOdbc(odbcConnectionString(path));
    // If the connection resolves to another dialect, the ODBC pass would be testing some other
    // database, so the run stops.
    if (db.dialect() != Dialect::Sqlite) {
        qFatal("the SQLite ODBC driver was not taken for SQLite");
    }
}

namespace {

// The schema, written once per test process; every fresh database starts as a copy of it.
QString schemaFile() {
    // The folder is static too, so schema.db stays on disk for the whole process and every copy
    // made from it stays valid.
    static QTemporaryDir dir;
    // The lambda runs only on the first call, and function-local static initialisation runs it
    // once. Later calls return the same path without touching the database.
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("schema.db"));
        Database db;
        db.openSqlite(path);
        // All create statements run in one transaction, so the file holds either the whole schema
        // or, if a statement throws before commit, none of it.
        Transaction t(db);
        for (const QString& statement : schema::createStatements(Dialect::Sqlite)) {
            db.execute(statement);
        }
        t.commit();
        db.close();
        return path;
    }();
    return file;
}

}  // namespace

std::unique_ptr<Database> freshDatabase(const QTemporaryDir& dir, const QString& fileName) {
    const QString path = dir.filePath(fileName);
    // QFile::copy will not overwrite an existing file, so any earlier file under this name is
    // removed first.
    QFile::remove(path);
    if (!QFile::copy(schemaFile(), path)) {
        qFatal("cannot write %s", qPrintable(path));
    }
    // The owner gets read and write on the copy, whatever permissions it ended up with, so the
    // test can write to the database.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    auto db = std::make_unique<Database>();
    openDatabase(*db, path);
    return db;
}

void writeSqliteUdl(const QString& dir, const QString& dbFile) {
    QFile f(QDir(dir).filePath(QStringLiteral("orbista.udl")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The first two lines are the header of an OLE DB .udl file; the provider line that
        // follows is the init string.
        f.write("[oledb]\n; Everything after this line is an OLE DB initstring\n");
        // In the ODBC pass the path is made absolute and the whole ODBC string sits inside
        // Extended Properties. Otherwise dbFile is written as given, relative to the .udl's
        // folder.
        if (throughOdbc()) {
            f.write("Provider=MSDASQL.1;Extended Properties=\"");
            f.write(odbcConnectionString(QDir(dir).absoluteFilePath(dbFile)).toUtf8());
            f.write("\"\n");
            return;
        }
        f.write("Provider=SQLite;Data Source=");
        f.write(dbFile.toUtf8());
        f.write("\n");
    }
}

QStringList pageTexts(const report::Page& page) {
    QStringList texts;
    for (const report::PageText& t : page.texts) {
        texts << t.text;
    }
    return texts;
}

QStringList reportTexts(const report::ReportLayout& layout) {
    QStringList texts;
    // Texts are listed page by page, in the order paginate returns the pages.
    for (const report::Page& page : report::paginate(layout).pages) {
        texts << pageTexts(page);
    }
    return texts;
}

}  // namespace orbista::test
