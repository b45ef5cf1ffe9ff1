#pragma once

class QSqlQuery;

namespace orbista {

// Runs a prepared ODBC statement. While long work is followed (workprogress.h), the server
// works on a helper thread and this thread keeps asking the tick, so the long-work window
// paints and its stop is heard; a stop is sent to the server with SQLCancel and the
// statement fails as cancelled. Otherwise it simply runs here.
bool execOdbc(QSqlQuery& query);

// A statement is at the server on the helper thread: the connection takes nothing else.
bool odbcStatementRunning();

}  // namespace orbista
