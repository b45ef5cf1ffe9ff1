#pragma once

#include "db/database.h"

#include <QList>
#include <QString>

namespace orbista {

// A stored procedure the client calls, shipped twice: the T-SQL body that administrators
// create on SQL Server, and the embedded body that runs the same computation on SQLite.
// Both return the same columns for the same data.
struct StoredProcedure {
    QString name;
    QString tsql;  // one batch: "CREATE PROCEDURE name ... AS BEGIN ... END"
    EmbeddedProcedure embedded;
    ResultForm form = {};  // what the client makes of the rows, if anything
};

// The procedure whose embedded body runs its T-SQL text (tsqlprocedure.h): one text that
// both sides run.
StoredProcedure sharedProcedure(const QString& name, const QString& tsql, ResultForm form = {});

// Registers both bodies (the embedded one with Database::registerProcedure) and the form of
// the rows. Idempotent.
void registerStoredProcedure(StoredProcedure procedure);
QList<StoredProcedure> storedProcedures();
// The procedure called `name` among `shipped`; an empty one (no name, no bodies) when none is.
StoredProcedure procedureNamed(const QList<StoredProcedure>& shipped, const QString& name);

// Every shipped procedure's T-SQL, batches separated by "GO" lines, each dropped first.
QString storedProceduresScript();

}  // namespace orbista
