#pragma once

#include <QString>

class QSqlError;

namespace orbista {

// The failures the operator can do something about, apart from everything else a server
// reports (a statement it refuses, a missing table).
enum class DbFault {
    Other,
    Busy,            // another workstation holds a lock: try again later
    ConnectionLost,  // the server went away or the network dropped
    Cancelled,       // the operator stopped the work (workprogress.h)
    DataLink,        // the data-link file, or the database it names, cannot be used
};

// What went wrong with a statement the server refused, as far as the operator can act on it.
enum class DbProblem {
    Refused,         // anything else: the statement itself, a missing table
    DiskFull,        // no room left where the database is
    ReadOnly,        // the database or its folder cannot be written
    Damaged,         // the file is damaged or not a database at all
    FileError,       // reading or writing the file failed
    PatternTooLong,  // a typed search text too long for the database
};

// Which kind of failure a driver error is. `connectionOpen` false means the connection was
// found closed under us, which is a lost connection whatever the driver said; `sqlite` says
// whether the error code is one of SQLite's result codes.
DbFault classifyDbError(const QSqlError& error, bool connectionOpen, bool sqlite);

// The driver's own text of an error, or a plain Chinese one when it has none.
QString driverText(const QSqlError& error);
// Which problem a refused statement met.
DbProblem problemOf(const QSqlError& error, bool sqlite);

// What the operator is told; each ends with the driver's text on its own line. A write says
// that the change was not saved.
QString busyMessage(const QString& driverText, bool write = false);
// A statement the server refused; `file` names the database file where the file is at fault.
QString refusedMessage(DbProblem problem, const QString& driverText, bool write,
                       const QString& file);
// A read whose connection broke and could not be opened again.
QString lostReadMessage(const QString& driverText);
// A write whose connection broke: it was rolled back with the connection, not repeated.
QString lostWriteMessage(const QString& driverText);

}  // namespace orbista
