/*
 * Interprets the text of a T-SQL stored procedure on a Database. procedureOf blanks comments,
 * reads the parameter declarations between the procedure name and the first top-level AS, and cuts
 * the body into statements at top-level semicolons. Every scan relies on the Layout from layoutOf
 * to tell code from literals and comments and to know parenthesis depth, so separators and
 * keywords inside literals or parentheses are never taken. Runner keeps parameters and declared
 * variables in one map and handles DECLARE, SET and assigning SELECTs itself. It sends every other
 * statement through bound() so @names become bound placeholders, and writes OUTPUT parameters back
 * to the call at the end.
 */
#include "db/tsqlprocedure.h"

#include "db/money.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace orbista {

namespace {

enum class Part : char { Code, Literal, Comment };

// What each character of a text is, and how deep in parentheses it stands.
struct Layout {
    // Both vectors hold one entry per character of the text, so an index into the text indexes
    // them directly.
    std::vector<Part> part;
    std::vector<int> depth;
};

// Walks the text once and marks each span it reads. An opening parenthesis raises the depth before
// it is marked, and a closing one is marked before the depth drops, so both parentheses carry the
// inner depth. In "f(a,b) x" the characters from "(" to ")" are at depth 1 and " x" is at depth 0.
// A literal or block comment left open runs to the end of the text.
Layout layoutOf(const QString& s) {
    const auto n = static_cast<std::size_t>(s.size());
    Layout l{std::vector<Part>(n, Part::Code), std::vector<int>(n, 0)};
    int depth = 0;
    qsizetype i = 0;
    // Uses the depth current at the moment of the call, so the order of ++depth, mark and --depth
    // below decides where parentheses land.
    const auto mark = [&](qsizetype from, qsizetype to, Part part) {
        for (qsizetype k = from; k < to; ++k) {
            l.part[static_cast<std::size_t>(k)] = part;
            l.depth[static_cast<std::size_t>(k)] = depth;
        }
    };
    while (i < s.size()) {
        const QChar c = s[i];
        qsizetype end = i + 1;
        Part part = Part::Code;
        if (c == u'\'') {
            // '' inside a literal stands for one quote.
            while (end < s.size()) {
                // A doubled quote is consumed as a pair, so scanning continues past it instead of
                // ending the literal there.
                if (s[end] == u'\'' && end + 1 < s.size() && s[end + 1] == u'\'') {
                    end += 2;
                } else if (s[end++] == u'\'') {
                    break;
                }
            }
            part = Part::Literal;
        } else if (c == u'-' && i + 1 < s.size() && s[i + 1] == u'-') {
            // A line comment stops before its newline, which stays Code; with no newline it runs
            // to the end.
            end = s.indexOf(u'\n', i);
            end = end < 0 ? s.size() : end;
            part = Part::Comment;
        } else if (c == u'/' && i + 1 < s.size() && s[i + 1] == u'*') {
            end = s.indexOf(QStringLiteral("*/"), i + 2);
            end = end < 0 ? s.size() : end + 2;
            part = Part::Comment;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // The closing parenthesis is marked at the depth it closes, then the depth drops;
            // continue skips the shared mark below.
            mark(i, end, Part::Code);
            --depth;
            i = end;
            continue;
        }
        mark(i, end, part);
        i = end;
    }
    return l;
}

// Besides letters and digits, _ @ and # count as word characters, so names like @x and #t are
// single words and "@as" never matches the word "as".
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_' || c == u'@' || c == u'#';
}

// Where `word` stands on its own outside literals, comments and parentheses, from `from`.
qsizetype findWord(const QString& s, const Layout& l, QStringView word, qsizetype from = 0) {
    // Tries every case-insensitive occurrence in turn until one has a non-word character (or the
    // text's edge) on both sides and is top-level code; -1 when none does.
    for (qsizetype i = s.indexOf(word, from, Qt::CaseInsensitive); i >= 0;
         i = s.indexOf(word, i + 1, Qt::CaseInsensitive)) {
        const auto at = static_cast<std::size_t>(i);
        const bool alone = (i == 0 || !isWordChar(s[i - 1])) &&
                           (i + word.size() >= s.size() || !isWordChar(s[i + word.size()]));
        if (alone && l.part[at] == Part::Code && l.depth[at] == 0) {
            return i;
        }
    }
    return -1;
}

// The pieces between top-level `separator`s, trimmed, empty ones left out.
QStringList splitTopLevel(const QString& s, QChar separator) {
    // The scan goes one past the end so the last piece is cut without a separator: "a, f(b,c),"
    // gives "a" and "f(b,c)", since the inner comma is at depth 1 and the trailing empty piece is
    // dropped.
    const Layout l = layoutOf(s);
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= s.size(); ++i) {
        const bool cut = i == s.size() ||
                         (s[i] == separator && l.part[static_cast<std::size_t>(i)] == Part::Code &&
                          l.depth[static_cast<std::size_t>(i)] == 0);
        if (cut) {
            const QString piece = s.mid(start, i - start).trimmed();
            if (!piece.isEmpty()) {
                pieces << piece;
            }
            start = i + 1;
        }
    }
    return pieces;
}

// Blanks every comment character except newlines, so the text keeps its length and each character
// keeps its index.
QString withoutComments(const QString& s) {
    const Layout l = layoutOf(s);
    QString out = s;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (l.part[static_cast<std::size_t>(i)] == Part::Comment && out[i] != u'\n') {
            out[i] = u' ';
        }
    }
    return out;
}

// Throws DbError naming the construct and the text that could not be read; it never returns.
[[noreturn]] void unreadable(const QString& what, const QString& text) {
    throw DbError(QStringLiteral("存储过程的语句无法在 SQLite 上执行（%1）：%2").arg(what, text));
}

// Drops a leading @ and lowers the rest, so @Total and total share the key "total" in the variable
// map.
QString variableKey(QStringView name) {
    return (name.startsWith(u'@') ? name.mid(1) : name).toString().toLower();
}

struct Parameter {
    QString name;  // without "@"
    QString type;
    QString defaultValue;  // the literal, empty when there is none
    bool output = false;
};

struct Procedure {
    QList<Parameter> parameters;
    QStringList statements;
};

// The declaration is simplified first, so runs of blanks become single spaces. Type and default
// are matched lazily, so the optional default and OUTPUT still match: "@total money = 0 OUTPUT"
// gives name total, type money, default 0 and output true. A declaration that does not start with
// @ throws.
Parameter parameterOf(const QString& declaration) {
    static const QRegularExpression form(
        QStringLiteral(R"(^@(\w+)\s+(.+?)(?:\s*=\s*(.+?))?(\s+(?:OUTPUT|OUT))?$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(declaration.simplified());
    if (!m.hasMatch()) {
        unreadable(QStringLiteral("参数"), declaration);
    }
    return {m.captured(1), m.captured(2), m.captured(3), !m.captured(4).isEmpty()};
}

// Comments are blanked first so "procedure" or "as" inside a comment is never found. Both words
// must be found as top-level code, AS after "procedure", or the text is rejected.
Procedure procedureOf(const QString& tsql) {
    const QString text = withoutComments(tsql);
    const Layout l = layoutOf(text);
    const qsizetype create = findWord(text, l, u"procedure");
    const qsizetype as = findWord(text, l, u"as", create);
    if (create < 0 || as < 0) {
        unreadable(QStringLiteral("CREATE PROCEDURE"), tsql.left(80));
    }
    // "procedure NAME" then the parameters up to AS.
    QString head = text.mid(create, as - create).trimmed();
    // Drops the word "procedure"; the name then runs to the next blank and everything after it is
    // the parameter list.
    head = head.mid(head.indexOf(QRegularExpression(QStringLiteral("\\s"))) + 1).trimmed();
    const qsizetype afterName = head.indexOf(QRegularExpression(QStringLiteral("\\s")));
    Procedure p;
    // A head that is only the name has no blank after it, so the procedure gets no parameters.
    if (afterName > 0) {
        for (const QString& declaration : splitTopLevel(head.mid(afterName), u',')) {
            p.parameters << parameterOf(declaration);
        }
    }
    // Skips the two letters of AS.
    QString body = text.mid(as + 2).trimmed();
    const Layout b = layoutOf(body);
    // Only a body that starts with BEGIN is unwrapped, from after BEGIN up to the last standalone
    // END.
    if (findWord(body, b, u"begin") == 0) {
        const qsizetype end = body.lastIndexOf(QRegularExpression(
            QStringLiteral("\\bEND\\b"), QRegularExpression::CaseInsensitiveOption));
        body = body.mid(5, end - 5);
    }
    // Only semicolons at depth 0 outside literals end statements, so a statement without its own
    // semicolon merges with the next one.
    p.statements = splitTopLevel(body, u';');
    return p;
}

// The leading run of word characters, lowercased, which step() uses as the statement's verb.
QString firstWord(const QString& statement) {
    qsizetype end = 0;
    while (end < statement.size() && isWordChar(statement[end])) {
        ++end;
    }
    return statement.left(end).toLower();
}

// Runs one parsed procedure for one call; it holds the variable map and the first result set, so
// each Runner serves a single run.
class Runner {
  public:
    Runner(Database& db, ProcedureCall& call) : db_(db), call_(call) {}

    // A parameter missing from the call (an invalid QVariant) gets its declared default, evaluated
    // as "select <default>" so a literal such as 0 or 'x' comes back with the type the database
    // gives it. Without a default it stays NULL. Statements then run in order until one returns.
    std::unique_ptr<ResultSet> run(const Procedure& p) {
        for (const Parameter& parameter : p.parameters) {
            QVariant value = call_.value(parameter.name);
            if (!value.isValid() && !parameter.defaultValue.isEmpty()) {
                value = db_.query(QStringLiteral("select ") + parameter.defaultValue)->value(0, 0);
            }
            variables_.insert(parameter.name.toLower(), value);
        }
        for (const QString& statement : p.statements) {
            if (!step(statement)) {
                break;
            }
        }
        // Output parameters are written back after the body, an early RETURN included, from the
        // variable with the same lowercased name.
        for (const Parameter& parameter : p.parameters) {
            if (parameter.output) {
                call_.setValue(
                    parameter.name,
                    outputValue(variables_.value(parameter.name.toLower()), parameter.type));
            }
        }
        // Without any row-returning statement the caller still gets an empty ResultSet, never
        // null.
        return result_ ? std::move(result_) : std::make_unique<ResultSet>();
    }

  private:
    // False once the body returns.
    bool step(const QString& statement) {
        const QString verb = firstWord(statement);
        if (verb == u"return") {
            return false;
        }
        // SET NOCOUNT is checked before the general SET, which would otherwise reject it for not
        // naming an @variable.
        if (verb == u"set" &&
            statement.simplified().startsWith(QLatin1String("SET NOCOUNT"), Qt::CaseInsensitive)) {
            return true;
        }
        if (verb == u"declare") {
            // mid(7) here and mid(3) below skip the verbs DECLARE and SET, which firstWord has
            // just matched.
            declare(statement.mid(7));
        } else if (verb == u"set") {
            assign(statement.mid(3));
        } else if (verb == u"select" && isAssignment(statement)) {
            selectInto(statement);
        } else if (verb == u"select" || verb == u"with") {
            // Every row-returning statement runs, but only the first one's rows are kept; later
            // ones are discarded.
            auto rows = db_.query(bound(statement));
            if (!result_) {
                result_ = std::move(rows);
            }
        } else {
            // Everything else, such as INSERT, UPDATE or DELETE, runs for its effect with the
            // variables bound.
            db_.execute(bound(statement));
        }
        return true;
    }

    // Each declaration's first blank-separated word must be an @name; its type is ignored and the
    // variable is set to NULL, again if declared twice. The comma in decimal(10,2) is at depth 1
    // and does not split the list.
    void declare(const QString& list) {
        for (const QString& declaration : splitTopLevel(list, u',')) {
            const QString name =
                declaration.section(QRegularExpression(QStringLiteral("\\s+")), 0, 0);
            if (!name.startsWith(u'@')) {
                unreadable(QStringLiteral("DECLARE"), declaration);
            }
            variables_.insert(variableKey(name), QVariant());
        }
    }

    // Splits at the first '='. The database evaluates the right side as "select <expression>" with
    // variables bound, and the first column of the first row is stored.
    void assign(const QString& assignment) {
        const qsizetype equals = assignment.indexOf(u'=');
        const QString name = assignment.left(equals).trimmed();
        if (equals < 0 || !name.startsWith(u'@')) {
            unreadable(QStringLiteral("SET"), assignment);
        }
        const QString expression = assignment.mid(equals + 1).trimmed();
        variables_.insert(variableKey(name),
                          db_.query(bound(QStringLiteral("select ") + expression))->value(0, 0));
    }

    // Takes the items between the six letters of SELECT and the first top-level FROM, and puts
    // FROM and everything after it in rest. Without FROM, rest is empty and the items run to the
    // end.
    static QStringList selectList(const QString& statement, QString& rest) {
        const Layout l = layoutOf(statement);
        const qsizetype from = findWord(statement, l, u"from");
        const qsizetype end = from < 0 ? statement.size() : from;
        rest = statement.mid(end);
        return splitTopLevel(statement.mid(6, end - 6), u',');
    }

    // Only the first item is tested, so "select @a = 1, b" counts as an assignment.
    static bool isAssignment(const QString& statement) {
        QString rest;
        const QStringList items = selectList(statement, rest);
        static const QRegularExpression assigns(QStringLiteral(R"(^@\w+\s*=)"));
        return !items.isEmpty() && assigns.match(items.first()).hasMatch();
    }

    // SELECT @a = x, @b = y FROM ...: the values of the last row, as SQL Server assigns them.
    void selectInto(const QString& statement) {
        QString rest;
        QStringList targets;
        QStringList columns;
        // Each "@a = expr" becomes target a and column "expr as v0", "expr as v1" and so on;
        // values are read back by position i.
        for (const QString& item : selectList(statement, rest)) {
            const qsizetype equals = item.indexOf(u'=');
            targets << variableKey(item.left(equals).trimmed());
            columns << item.mid(equals + 1).trimmed() +
                           QStringLiteral(" as v%1").arg(columns.size());
        }
        auto rows = db_.query(
            bound(QStringLiteral("select ") + columns.join(QStringLiteral(", ")) + u' ' + rest));
        const int n = rows->recordCount();
        // With no rows the targets keep their previous values.
        if (n > 0) {
            for (int i = 0; i < targets.size(); ++i) {
                variables_.insert(targets[i], rows->value(n - 1, i));
            }
        }
    }

    // Rewrites @names as :names, then binds each placeholder whose lowercased name is a known
    // variable once, however often it appears; placeholders that are not variables stay unbound.
    Statement bound(const QString& statement) const {
        Statement s{tsqlPlaceholders(statement), {}};
        static const QRegularExpression placeholder(QStringLiteral(":(\\w+)"));
        const QString text = s.sql;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QString name = it.next().captured(1).toLower();
            const QString key = u':' + name;
            const bool known = variables_.contains(name);
            const bool already = std::any_of(s.params.cbegin(), s.params.cend(),
                                             [&](const Param& p) { return p.name == key; });
            if (known && !already) {
                s.params.append({key, variables_.value(name)});
            }
        }
        return s;
    }

    // Money, decimal and numeric outputs become the text of Money::toString(4), or NULL when the
    // value cannot be read as Money; every other type is returned as is.
    static QVariant outputValue(const QVariant& value, const QString& type) {
        const QString t = type.toLower();
        if (t.startsWith(u"money") || t.startsWith(u"decimal") || t.startsWith(u"numeric")) {
            const std::optional<Money> exact = Money::fromVariant(value);
            return exact ? QVariant(exact->toString(4)) : QVariant();
        }
        return value;
    }

    Database& db_;
    ProcedureCall& call_;
    QHash<QString, QVariant> variables_;  // parameters and declared variables, by lower name
    // The rows of the first row-returning statement, null until one runs.
    std::unique_ptr<ResultSet> result_;
};

}  // namespace

// Each @ is replaced in place, so the text keeps its length. It changes only in code outside
// literals and comments, only before a letter or underscore, and never as part of @@: "id = @Id
// and s = '@x' and n = @@ROWCOUNT" becomes "id = :Id and s = '@x' and n = @@ROWCOUNT".
QString tsqlPlaceholders(const QString& tsql) {
    const Layout l = layoutOf(tsql);
    QString out;
    out.reserve(tsql.size());
    for (qsizetype i = 0; i < tsql.size(); ++i) {
        const QChar c = tsql[i];
        const bool variable = c == u'@' && l.part[static_cast<std::size_t>(i)] == Part::Code &&
                              i + 1 < tsql.size() && tsql[i + 1] != u'@' &&
                              (tsql[i + 1].isLetter() || tsql[i + 1] == u'_') &&
                              (i == 0 || tsql[i - 1] != u'@');
        out += variable ? QChar(u':') : c;
    }
    return out;
}

// The text is parsed again on each call and run by a fresh Runner.
std::unique_ptr<ResultSet> runTsqlProcedure(Database& db, ProcedureCall& call,
                                            const QString& tsql) {
    return Runner(db, call).run(procedureOf(tsql));
}

EmbeddedProcedure tsqlProcedureBody(const QString& tsql) {
    // Read once; each call runs the statements afresh.
    return [tsql](Database& db, ProcedureCall& call) { return runTsqlProcedure(db, call, tsql); };
}

}  // namespace orbista
