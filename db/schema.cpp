/*
 * Turns the table model into CREATE statements for SQLite and SQL Server. declaredType gives each
 * column's type text, and the per-dialect column helpers add what each server needs around it.
 * createTableStatement and createIndexStatements each build the statements for one table.
 * createStatements walks every table twice, so all tables come before any index, and ddlScript
 * joins the result with each dialect's terminator. With Creation::IfMissing every statement
 * becomes one that tolerates an existing object: "if not exists" on SQLite, and an object_id or
 * sys.indexes guard on SQL Server.
 */
#include "db/schema.h"

#include "db/dayindexes.h"

namespace orbista::schema {

namespace {

// For example, sized("varchar", 20) gives "varchar(20)".
QString sized(const char* type, int size) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(type)).arg(size);
}

// For example, scaled("decimal", 19, 4) gives "decimal(19,4)".
QString scaled(const char* type, int precision, int scale) {
    return QStringLiteral("%1(%2,%3)").arg(QLatin1String(type)).arg(precision).arg(scale);
}

// SQL Server gives a bare column the session's default nullability; say it outright.
QString sqlServerColumn(const ColumnDef& column) {
    // Identity keys skip the trailing " null", which SQL Server does not accept on a primary key
    // column.
    if (column.type == ColumnType::Identity) {
        return column.name + QStringLiteral(" int identity(1,1) primary key");
    }
    return column.name + u' ' + declaredType(column, Dialect::SqlServer) + QStringLiteral(" null");
}

QString sqliteColumn(const ColumnDef& column) {
    // No nullability clause on SQLite: the declared type alone.
    return column.name + u' ' + declaredType(column, Dialect::Sqlite);
}

}  // namespace

// Linear, case-insensitive scan; on duplicate names the first match wins; nullptr when absent. The
// pointer points into this table's columns.
const ColumnDef* TableDef::findColumn(QStringView column) const {
    for (const ColumnDef& def : columns) {
        if (column.compare(def.name, Qt::CaseInsensitive) == 0) {
            return &def;
        }
    }
    return nullptr;
}

// Same scan over tables(); the model is built once, so the pointer stays valid for the rest of the
// process.
const TableDef* findTable(QStringView name) {
    for (const TableDef& table : tables()) {
        if (name.compare(table.name, Qt::CaseInsensitive) == 0) {
            return &table;
        }
    }
    return nullptr;
}

// On SQLite the declared names pick the affinities: "char" gives text (codes such as "01"
// keep their zero), "int" gives integer, money/decimal/numeric give numeric (amounts are
// stored as numbers), and "datetime" keeps the "yyyy-mm-dd hh:nn:ss" text as it is.
QString declaredType(const ColumnDef& column, Dialect dialect) {
    switch (column.type) {
        case ColumnType::Varchar:
            return sized("varchar", column.size);
        case ColumnType::Char:
            return sized("char", column.size);
        case ColumnType::Int:
            return QStringLiteral("int");
        case ColumnType::SmallInt:
            return QStringLiteral("smallint");
        case ColumnType::Bit:
            return QStringLiteral("bit");
        case ColumnType::Money:
            return QStringLiteral("money");
        case ColumnType::Decimal:
            // Size is the precision here; the decimal() helper's 19 and 4 give "decimal(19,4)".
            return scaled("decimal", column.size, column.scale);
        case ColumnType::Numeric:
            return scaled("numeric", column.size, column.scale);
        case ColumnType::DateTime:
            return QStringLiteral("datetime");
        case ColumnType::Identity:
            // Only Identity depends on the dialect; every other type has the same text on both
            // servers.
            return dialect == Dialect::Sqlite ? QStringLiteral("integer primary key autoincrement")
                                              : QStringLiteral("int identity(1,1) primary key");
    }
    // Reached only for a value outside the enumeration; it yields an empty type text.
    return {};
}

QString indexName(const TableDef& table, const QStringList& columns) {
    // For example, mz_xy_hj with {"fy_flag", "depa", "fydate"} gives
    // "ix_mz_xy_hj_fy_flag_depa_fydate".
    return QStringLiteral("ix_") + table.name + u'_' + columns.join(u'_');
}

QString createTableStatement(const TableDef& table, Dialect dialect, Creation creation) {
    QStringList columns;
    for (const ColumnDef& column : table.columns) {
        columns.append(dialect == Dialect::Sqlite ? sqliteColumn(column) : sqlServerColumn(column));
    }
    // Each column sits on its own line, indented four spaces, and the closing parenthesis gets a
    // line of its own.
    const QString body = QStringLiteral(" (\n    ") + columns.join(QStringLiteral(",\n    ")) +
                         QStringLiteral("\n)");
    if (dialect == Dialect::Sqlite) {
        const QString head = creation == Creation::IfMissing
                                 ? QStringLiteral("create table if not exists ")
                                 : QStringLiteral("create table ");
        return head + table.name + body;
    }
    // The guard and the create form a single statement; type N'U' restricts object_id to user
    // tables.
    const QString guard =
        creation == Creation::IfMissing
            ? QStringLiteral("if object_id(N'%1', N'U') is null\n").arg(table.name)
            : QString();
    return guard + QStringLiteral("create table ") + table.name + body;
}

QStringList createIndexStatements(const TableDef& table, Dialect dialect, Creation creation) {
    // The day expressions the held statements compare, derived from the statements.
    QStringList statements = dayIndexStatements(dialect, creation, table.name);
    // Read once, before the loop; SQL Server never uses it.
    const QList<LikeColumn> typedPrefixes =
        dialect == Dialect::Sqlite ? heldLikeColumns() : QList<LikeColumn>{};
    for (const QStringList& columns : table.indexes) {
        const QString name = indexName(table, columns);
        const QString target =
            table.name + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
        if (dialect == Dialect::Sqlite) {
            const QString head = creation == Creation::IfMissing
                                     ? QStringLiteral("create index if not exists ")
                                     : QStringLiteral("create index ");
            statements.append(head + name + QStringLiteral(" on ") + target);
            // A column looked up by itself that a screen also searches by typed prefix: its
            // twin in LIKE's own collation.
            const LikeColumn prefix{table.name, columns.value(0)};
            // Only single-column indexes get the twin; value(0) yields an empty name on an empty
            // column list instead of failing.
            if (columns.size() == 1 && typedPrefixes.contains(prefix)) {
                statements.append(head + sqlitePrefixIndexName(prefix) + QStringLiteral(" on ") +
                                  table.name + u' ' + u'(' + columns.first() +
                                  QStringLiteral(" collate nocase)"));
            }
            continue;
        }
        // The guard checks the index name within this table's object_id, so an index of the same
        // name on another table does not suppress this one.
        const QString guard =
            creation == Creation::IfMissing
                ? QStringLiteral(
                      "if not exists (select 1 from sys.indexes where name = N'%1' "
                      "and object_id = object_id(N'%2'))\n")
                      .arg(name, table.name)
                : QString();
        statements.append(guard + QStringLiteral("create index ") + name + QStringLiteral(" on ") +
                          target);
    }
    return statements;
}

// Two passes, so every table is created before any index refers to it.
QStringList createStatements(Dialect dialect, Creation creation) {
    QStringList statements;
    for (const TableDef& table : tables()) {
        statements.append(createTableStatement(table, dialect, creation));
    }
    for (const TableDef& table : tables()) {
        statements.append(createIndexStatements(table, dialect, creation));
    }
    return statements;
}

QString ddlScript(Dialect dialect) {
    const bool sqlite = dialect == Dialect::Sqlite;
    QString script = sqlite
                         ? QStringLiteral("-- orbista-finance tables and indexes, SQLite\n\n")
                         : QStringLiteral("-- orbista-finance tables and indexes, SQL Server\n\n");
    // GO is the batch separator read by SQL Server tools, so each guarded statement runs as a
    // batch of its own.
    const QString terminator = sqlite ? QStringLiteral(";\n\n") : QStringLiteral("\nGO\n\n");
    // Uses the default Creation::Always, so the script carries no existence guards.
    for (const QString& statement : createStatements(dialect)) {
        script += statement + terminator;
    }
    return script;
}

}  // namespace orbista::schema
