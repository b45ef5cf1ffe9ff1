// Every table and column a shipped T-SQL text names (the screens' held statements, the stored
// procedures' bodies, the day-index script) exists in the schema the client creates and
// checks; and no indexed text column is compared with a number, which makes SQL Server convert
// the column on every row instead of seeking its index.
#include "admin/clientprocedures.h"
#include "app/screens.h"
#include "db/dayindexes.h"
#include "db/queryunit.h"
#include "db/schema.h"
#include "db/storedprocedures.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orbista;

namespace {

// Words of T-SQL (and of the few SQLite forms the texts hold) that are never names.
const QSet<QString>& sqlWords() {
    // Built on the first call and reused by every later check.
    static const QSet<QString> words = [] {
        QSet<QString> all;
        const char* const list[] = {"select",
                                    "from",
                                    "where",
                                    "and",
                                    "or",
                                    "not",
                                    "in",
                                    "is",
                                    "null",
                                    "like",
                                    "escape",
                                    "between",
                                    "exists",
                                    "as",
                                    "on",
                                    "join",
                                    "inner",
                                    "left",
                                    "right",
                                    "full",
                                    "outer",
                                    "cross",
                                    "group",
                                    "by",
                                    "order",
                                    "having",
                                    "union",
                                    "all",
                                    "distinct",
                                    "top",
                                    "case",
                                    "when",
                                    "then",
                                    "else",
                                    "end",
                                    "asc",
                                    "desc",
                                    "insert",
                                    "into",
                                    "values",
                                    "update",
                                    "set",
                                    "delete",
                                    "create",
                                    "alter",
                                    "drop",
                                    "table",
                                    "index",
                                    "procedure",
                                    "proc",
                                    "declare",
                                    "begin",
                                    "if",
                                    "while",
                                    "return",
                                    "exec",
                                    "execute",
                                    "output",
                                    "nocount",
                                    "go",
                                    "with",
                                    "persisted",
                                    "add",
                                    "column",
                                    "primary",
                                    "key",
                                    "identity",
                                    "default",
                                    "varchar",
                                    "nvarchar",
                                    "char",
                                    "nchar",
                                    "int",
                                    "smallint",
                                    "tinyint",
                                    "bigint",
                                    "bit",
                                    "money",
                                    "decimal",
                                    "numeric",
                                    "datetime",
                                    "float",
                                    "real",
                                    "text",
                                    "cursor",
                                    "for",
                                    "open",
                                    "fetch",
                                    "next",
                                    "close",
                                    "deallocate",
                                    "off",
                                    "ansi_nulls",
                                    "ansi_padding",
                                    "ansi_warnings",
                                    "arithabort",
                                    "concat_null_yields_null",
                                    "quoted_identifier",
                                    "numeric_roundabort",
                                    "object_id",
                                    "col_length",
                                    "sys",
                                    "indexes",
                                    "name",
                                    "truncate",
                                    "over",
                                    "partition",
                                    "row_number",
                                    "rows",
                                    "only",
                                    "offset",
                                    "percent",
                                    "tran",
                                    "transaction",
                                    "commit",
                                    "rollback",
                                    "print",
                                    "raiserror",
                                    "try",
                                    "catch",
                                    "unique",
                                    "clustered",
                                    "nonclustered",
                                    "collate",
                                    "count",
                                    "sum",
                                    "min",
                                    "max",
                                    "avg",
                                    "convert",
                                    "cast",
                                    "isnull",
                                    "coalesce",
                                    "substring",
                                    "left",
                                    "right",
                                    "len",
                                    "ltrim",
                                    "rtrim",
                                    "upper",
                                    "lower",
                                    "replace",
                                    "round",
                                    "abs",
                                    "getdate",
                                    "dateadd",
                                    "datediff",
                                    "day",
                                    "month",
                                    "year",
                                    "dd",
                                    "mm",
                                    "yy",
                                    "yyyy",
                                    "charindex",
                                    "stuff",
                                    "floor",
                                    "ceiling",
                                    "str",
                                    "space",
                                    "nullif",
                                    "iif",
                                    "datepart",
                                    "hh",
                                    "mi",
                                    "ss",
                                    "substr",
                                    "strftime",
                                    "date",
                                    "time",
                                    "ifnull",
                                    "limit",
                                    "glob",
                                    "instr",
                                    "printf",
                                    "julianday",
                                    "u",
                                    "p",
                                    "type",
                                    "object_definition",
                                    "recursive",
                                    "temp",
                                    "temporary",
                                    "view",
                                    "trigger",
                                    "use",
                                    "nolock",
                                    "readuncommitted",
                                    "option",
                                    "maxrecursion",
                                    "output",
                                    "returns",
                                    "function",
                                    "scalar",
                                    "matched",
                                    "merge",
                                    "using",
                                    "source",
                                    "target"};
        // Every entry is lower case; callers lower a word before looking it up.
        for (const char* w : list) {
            all.insert(QString::fromLatin1(w));
        }
        return all;
    }();
    return words;
}

// The text without comments and string literals, so that only names and keywords remain.
QString withoutCommentsAndStrings(QString sql) {
    // Non-greedy, so the text between two block comments is kept; DotMatchesEverything lets one
    // comment span several lines.
    static const QRegularExpression block(QStringLiteral(R"(/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression line(QStringLiteral(R"(--[^\n]*)"));
    // A quoted string, optionally N-prefixed, in which '' stands for an escaped quote.
    static const QRegularExpression literal(QStringLiteral(R"(N?'(?:[^']|'')*')"));
    // Block comments go first, so a -- inside one is removed along with it.
    sql.replace(block, QStringLiteral(" "));
    // Literals are blanked before line comments are removed, so a -- inside a string is not taken
    // for a comment; each literal becomes '', which keeps a right-hand side that no name or number
    // pattern matches, for example fycode='123' yields no comparison with a number.
    sql.replace(literal, QStringLiteral("''"));
    sql.replace(line, QStringLiteral(" "));
    // Brackets around quoted names become spaces, so [mz_cost] reads as mz_cost.
    sql.replace(u'[', u' ').replace(u']', u' ');
    return sql;
}

// Filled by namesOf from a cleaned text and read by unknownNames and
// textColumnsComparedWithNumbers, to resolve qualifiers to model tables and to excuse names the
// text defines itself.
struct Names {
    QList<const schema::TableDef*> tables;            // the model tables the text names
    QHash<QString, const schema::TableDef*> aliases;  // lower-case alias → its model table
    QSet<QString> declared;  // lower-case names the text itself makes: aliases, CTEs, columns
};

// Expects text already passed through withoutCommentsAndStrings. Works in three passes: model
// tables and their aliases, the aliases of sources that are not model tables, then names the text
// declares by other forms.
Names namesOf(const QString& sql) {
    // A word not preceded by a word character, @, #, a colon or a dot, which skips variables,
    // temporary tables, :a1 parameters and the part after a qualifier's dot.
    static const QRegularExpression word(QStringLiteral(R"((?<![\w@#:.])([A-Za-z_]\w*))"));
    // Anchored where a table word ends, it takes the next word as that table's alias, for example
    // "mz_cost c where" gives c; the lookahead rejects a word followed by a dot or parenthesis, so
    // a qualified name or a call is not taken.
    static const QRegularExpression aliasAfter(
        QStringLiteral(R"(\G\s+(?:as\s+)?([A-Za-z_]\w*)(?![\w.(]))"),
        QRegularExpression::CaseInsensitiveOption);
    // "as X" declares a column or table alias.
    static const QRegularExpression asAlias(QStringLiteral(R"(\bas\s+([A-Za-z_]\w*))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A name after a closing parenthesis names a derived table or similar, for example "(select
    // ...) t".
    static const QRegularExpression derived(QStringLiteral(R"(\)\s*(?:as\s+)?([A-Za-z_]\w*))"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A name followed by a type declares a column or variable; a varchar, nvarchar, char or nchar
    // type fills capture 1, and any of the other types fills capture 2.
    static const QRegularExpression typedColumn(
        QStringLiteral(R"(([A-Za-z_]\w*)\s+(?:var)?n?char\b|([A-Za-z_]\w*)\s+(?:int|smallint|)"
                       R"(bigint|bit|money|decimal|numeric|datetime|float)\b)"),
        QRegularExpression::CaseInsensitiveOption);
    // Procedures, indexes and computed columns the text creates; common table expressions;
    // the alias of what follows FROM or JOIN when that is not a model table (a common table
    // expression, a temporary table).
    static const QRegularExpression created(
        QStringLiteral(R"(\b(?:procedure|index|add)\s+([A-Za-z_]\w*))"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression cte(
        QStringLiteral(R"((?:\bwith|,)\s*([A-Za-z_]\w*)\s+as\s*\()"),
        QRegularExpression::CaseInsensitiveOption);
    // Capture 1 is what follows FROM or JOIN with any # or @ dropped, capture 2 its optional
    // alias.
    static const QRegularExpression source(
        QStringLiteral(R"(\b(?:from|join)\s+[#@]?([A-Za-z_]\w*)(?:\s+(?:as\s+)?([A-Za-z_]\w*))?)"),
        QRegularExpression::CaseInsensitiveOption);
    // A name directly followed by = after select or a comma, the T-SQL form that names a result
    // column.
    static const QRegularExpression assigned(QStringLiteral(R"((?:select|,)\s*([A-Za-z_]\w*)\s*=)"),
                                             QRegularExpression::CaseInsensitiveOption);
    Names names;
    // First pass: every word that is a model table joins tables once, in first-seen order, and the
    // word right after it becomes its alias unless it is a keyword, for example "from mz_cost
    // where" adds no alias.
    for (auto it = word.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const schema::TableDef* table = schema::findTable(m.capturedView(1));
        if (!table) {
            continue;
        }
        if (!names.tables.contains(table)) {
            names.tables << table;
        }
        const QString alias = aliasAfter
                                  .match(sql, m.capturedEnd(), QRegularExpression::NormalMatch,
                                         QRegularExpression::AnchorAtOffsetMatchOption)
                                  .captured(1)
                                  .toLower();
        if (!alias.isEmpty() && !sqlWords().contains(alias)) {
            names.aliases.insert(alias, table);
        }
    }
    // Second pass: a source that is not a model table, such as a common table expression or a
    // #temp table, may carry an alias; that alias is declared so the alias word itself is not
    // reported as unknown.
    for (auto it = source.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString alias = m.captured(2).toLower();
        if (!schema::findTable(m.capturedView(1)) && !alias.isEmpty() &&
            !sqlWords().contains(alias)) {
            names.declared.insert(alias);
        }
    }
    // Third pass: names the text defines go to declared, except names already taken as model-table
    // aliases.
    for (const QRegularExpression* re :
         {&asAlias, &derived, &typedColumn, &assigned, &created, &cte}) {
        for (auto it = re->globalMatch(sql); it.hasNext();) {
            const auto m = it.next();
            // typedColumn fills capture 1 or capture 2 depending on the type; every other pattern
            // fills capture 1, and capture 2 is empty.
            const QString name =
                (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toLower();
            if (!name.isEmpty() && !names.aliases.contains(name)) {
                names.declared.insert(name);
            }
        }
    }
    return names;
}

// An unqualified column passes when any model table of the text has it; which of those tables it
// belongs to is not decided.
bool anyTableHas(const Names& names, const QString& column) {
    for (const schema::TableDef* t : names.tables) {
        if (t->findColumn(column)) {
            return true;
        }
    }
    return false;
}

// What the text names that the schema lacks: "t.c" for a column of a known table it lacks,
// "c" for a name no table of the text has and the text does not make itself.
QStringList unknownNames(const QString& text) {
    // An optional qualifier and dot, then a name or *, then an optional opening parenthesis that
    // marks a call; the lookbehind skips @ variables, # tables and :a1 parameters.
    static const QRegularExpression token(QStringLiteral(
        R"((?<![\w@#:])(?:([A-Za-z_]\w*)\s*\.\s*)?([A-Za-z_]\w*|\*)(?!\w)(\s*\()?)"));
    // Words inside comments and string literals are not checked, for example 'nope' in a where
    // clause.
    const QString sql = withoutCommentsAndStrings(text);
    const Names names = namesOf(sql);
    QStringList unknown;
    for (auto it = token.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        const QString qualifier = m.captured(1);
        const QString name = m.captured(2);
        const bool call = !m.captured(3).isEmpty();
        // Keywords and * are never names.
        if (name == u"*" || sqlWords().contains(name.toLower())) {
            continue;
        }
        if (!qualifier.isEmpty()) {
            // Catalog names under sys and qualified calls are not checked.
            if (qualifier.compare(u"sys", Qt::CaseInsensitive) == 0 || call) {
                continue;
            }
            // A qualifier resolves first as an alias, then as a table name; when it is neither,
            // the column is not checked. For example, in "c.fydaet" c is mz_cost's alias, and
            // mz_cost lacks fydaet, so "c.fydaet" is reported as written.
            const schema::TableDef* table = names.aliases.value(qualifier.toLower());
            if (!table) {
                table = schema::findTable(qualifier);
            }
            if (table && !table->findColumn(name)) {
                unknown << qualifier + u'.' + name;
            }
            continue;
        }
        // An unqualified word passes if it is a call, a model table, an alias, a name the text
        // declares, or a column of any table it names. For example, "select fycode from mz_cots"
        // names no model table, so both fycode and mz_cots are reported.
        if (call || schema::findTable(name) || names.aliases.contains(name.toLower()) ||
            names.declared.contains(name.toLower()) || anyTableHas(names, name)) {
            continue;
        }
        unknown << name;
    }
    // A name used several times is reported once, where it first appears.
    unknown.removeDuplicates();
    return unknown;
}

// "t.c compared with 5" for each indexed text column compared with a number.
QStringList textColumnsComparedWithNumbers(const QString& text) {
    // column op number, with an optional qualifier; the lookahead stops a number that runs on into
    // a word, dot or quote.
    static const QRegularExpression columnFirst(QStringLiteral(
        R"((?<![\w@#:.])(?:([A-Za-z_]\w*)\.)?([A-Za-z_]\w*)\s*(?:=|<>|!=|<=|>=|<|>)\s*(-?\d+(?:\.\d+)?)(?![\w.']))"));
    // The mirrored form, number op column; the lookahead rejects a column name followed by a word
    // character or an opening parenthesis, so a call such as len(x) on the right is not taken as a
    // column.
    static const QRegularExpression numberFirst(QStringLiteral(
        R"((?<![\w'.])(-?\d+(?:\.\d+)?)\s*(?:=|<>|!=|<=|>=|<|>)\s*(?:([A-Za-z_]\w*)\.)?([A-Za-z_]\w*)(?![\w(]))"));
    const QString sql = withoutCommentsAndStrings(text);
    const Names names = namesOf(sql);
    QStringList found;
    // Looks the column up in the qualified table, or in every table the text names when there is
    // no qualifier, and reports it only if it is varchar or char and leads some index of that
    // table.
    const auto check = [&](const QString& qualifier, const QString& column, const QString& value) {
        QList<const schema::TableDef*> candidates;
        if (!qualifier.isEmpty()) {
            const schema::TableDef* t = names.aliases.value(qualifier.toLower());
            // An unresolvable qualifier adds a null entry, which the loop below skips.
            candidates << (t ? t : schema::findTable(qualifier));
        } else {
            candidates = names.tables;
        }
        for (const schema::TableDef* t : candidates) {
            const schema::ColumnDef* c = t ? t->findColumn(column) : nullptr;
            if (!c ||
                (c->type != schema::ColumnType::Varchar && c->type != schema::ColumnType::Char)) {
                continue;
            }
            for (const QStringList& index : t->indexes) {
                // Only an index whose first column is this one counts; a column later in a
                // composite key is not reported.
                if (index.first().compare(column, Qt::CaseInsensitive) == 0) {
                    // Reports the model's table name with the column as written, for example
                    // "mz_cost.fycode compared with 123" for "c.fycode=123".
                    found << t->name + u'.' + column + QStringLiteral(" compared with ") + value;
                }
            }
        }
    };
    for (auto it = columnFirst.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        check(m.captured(1), m.captured(2), m.captured(3));
    }
    for (auto it = numberFirst.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        // Captures come in the other order here: the number first, then the qualifier and the
        // column.
        check(m.captured(2), m.captured(3), m.captured(1));
    }
    // The same comparison found by both patterns, or through two indexes led by one column, is
    // reported once.
    found.removeDuplicates();
    return found;
}

// Every shipped text, named by where it comes from.
QList<std::pair<QString, QString>> shippedTexts() {
    registerAllScreens();
    admin::registerClientProcedures();
    QList<std::pair<QString, QString>> texts;
    // Each held statement is checked as its own text, so an alias or declared name in one
    // statement does not excuse a name in another.
    for (const QueryUnit& unit : queryUnits()) {
        for (const QString& sql : unit.statements()) {
            texts.append({unit.name, sql});
        }
    }
    for (const StoredProcedure& p : storedProcedures()) {
        texts.append({QStringLiteral("procedure ") + p.name, p.tsql});
    }
    // One script: an index names the computed column an earlier statement adds.
    texts.append({QStringLiteral("day indexes"),
                  schema::dayIndexStatements(Dialect::SqlServer, schema::Creation::IfMissing)
                      .join(QStringLiteral("\n"))});
    return texts;
}

}  // namespace

// Proves both checks on small fixed texts, then runs them over every shipped text, failing with
// one line per problem, each prefixed by where the text comes from.
class TestSchemaNames : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void theCheckFindsAMisspeltName_data();
    void theCheckFindsAMisspeltName();
    void everyShippedNameIsInTheSchema();
    void noIndexedTextColumnIsComparedWithANumber();
};

void TestSchemaNames::theCheckFindsAMisspeltName_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("unknown");
    QTest::addColumn<QStringList>("compared");
    // :a1 is a parameter, not a name, because the token and word patterns skip a word that follows
    // a colon.
    QTest::newRow("as held") << "select fycode, fydate from mz_cost where fydate>=:a1"
                             << QStringList{} << QStringList{};
    QTest::newRow("misspelt column") << "select fycode, fydat from mz_cost where fydate>=:a1"
                                     << QStringList{"fydat"} << QStringList{};
    QTest::newRow("misspelt qualified column")
        << "select c.fycode from mz_cost c where c.fydaet>=:a1" << QStringList{"c.fydaet"}
        << QStringList{};
    // With the table unknown, its columns are too.
    QTest::newRow("misspelt table")
        << "select fycode from mz_cots" << QStringList{"fycode", "mz_cots"} << QStringList{};
    // depa and total are declared by as, sum is a call and 'nope' is blanked, so nothing is
    // reported.
    QTest::newRow("aliases and strings are not names")
        << "select fydepa as depa, sum(fyprice) as total from mz_cost where fycode='nope' "
           "group by fydepa"
        << QStringList{} << QStringList{};
    QTest::newRow("indexed text column against a number")
        << "select * from mz_cost where fycode=123" << QStringList{}
        << QStringList{"mz_cost.fycode compared with 123"};
    // The quoted '123' is blanked to '' first, so no comparison with a number remains.
    QTest::newRow("against a text")
        << "select * from mz_cost where fycode='123'" << QStringList{} << QStringList{};
}

void TestSchemaNames::theCheckFindsAMisspeltName() {
    QFETCH(QString, sql);
    QFETCH(QStringList, unknown);
    QFETCH(QStringList, compared);
    QCOMPARE(unknownNames(sql), unknown);
    QCOMPARE(textColumnsComparedWithNumbers(sql), compared);
}

void TestSchemaNames::everyShippedNameIsInTheSchema() {
    const QList<std::pair<QString, QString>> texts = shippedTexts();
    // A lower count would mean few texts were gathered, and the check below could pass with little
    // checked.
    QVERIFY(texts.size() > 150);
    QStringList problems;
    for (const auto& [from, sql] : texts) {
        for (const QString& name : unknownNames(sql)) {
            problems << from + QStringLiteral(": ") + name;
        }
    }
    problems.removeDuplicates();
    // Every problem is joined into the failure message, one per line.
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestSchemaNames::noIndexedTextColumnIsComparedWithANumber() {
    QStringList problems;
    // Each text gets both checks independently of everyShippedNameIsInTheSchema, with duplicate
    // reports dropped below.
    for (const auto& [from, sql] : shippedTexts()) {
        for (const QString& comparison : textColumnsComparedWithNumbers(sql)) {
            problems << from + QStringLiteral(": ") + comparison;
        }
    }
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

// QTEST_MAIN builds a main that creates the application object and runs the TestSchemaNames slots.
QTEST_MAIN(TestSchemaNames)
#include "tst_schemanames.moc"
