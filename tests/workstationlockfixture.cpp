/*
 * Holds a write or exclusive lock on a test's SQLite file through a second named connection, for
 * as long as the object lives. The constructor runs the given begin statement and aborts the test
 * run if it fails. The destructor rolls back, closes and drops the connection.
 */
#include "tests/workstationlockfixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace orbista::test {

namespace {

const QString kConnection = QStringLiteral("other-workstation");

}  // namespace

OtherWorkstation::OtherWorkstation(const QString& file, const char* begin) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnection);
    db.setDatabaseName(file);
    if (!db.open() || !QSqlQuery(db).exec(QString::fromLatin1(begin))) {
        qFatal("the other workstation could not lock %s", qPrintable(file));
    }
}

OtherWorkstation::~OtherWorkstation() {
    {
        // The scope ends this handle before removeDatabase, which Qt expects to find no connection
        // still in use.
        QSqlDatabase db = QSqlDatabase::database(kConnection, false);
        QSqlQuery(db).exec(QStringLiteral("rollback"));
        db.close();
    }
    QSqlDatabase::removeDatabase(kConnection);
}

}  // namespace orbista::test
