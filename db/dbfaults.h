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
};

// Which kind of failure a driver error is. `connectionOpen` false means the connection was
// found closed under us, which is a lost connection whatever the driver said; `sqlite` says
// whether the error code is one of SQLite's result codes.
DbFault classifyDbError(const QSqlError& error, bool connectionOpen, bool sqlite);

// The driver's own text of an error, or a plain Chinese one when it has none.
QString driverText(const QSqlError& error);

// What the operator is told; each ends with the driver's text on its own line.
QString busyMessage(const QString& driverText);
// A read whose connection broke and could not be opened again.
QString lostReadMessage(const QString& driverText);
// A write whose connection broke: it was rolled back with the connection, not repeated.
QString lostWriteMessage(const QString& driverText);

}  // namespace orbista
