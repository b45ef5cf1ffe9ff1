#pragma once

// Values for the parameters of the statements and procedures the client holds, so each can be
// timed for one month without the screen that fills them in: a day bound compared with a day
// expression gets the month's first or last day (or the whole day's time for the exact-time
// forms), a pattern matches everything, anything else an empty text.

#include "db/database.h"
#include "db/statement.h"

#include <QDate>
#include <QString>

namespace orbista::bench {

// Whether the text only reads (select, or with ... select): the benchmark never writes.
bool onlyReads(const QString& sql);

// The statement with every ":name" of `sql` bound for the month.
Statement forMonth(const QString& sql, const QDate& first, const QDate& last);

// A call of the procedure that `tsql` ("CREATE PROCEDURE name @p type, ... AS") creates, its
// period parameters set to the month (day or time texts after their declared width), outputs
// declared, other texts empty and numbers zero.
ProcedureCall procedureForMonth(const QString& tsql, const QDate& first, const QDate& last);

}  // namespace orbista::bench
