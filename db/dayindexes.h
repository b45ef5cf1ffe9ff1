#pragma once

#include "db/database.h"
#include "db/schema.h"

#include <QList>
#include <QString>
#include <QStringList>

// The screens compare days as text: convert(varchar(10),fydate,20) >= :a1. No index on the
// column serves that, so each such expression gets an index of its own, derived from the
// statements themselves: on SQLite an index on the adapted expression (substr(fydate,1,10)),
// on SQL Server a persisted computed column defined with the very same text and an index on
// it (styles 20 and 120 are deterministic, and the optimizer matches the statement's
// expression to the column).
namespace orbista::schema {

struct DayExpression {
    QString table;   // as the model names it
    QString column;  // as the model names it
    QString type;    // "varchar(10)", "char(19)"
    int style = 20;  // 20 or 120

    // "convert(varchar(10),fydate,20)", the text the statements hold (without alias).
    QString text() const;
    // Characters of "yyyy-mm-dd hh:nn:ss" kept: what the SQLite index covers.
    int width() const;
    // The computed column on SQL Server: "fydate_varchar10_20".
    QString computedColumn() const;
    friend bool operator==(const DayExpression&, const DayExpression&) = default;
};

// Every day expression that `sql` compares with something (=, <, <=, >, >=, <>, between),
// resolved to its table through the statement's table names and aliases. Expressions on
// tables outside the model (temporary tables) are left out.
QList<DayExpression> comparedDayExpressions(const QString& sql);

// The expressions of every registered query unit's statements and every registered stored
// procedure's T-SQL, each once, in the order first met.
QList<DayExpression> heldDayExpressions();

// The SQLite index name of an expression: "ix_mz_cost_fydate_day10".
QString sqliteDayIndexName(const DayExpression& e);
// The SQL Server index name: "ix_mz_cost_fydate_varchar10_20".
QString sqlServerDayIndexName(const DayExpression& e);

// The statements that index the held day expressions of `table` (all tables when empty).
// SQLite: one expression index per (column, width), since the adapter writes every form as
// substr(column,1,width). SQL Server: per expression text, the computed column and then its
// index, each its own batch; IfMissing guards each by the catalog.
QStringList dayIndexStatements(Dialect dialect, Creation creation, const QString& table = {});

// What `db` lacks of those indexes, one line each: "missing day index N on T (expression)".
// Tables the catalog lacks are left out: their gap is the table itself.
QStringList missingDayIndexes(Database& db, const Catalog& catalog);

// A column some statement matches with a bound LIKE pattern (`code like :a1 escape '\'`): a
// typed prefix. SQLite's LIKE ignores case, so only an index of the same collation serves it;
// SQL Server's LIKE is served by the plain index.
struct LikeColumn {
    QString table;   // as the model names it
    QString column;  // as the model names it
    friend bool operator==(const LikeColumn&, const LikeColumn&) = default;
};

// The columns `sql` compares with a bound LIKE pattern, resolved as day expressions are; a
// table the statement also narrows by a day expression is left out (the day's index reads it).
QList<LikeColumn> likeComparedColumns(const QString& sql);
// Those of every registered query unit's statements and stored procedure's T-SQL, each once.
QList<LikeColumn> heldLikeColumns();
// The SQLite index that serves a typed prefix on a column the model indexes by itself:
// "ix_zy_cost_code_nocase".
QString sqlitePrefixIndexName(const LikeColumn& c);

// Makes the day texts bound against a day expression compare as the expression's own type
// on SQL Server: "convert(varchar(10),fydate,20)>=:a1" becomes
// "convert(varchar(10),fydate,20)>=convert(varchar(10),:a1)". The ODBC driver binds every
// text as nvarchar, and nvarchar against a varchar column converts the column, which can
// cost the index seek.
QString typedDayParameters(const QString& sql);

}  // namespace orbista::schema
