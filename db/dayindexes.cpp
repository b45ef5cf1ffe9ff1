/*
 * Finds, in the T-SQL the client sends, the comparisons that filter a column by day (convert to
 * char or varchar(n) with style 20 or 120) and the columns matched with LIKE against a parameter,
 * and ties each one to a model table through the table names and aliases of the same text.
 * heldDayExpressions and heldLikeColumns collect these over every registered statement and
 * procedure body. From the day expressions it builds the index statements for either dialect and
 * lists the indexes a database lacks. typedDayParameters rewrites a compared parameter so that it
 * is converted the same way as its column.
 */
#include "db/dayindexes.h"

#include "db/queryunit.h"
#include "db/storedprocedures.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace orbista::schema {

namespace {

// convert(varchar(10), [alias.]column, 20): type, width, alias, column, style.
const QRegularExpression& convertPattern() {
    // Captures, in order: 1 char or varchar, 2 the width, 3 the optional alias (brackets allowed),
    // 4 the column, 5 the style number.
    static const QRegularExpression pattern(
        QStringLiteral(
            "\\bconvert\\s*\\(\\s*((?:var)?char)\\s*\\(\\s*(\\d+)\\s*\\)\\s*,\\s*"
            "(?:\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*\\.\\s*)?\\[?([A-Za-z_][A-Za-z0-9_]*)"
            "\\]?\\s*,\\s*(\\d+)\\s*\\)"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& comparisonAfter() {
    // Matches when the text right after a convert starts with a comparison or with between.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(?:[<>]=?|=|<>|!=|between\\b)"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

const QRegularExpression& comparisonBefore() {
    // Matches when the text before a convert ends with a comparison or with "and", which covers
    // the upper bound of a between.
    static const QRegularExpression pattern(QStringLiteral("(?:[<>]=?|=|<>|!=|\\band)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

bool isKeyword(const QString& word) {
    // Words that can follow a table name without being its alias; the match ignores case.
    static const QSet<QString> words = {
        QStringLiteral("where"),  QStringLiteral("on"),     QStringLiteral("inner"),
        QStringLiteral("left"),   QStringLiteral("right"),  QStringLiteral("full"),
        QStringLiteral("outer"),  QStringLiteral("cross"),  QStringLiteral("join"),
        QStringLiteral("group"),  QStringLiteral("order"),  QStringLiteral("having"),
        QStringLiteral("union"),  QStringLiteral("with"),   QStringLiteral("set"),
        QStringLiteral("and"),    QStringLiteral("or"),     QStringLiteral("select"),
        QStringLiteral("from"),   QStringLiteral("values"), QStringLiteral("into"),
        QStringLiteral("as"),     QStringLiteral("end"),    QStringLiteral("begin"),
        QStringLiteral("if"),     QStringLiteral("else"),   QStringLiteral("declare"),
        QStringLiteral("insert"), QStringLiteral("update"), QStringLiteral("delete"),
        QStringLiteral("exec"),   QStringLiteral("return"), QStringLiteral("go"),
        QStringLiteral("limit"),  QStringLiteral("option"), QStringLiteral("for"),
    };
    return words.contains(word.toLower());
}

struct TableRef {
    qsizetype position;
    const TableDef* table;
    QString alias;  // lower case; empty when none
};

// Each model table the text names (not as a column qualifier), with the alias after it.
QList<TableRef> tableRefs(const QString& sql) {
    // An identifier that is not after '.', a word character, '@' or '#' (a column after its
    // qualifier, a variable, a temp table) and not before '.', a word character or '(' (a
    // qualifier or a function name).
    static const QRegularExpression word(
        QStringLiteral("(?<![.\\w@#])[A-Za-z_][A-Za-z0-9_]*(?![\\w.(])"));
    // Anchored at the end of the table name by \G and AnchorAtOffsetMatchOption, so only the word
    // right after it, with an optional "as", is taken. For "from orders o where" the alias is "o";
    // in "from orders where" the word "where" is a keyword, so the alias is empty.
    static const QRegularExpression aliasAfter(
        QStringLiteral("\\G\\s+(?:as\\s+)?([A-Za-z_][A-Za-z0-9_]*)(?![\\w.(])"),
        QRegularExpression::CaseInsensitiveOption);
    QList<TableRef> refs;
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        // Only names that findTable knows are kept; any other identifier is skipped.
        const TableDef* table = findTable(match.capturedView());
        if (!table) {
            continue;
        }
        QString alias = aliasAfter
                            .match(sql, match.capturedEnd(), QRegularExpression::NormalMatch,
                                   QRegularExpression::AnchorAtOffsetMatchOption)
                            .captured(1)
                            .toLower();
        if (isKeyword(alias)) {
            alias.clear();
        }
        refs.append({match.capturedStart(), table, alias});
    }
    return refs;
}

// The table a column of the expression at `position` belongs to: the alias's table, or the
// nearest table named before it that has the column (the FROM of its own statement), else
// the first after it.
const TableDef* resolve(const QList<TableRef>& refs, const QString& alias, const QString& column,
                        qsizetype position) {
    // With an alias, the first reference whose alias or table name equals it decides the result;
    // if that table lacks the column, no other table is tried.
    if (!alias.isEmpty()) {
        for (const TableRef& ref : refs) {
            if (ref.alias == alias.toLower() ||
                alias.compare(ref.table->name, Qt::CaseInsensitive) == 0) {
                return ref.table->findColumn(column) ? ref.table : nullptr;
            }
        }
        return nullptr;
    }
    const TableDef* before = nullptr;
    const TableDef* after = nullptr;
    // The references are in text order, so "before" ends as the last table ahead of the
    // expression. For orders at 5, items at 40 and the column at 60 in both, the result is items.
    for (const TableRef& ref : refs) {
        if (!ref.table->findColumn(column)) {
            continue;
        }
        if (ref.position < position) {
            before = ref.table;
        } else if (!after) {
            after = ref.table;
        }
    }
    return before ? before : after;
}

template <typename T>
void appendOnce(QList<T>& all, const T& e) {
    // A linear search that needs T to have operator==. The first-seen order is kept.
    if (!all.contains(e)) {
        all.append(e);
    }
}

QString guardedIfMissing(Creation creation, const QString& condition, const QString& statement) {
    // Puts the T-SQL IF condition on the line before the statement, so the statement runs only
    // when the condition holds.
    return creation == Creation::IfMissing ? condition + u'\n' + statement : statement;
}

// Indexed computed columns are used, and can be created, only under these settings; a
// session of another driver may start with some of them off.
const QString& indexSettings() {
    static const QString settings = QStringLiteral(
        "SET ANSI_NULLS ON;\nSET ANSI_PADDING ON;\nSET ANSI_WARNINGS ON;\nSET ARITHABORT ON;\n"
        "SET CONCAT_NULL_YIELDS_NULL ON;\nSET QUOTED_IDENTIFIER ON;\nSET NUMERIC_ROUNDABORT "
        "OFF;\n");
    return settings;
}

}  // namespace

QString DayExpression::text() const {
    // Type "varchar(10)", column "placed" and style 20 give "convert(varchar(10),placed,20)".
    return QStringLiteral("convert(%1,%2,%3)").arg(type, column).arg(style);
}

int DayExpression::width() const {
    // The first run of digits in the type, so "varchar(10)" gives 10; a type with no digits gives
    // 0.
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    return digits.match(type).captured().toInt();
}

QString DayExpression::computedColumn() const {
    QString kind = type;
    // "placed", "varchar(10)" and style 120 give "placed_varchar10_120".
    kind.remove(u'(').remove(u')');
    return QStringLiteral("%1_%2_%3").arg(column, kind).arg(style);
}

QList<DayExpression> comparedDayExpressions(const QString& sql) {
    QList<DayExpression> found;
    const QList<TableRef> refs = tableRefs(sql);
    for (auto it = convertPattern().globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        // Only styles 20 and 120 are kept here; any other convert is skipped.
        const int style = match.captured(5).toInt();
        if (style != 20 && style != 120) {
            continue;
        }
        // A convert that is only selected, not compared, gets no index.
        const bool compared = comparisonAfter().match(sql.mid(match.capturedEnd())).hasMatch() ||
                              comparisonBefore().match(sql.left(match.capturedStart())).hasMatch();
        if (!compared) {
            continue;
        }
        const TableDef* table =
            resolve(refs, match.captured(3), match.captured(4), match.capturedStart());
        if (!table) {
            continue;
        }
        DayExpression e;
        e.table = table->name;
        // The column name takes the table's own spelling, and the type is lower-cased and rebuilt
        // without spaces. So "VARCHAR ( 10 )" and "varchar(10)" become the same entry.
        e.column = table->findColumn(match.captured(4))->name;
        e.type = QStringLiteral("%1(%2)").arg(match.captured(1).toLower(), match.captured(2));
        e.style = style;
        appendOnce(found, e);
    }
    return found;
}

namespace {

// What `find` yields for every registered statement and procedure body, each once.
template <typename T>
QList<T> heldEverywhere(QList<T> (*find)(const QString&)) {
    // Results are merged with appendOnce, so an expression that several statements use appears
    // once, in the order it was first met.
    QList<T> all;
    const auto take = [&all, find](const QString& sql) {
        for (const T& e : find(sql)) {
            appendOnce(all, e);
        }
    };
    for (const QueryUnit& unit : queryUnits()) {
        // A unit with an empty statements callback adds nothing.
        if (unit.statements) {
            for (const QString& sql : unit.statements()) {
                take(sql);
            }
        }
    }
    for (const StoredProcedure& procedure : storedProcedures()) {
        take(procedure.tsql);
    }
    return all;
}

}  // namespace

QList<DayExpression> heldDayExpressions() {
    return heldEverywhere(&comparedDayExpressions);
}

QList<LikeColumn> likeComparedColumns(const QString& sql) {
    // [alias.]column like :parameter (or @parameter in a procedure body)
    static const QRegularExpression pattern(
        QStringLiteral("(?<![\\w.])(?:\\[?([A-Za-z_][A-Za-z0-9_]*)\\]?\\s*\\.\\s*)?\\[?"
                       "([A-Za-z_][A-Za-z0-9_]*)\\]?\\s+like\\s+[:@][A-Za-z_]"),
        QRegularExpression::CaseInsensitiveOption);
    QList<LikeColumn> found;
    const QList<TableRef> refs = tableRefs(sql);
    // The day expressions of the same statement decide which tables are left out below.
    const QList<DayExpression> days = comparedDayExpressions(sql);
    // A table the statement also narrows by a day range is read through the day's index.
    const auto narrowedByDays = [&days](const TableDef* table) {
        // Matched by table name alone: any day filter on the table in this statement, on any
        // column, drops its LIKE columns.
        return std::any_of(days.begin(), days.end(),
                           [table](const DayExpression& e) { return e.table == table->name; });
    };
    // Matches "[alias.]column like" followed by ':' or '@' and a name; a LIKE against a literal is
    // not matched.
    for (auto it = pattern.globalMatch(sql); it.hasNext();) {
        const auto match = it.next();
        const TableDef* table =
            resolve(refs, match.captured(1), match.captured(2), match.capturedStart());
        if (table && !narrowedByDays(table)) {
            appendOnce(found, LikeColumn{table->name, table->findColumn(match.captured(2))->name});
        }
    }
    return found;
}

QList<LikeColumn> heldLikeColumns() {
    return heldEverywhere(&likeComparedColumns);
}

QString sqlitePrefixIndexName(const LikeColumn& c) {
    return QStringLiteral("ix_%1_%2_nocase").arg(c.table, c.column);
}

QString sqliteDayIndexName(const DayExpression& e) {
    // For "orders", "placed" and width 10 the name is "ix_orders_placed_day10". The style is not
    // part of the name, so styles 20 and 120 of the same width share one index.
    return QStringLiteral("ix_%1_%2_day%3").arg(e.table, e.column).arg(e.width());
}

QString sqlServerDayIndexName(const DayExpression& e) {
    return QStringLiteral("ix_%1_%2").arg(e.table, e.computedColumn());
}

QStringList dayIndexStatements(Dialect dialect, Creation creation, const QString& table) {
    QStringList statements;
    QSet<QString> names;
    for (const DayExpression& e : heldDayExpressions()) {
        // An empty table means every table; the comparison ignores case.
        if (!table.isEmpty() && table.compare(e.table, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (dialect == Dialect::Sqlite) {
            const QString name = sqliteDayIndexName(e);
            if (names.contains(name)) {
                continue;  // char(10) and varchar(10) both read substr(col,1,10) here
            }
            names.insert(name);
            // An expression index on substr(column,1,width), which is the form the SQLite
            // adaptation of the convert is expected to read.
            statements.append(QStringLiteral("create index %1%2 on %3 (substr(%4,1,%5))")
                                  .arg(creation == Creation::IfMissing
                                           ? QStringLiteral("if not exists ")
                                           : QString(),
                                       name, e.table, e.column)
                                  .arg(e.width()));
            continue;
        }
        const QString column = e.computedColumn();
        const QString index = sqlServerDayIndexName(e);
        // First statement: add the persisted computed column, guarded by col_length being null
        // when IfMissing.
        statements.append(guardedIfMissing(
            creation, QStringLiteral("if col_length(N'%1', N'%2') is null").arg(e.table, column),
            QStringLiteral("alter table %1 add %2 as %3 persisted")
                .arg(e.table, column, e.text())));
        // Second statement: the settings are sent in front of the create index, in the same batch,
        // because the index needs them. The guard looks the index up by its name on its own table.
        statements.append(
            indexSettings() +
            guardedIfMissing(
                creation,
                QStringLiteral("if not exists (select 1 from sys.indexes where name = "
                               "N'%1' and object_id = object_id(N'%2'))")
                    .arg(index, e.table),
                QStringLiteral("create index %1 on %2 (%3)").arg(index, e.table, column)));
    }
    return statements;
}

QStringList missingDayIndexes(Database& db, const Catalog& catalog) {
    QSet<QString> present;
    const bool sqlite = db.dialect() == Dialect::Sqlite;
    // The index names of the whole database, compared lower-cased.
    auto rows = db.query(sqlite ? QStringLiteral("select name from sqlite_master where type = "
                                                 "'index'")
                                : QStringLiteral("select name from sys.indexes where name is "
                                                 "not null"));
    for (rows->first(); !rows->eof(); rows->next()) {
        present.insert(rows->text(u"name").toLower());
    }
    QStringList missing;
    for (const DayExpression& e : heldDayExpressions()) {
        // Expressions on a table the catalog lacks are skipped; the catalog's keys are lower-case
        // table names.
        if (!catalog.columnsByTable.contains(e.table.toLower())) {
            continue;
        }
        const QString name = sqlite ? sqliteDayIndexName(e) : sqlServerDayIndexName(e);
        const QString line =
            QStringLiteral("missing day index %1 on %2 (%3)")
                .arg(name, e.table,
                     sqlite ? QStringLiteral("substr(%1,1,%2)").arg(e.column).arg(e.width())
                            : e.text());
        // Two expressions can share a SQLite name and text (char and varchar of one width), so a
        // line is listed once.
        if (!present.contains(name.toLower()) && !missing.contains(line)) {
            missing.append(line);
        }
    }
    return missing;
}

QString typedDayParameters(const QString& sql) {
    // Group 1 is the convert with its operator, group 2 is the type, and group 3 is the parameter.
    // The column part may not contain a comma or parentheses, and between is not matched.
    static const QRegularExpression compared(
        QStringLiteral("(\\bconvert\\s*\\(\\s*((?:var)?char\\s*\\(\\s*\\d+\\s*\\))\\s*,[^,()]+,"
                       "\\s*(?:20|120)\\s*\\)\\s*(?:[<>]=?|=|<>)\\s*)(:[A-Za-z_][A-Za-z0-9_]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString typed = sql;
    // "convert(varchar(10), o.placed, 120) >= :from" becomes "convert(varchar(10), o.placed, 120)
    // >= convert(varchar(10),:from)"; the parameter's convert has no style.
    typed.replace(compared, QStringLiteral("\\1convert(\\2,\\3)"));
    return typed;
}

}  // namespace orbista::schema
