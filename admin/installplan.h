#pragma once

#include "db/database.h"
#include "db/schema.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace orbista::admin {

// What `init` does to a database, statement by statement, in the order it runs them.
struct InstallPlan {
    // The tables the database lacks, each with its indexes.
    QStringList createdTables;
    QStringList createTables;
    // Added to tables that exist: on SQL Server the day expressions' computed columns and
    // their indexes (the hospital's own tables), on our SQLite file indexes added since it
    // was made.
    QStringList alterTables;
    // On SQL Server each client procedure dropped when present and created again.
    QStringList procedures;

    QStringList statements() const { return createTables + alterTables + procedures; }
};

// The plan for a database whose tables, columns and procedures are `catalog`.
InstallPlan installPlan(Dialect dialect, const schema::Catalog& catalog);

// Whether init may run `plan`: on SQL Server the tables are the hospital's, so nothing is
// added to one that exists unless the administrator says so (`yes`, or "y" read from `in`
// when asked on `out`); refused, it says on `err` that nothing changed.
bool consentToAlter(const InstallPlan& plan, Dialect dialect, bool yes, QTextStream& out,
                    QTextStream& err, QTextStream* in);

// What takes away what init added besides tables: the client's procedures, the day
// expressions' indexes and their computed columns. Tables are left: they hold data.
QStringList uninstallStatements(Dialect dialect);

// The statements as a script of that dialect: each ended by ";" (SQLite) or its own "GO"
// batch (SQL Server).
QString script(Dialect dialect, const QStringList& statements);

}  // namespace orbista::admin
