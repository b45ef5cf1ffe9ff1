#pragma once

#include "db/database.h"

#include <QString>

#include <memory>

namespace orbista {

// Runs the T-SQL text of a stored procedure ("CREATE PROCEDURE name @p type ... AS BEGIN ...
// END") on a SQLite connection, so the embedded side computes with the very text SQL Server
// holds. The body is taken statement by statement (each ends with ";"):
//   SET NOCOUNT ...                        nothing to do
//   DECLARE @a type, @b type               variables, NULL until set
//   SET @a = expression                    the expression's value
//   SELECT @a = expr, @b = expr FROM ...   the values of the last row, if any
//   RETURN ...                             the end of the body
//   any other statement                    run; the rows of the first one that returns rows
//                                          are the procedure's result
// Parameters and variables are bound by name wherever a statement names them, and every
// statement goes through the T-SQL adapter. Parameters missing from the call take their
// declared defaults. OUTPUT parameters get their variables' values at the end; money and
// decimal ones as exact text. Throws DbError for a text it cannot read.
std::unique_ptr<ResultSet> runTsqlProcedure(Database& db, ProcedureCall& call, const QString& tsql);

// The embedded body that runs `tsql` as above.
EmbeddedProcedure tsqlProcedureBody(const QString& tsql);

// The text with every variable "@name" written as the placeholder ":name", string literals
// and comments left alone: a procedure's statement as the client binds it.
QString tsqlPlaceholders(const QString& tsql);

}  // namespace orbista
