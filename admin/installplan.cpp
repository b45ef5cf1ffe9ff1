/*
 * Builds the SQL statements that set up and take down the client's database objects, working from
 * the schema's table list and the live catalog. installPlan puts each schema table in one of two
 * places: if the catalog lacks it, it goes to the create statements; if the catalog has it, its
 * added indexes go to the alter statements. On SQL Server it then adds a drop-and-recreate pair
 * for each stored procedure. consentToAlter decides whether the alter part may run, and script
 * joins any statement list into one text with the dialect's terminator.
 */
#include "admin/installplan.h"

#include "db/dayindexes.h"
#include "db/storedprocedures.h"

namespace orbista::admin {

InstallPlan installPlan(Dialect dialect, const schema::Catalog& catalog) {
    InstallPlan plan;
    for (const schema::TableDef& table : schema::tables()) {
        // The name is lowercased before lookup, so catalog keys must be lowercase. A table counts
        // as present if it has any entry in columnsByTable.
        if (catalog.columnsByTable.contains(table.name.toLower())) {
            // Our own SQLite file also gets indexes added since it was made; a hospital's
            // server tables are the DBA's to index, except the day expressions no index of
            // theirs can serve.
            plan.alterTables +=
                dialect == Dialect::Sqlite
                    ? schema::createIndexStatements(table, dialect, schema::Creation::IfMissing)
                    : schema::dayIndexStatements(dialect, schema::Creation::IfMissing, table.name);
            continue;
        }
        // Only the name is kept here, apart from the SQL that goes into createTables.
        plan.createdTables.append(table.name);
        plan.createTables.append(
            schema::createTableStatement(table, dialect, schema::Creation::IfMissing));
        plan.createTables +=
            schema::createIndexStatements(table, dialect, schema::Creation::IfMissing);
        if (dialect == Dialect::SqlServer) {
            // A new table gets its day expressions' columns and indexes at once, not on the
            // next run.
            plan.createTables +=
                schema::dayIndexStatements(dialect, schema::Creation::IfMissing, table.name);
        }
    }
    if (dialect == Dialect::SqlServer) {
        for (const StoredProcedure& p : storedProcedures()) {
            // The guarded drop does nothing on a first install and clears an existing procedure,
            // so the create that follows cannot fail on a duplicate name; %1 fills both places
            // with the same name.
            plan.procedures.append(
                QStringLiteral("IF OBJECT_ID(N'%1', N'P') IS NOT NULL DROP PROCEDURE %1")
                    .arg(p.name));
            plan.procedures.append(p.tsql);
        }
    }
    return plan;
}

QStringList uninstallStatements(Dialect dialect) {
    QStringList statements;
    // Procedures are dropped first, and only on SQL Server.
    if (dialect == Dialect::SqlServer) {
        for (const StoredProcedure& p : storedProcedures()) {
            statements.append(
                QStringLiteral("IF OBJECT_ID(N'%1', N'P') IS NOT NULL DROP PROCEDURE %1")
                    .arg(p.name));
        }
    }
    // On SQLite several day expressions can share one index name, so each name is dropped once.
    // The SQL Server branch emits a pair for every expression.
    QSet<QString> dropped;
    for (const schema::DayExpression& e : schema::heldDayExpressions()) {
        if (dialect == Dialect::Sqlite) {
            const QString index = schema::sqliteDayIndexName(e);
            if (!dropped.contains(index)) {
                dropped.insert(index);
                statements.append(QStringLiteral("drop index if exists %1").arg(index));
            }
            continue;
        }
        const QString index = schema::sqlServerDayIndexName(e);
        const QString column = e.computedColumn();
        // The index is dropped before its column because SQL Server refuses to drop a column an
        // index still uses.
        statements.append(QStringLiteral("if exists (select 1 from sys.indexes where name = "
                                         "N'%1' and object_id = object_id(N'%2'))\n"
                                         "drop index %1 on %2")
                              .arg(index, e.table));
        statements.append(QStringLiteral("if col_length(N'%1', N'%2') is not null\n"
                                         "alter table %1 drop column %2")
                              .arg(e.table, column));
    }
    return statements;
}

QString script(Dialect dialect, const QStringList& statements) {
    // For example, {"a","b"} gives "a;\n\nb;\n\n" on SQLite and "a\nGO\n\nb\nGO\n\n" on SQL
    // Server; an empty list gives an empty string.
    const QString terminator =
        dialect == Dialect::Sqlite ? QStringLiteral(";\n\n") : QStringLiteral("\nGO\n\n");
    QString text;
    for (const QString& statement : statements) {
        text += statement + terminator;
    }
    return text;
}

// On SQL Server the tables are the hospital's: nothing is added to one that exists unless the
// administrator says so, on the command line or when asked.
bool consentToAlter(const InstallPlan& plan, Dialect dialect, bool yes, QTextStream& out,
                    QTextStream& err, QTextStream* in) {
    // No question is asked when the dialect is not SQL Server, when nothing would be altered, or
    // when `yes` was given.
    if (dialect != Dialect::SqlServer || plan.alterTables.isEmpty() || yes) {
        return true;
    }
    out << plan.alterTables.size()
        << " statements add computed columns and indexes to tables that exist "
           "(orbista-admin init --dry-run prints them).\nAlter the existing tables? [y/N] ";
    out.flush();
    // A null `in` gives an empty answer, read as no. The answer is trimmed and lowercased, so "
    // Yes " is accepted.
    const QString answer = in ? in->readLine().trimmed().toLower() : QString();
    if (answer == u"y" || answer == u"yes") {
        return true;
    }
    err << "nothing changed; orbista-admin init --yes alters them without asking\n";
    return false;
}

}  // namespace orbista::admin
