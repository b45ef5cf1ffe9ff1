// Times the statements the client sends, on a demo database: through the database layer
// (Database::query and recordCount, as a screen opens a result) and through the sqlite3 shell
// on the same file with the same adapted SQL, and prints both with their ratio and the query
// plan. A plan that reads a large table from end to end without an index is flagged.
//
// Three groups are timed:
//   - every statement every registered query unit holds that only reads, its parameters bound
//     for one month (monthvalues.h), so a new screen is timed as soon as its subsystem
//     registers its queries;
//   - every registered stored procedure called for the month (inside a transaction that is
//     rolled back), with the plans of the statements its embedded body sends;
//   - a few day filters kept here by hand, each also in an "index form" that compares the
//     stored date-time directly with the day bounds, to show what the day filter costs.
//     Later measurements of that kind belong in caseList().
//
// Usage: query_bench DB [--long DB] [--month yyyy-mm] [--repeat N] [--sqlite3 PROGRAM]
//   DB        a database written by "orbista-admin demo" (one year is typical)
//   --long    a second, longer one (five years) to time the month statements on
//   --month   the month to time (default: the last full month up to max(fydate) of mz_cost)
//   --repeat  timed runs per statement after one warm-up run; the median is shown (3)

#include "admin/clientprocedures.h"
#include "bench/monthvalues.h"
#include "bench/sqliteshell.h"
#include "db/database.h"
#include "db/queryunit.h"
#include "db/storedprocedures.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

using namespace orbista;
using orbista::bench::literalSql;
using orbista::bench::median;
using orbista::bench::shell;
using orbista::bench::shellMs;
using orbista::bench::ShellRun;

namespace {

// A plan step that scans a table this large without an index is flagged.
constexpr qint64 kLargeTable = 100000;

struct BenchCase {
    QString name;
    Statement statement;  // T-SQL as the screens send it, with its parameters
    QString pairedWith;   // for an index form: the name of the case it rewrites
    QString error;        // set when the statement could not even be built
};

struct Span {
    QDate day;
    QDate monthStart;
    QDate monthEnd;
};

struct Outcome {
    QString name;
    qint64 rows = 0;
    double layerMs = 0;
    std::optional<double> shellMs;
    QString plan;
    QString pairedWith;
    bool failed = false;
    bool scanned = false;  // a plan step reads a large table whole
};

QString text(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

Statement bounded(const QString& sql, const QDate& first, const QDate& second) {
    return {sql, {{QStringLiteral(":a1"), text(first)}, {QStringLiteral(":a2"), text(second)}}};
}

// The statements timed on every database. The first form of each is what the screens send;
// the index form is the same question asked as fydate >= first day and < the day after.
std::vector<BenchCase> caseList(const Span& span, bool longOnly) {
    const QString dayRows = QStringLiteral(
        "select * from mz_cost where convert(varchar(10),fydate,20)>=:a1 and "
        "convert(varchar(10),fydate,20)<=:a2");
    const QString dayRowsIndexed =
        QStringLiteral("select * from mz_cost where fydate>=:a1 and fydate<:a2");
    const QString feeTotals = QStringLiteral(
        "select fyname, sum(fyprice) as s from mz_cost where convert(char(10),fydate,20)>=:a1 and "
        "convert(char(10),fydate,20)<=:a2 group by fyname");
    const QString feeTotalsIndexed = QStringLiteral(
        "select fyname, sum(fyprice) as s from mz_cost where fydate>=:a1 and fydate<:a2 group by "
        "fyname");
    const QString settled = QStringLiteral(
        "select * from zy_cost where convert(char(10),jzdate,20)>=:a1 and "
        "convert(char(10),jzdate,20)<=:a2");
    const QString settledIndexed =
        QStringLiteral("select * from zy_cost where jzdate>=:a1 and jzdate<:a2");

    const QDate dayAfter = span.day.addDays(1);
    const QDate monthAfter = span.monthEnd.addDays(1);
    std::vector<BenchCase> cases;
    if (!longOnly) {
        cases.push_back({QStringLiteral("mz_cost rows, one day"),
                         bounded(dayRows, span.day, span.day),
                         {},
                         {}});
        cases.push_back({QStringLiteral("  index form"),
                         bounded(dayRowsIndexed, span.day, dayAfter),
                         QStringLiteral("mz_cost rows, one day"),
                         {}});
    }
    cases.push_back({QStringLiteral("mz_cost rows, one month"),
                     bounded(dayRows, span.monthStart, span.monthEnd),
                     {},
                     {}});
    cases.push_back({QStringLiteral("  index form"),
                     bounded(dayRowsIndexed, span.monthStart, monthAfter),
                     QStringLiteral("mz_cost rows, one month"),
                     {}});
    cases.push_back({QStringLiteral("mz_cost totals by fee, one month"),
                     bounded(feeTotals, span.monthStart, span.monthEnd),
                     {},
                     {}});
    cases.push_back({QStringLiteral("  index form"),
                     bounded(feeTotalsIndexed, span.monthStart, monthAfter),
                     QStringLiteral("mz_cost totals by fee, one month"),
                     {}});
    cases.push_back({QStringLiteral("zy_cost rows settled in one month"),
                     bounded(settled, span.monthStart, span.monthEnd),
                     {},
                     {}});
    cases.push_back({QStringLiteral("  index form"),
                     bounded(settledIndexed, span.monthStart, monthAfter),
                     QStringLiteral("zy_cost rows settled in one month"),
                     {}});
    return cases;
}

// Every statement each registered unit holds that only reads, bound for the month; a text
// several units share is timed once, under the first.
std::vector<BenchCase> heldCases(const Span& span) {
    std::vector<BenchCase> cases;
    QSet<QString> seen;
    for (const QueryUnit& unit : queryUnits()) {
        if (!unit.statements) {
            continue;
        }
        int number = 0;
        for (const QString& sql : unit.statements()) {
            ++number;
            if (!bench::onlyReads(sql) || seen.contains(sql)) {
                continue;
            }
            seen.insert(sql);
            cases.push_back({QStringLiteral("%1 #%2").arg(unit.name).arg(number),
                             bench::forMonth(sql, span.monthStart, span.monthEnd),
                             {},
                             {}});
        }
    }
    return cases;
}

qint64 openAndCount(Database& db, const Statement& statement, double& ms) {
    QElapsedTimer clock;
    clock.start();
    auto rows = db.query(statement);
    const qint64 count = rows->recordCount();
    ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    return count;
}

struct ShellPlan {
    QStringList steps;           // EXPLAIN QUERY PLAN without the tree drawing, in order
    std::optional<qint64> rows;  // what the shell counts for the same text
};

// The shell's plan for `sql`, and its row count: a parameter the literal text missed would be
// NULL in the shell without an error, and show here as a different count.
ShellPlan queryPlan(const QString& program, const QString& path, const QString& sql) {
    const ShellRun run = shell(program, path,
                               QStringLiteral("explain query plan ") + sql +
                                   QStringLiteral(";\nselect 'rows: ' || count(*) from (") + sql +
                                   QStringLiteral(");\n"));
    if (!run.ok) {
        return {{QStringLiteral("?")}, std::nullopt};
    }
    ShellPlan plan;
    for (QString line : run.output.split(u'\n')) {
        if (line.startsWith(QLatin1String("rows: "))) {
            plan.rows = line.mid(6).trimmed().toLongLong();
            continue;
        }
        line.remove(QRegularExpression(QStringLiteral("^[|`\\- ]+")));
        line = line.trimmed();
        if (!line.isEmpty() && line != QLatin1String("QUERY PLAN")) {
            plan.steps.append(line);
        }
    }
    return plan;
}

// Row counts of the database's tables, counted when a plan first scans one.
class TableSizes {
  public:
    explicit TableSizes(Database& db) : db_(db) {
        QSqlQuery tables(db_.handle());
        tables.exec(QStringLiteral("select name from sqlite_master where type='table'"));
        while (tables.next()) {
            const QString name = tables.value(0).toString();
            names_.insert(name.toLower(), name);
        }
    }

    // The table a plan step names: the table itself, or the table an alias in `sql` stands
    // for. Empty for subqueries, views and anything else that is not a table.
    QString tableOf(const QString& planName, const QString& sql) const {
        const QString known = names_.value(planName.toLower());
        if (!known.isEmpty()) {
            return known;
        }
        const QRegularExpression alias(
            QStringLiteral("(?:from|join|,)\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+(?:as\\s+)?") +
                QRegularExpression::escape(planName) + QStringLiteral("\\b"),
            QRegularExpression::CaseInsensitiveOption);
        for (auto match = alias.globalMatch(sql); match.hasNext();) {
            const QString table = names_.value(match.next().captured(1).toLower());
            if (!table.isEmpty()) {
                return table;
            }
        }
        return {};
    }

    qint64 rows(const QString& table) {
        const auto found = rows_.constFind(table);
        if (found != rows_.constEnd()) {
            return *found;
        }
        QSqlQuery count(db_.handle());
        qint64 n = -1;
        if (count.exec(QStringLiteral("select count(*) from \"%1\"").arg(table)) && count.next()) {
            n = count.value(0).toLongLong();
        }
        rows_.insert(table, n);
        return n;
    }

  private:
    Database& db_;
    QHash<QString, QString> names_;  // lower-case name -> name as created
    QHash<QString, qint64> rows_;
};

// "FULL SCAN mz_cost (1234567 rows)" for each plan step that reads a large table without
// an index; empty when there is none.
QString fullScans(const QStringList& plan, const QString& sql, TableSizes& sizes) {
    QStringList flags;
    for (const QString& step : plan) {
        if (!step.startsWith(QLatin1String("SCAN ")) || step.contains(QLatin1String("USING"))) {
            continue;
        }
        QStringList words = step.split(u' ', Qt::SkipEmptyParts);
        words.removeFirst();
        if (!words.isEmpty() && words.first() == QLatin1String("TABLE")) {
            words.removeFirst();  // older shells write "SCAN TABLE name"
        }
        if (words.isEmpty()) {
            continue;
        }
        const QString table = sizes.tableOf(words.first(), sql);
        if (table.isEmpty()) {
            continue;
        }
        const qint64 rows = sizes.rows(table);
        if (rows > kLargeTable) {
            flags.append(QStringLiteral("FULL SCAN %1 (%2 rows)").arg(table).arg(rows));
        }
    }
    return flags.join(QStringLiteral(", "));
}

Outcome measure(Database& db, const QString& path, const BenchCase& bench, int repeat,
                const QString& program, TableSizes& sizes, QTextStream& out) {
    Outcome outcome;
    outcome.name = bench.name;
    outcome.pairedWith = bench.pairedWith;
    if (!bench.error.isEmpty()) {
        outcome.failed = true;
        out << QStringLiteral("%1 error: %2\n").arg(bench.name, -36).arg(bench.error);
        out.flush();
        return outcome;
    }
    try {
        double ms = 0;
        openAndCount(db, bench.statement, ms);  // warm-up: the file's pages into the cache
        std::vector<double> times;
        for (int i = 0; i < repeat; ++i) {
            outcome.rows = openAndCount(db, bench.statement, ms);
            times.push_back(ms);
        }
        outcome.layerMs = median(times);
    } catch (const DbError& error) {
        outcome.failed = true;
        out << QStringLiteral("%1 error: %2\n").arg(bench.name, -36).arg(error.message());
        out.flush();
        return outcome;
    } catch (const std::exception& error) {
        outcome.failed = true;
        out << QStringLiteral("%1 error: %2\n")
                   .arg(bench.name, -36)
                   .arg(QString::fromLocal8Bit(error.what()));
        out.flush();
        return outcome;
    }
    const QString sql = literalSql(db, bench.statement);
    QString shellError;
    outcome.shellMs = shellMs(program, path, sql, repeat, shellError);
    const ShellPlan plan = queryPlan(program, path, sql);
    outcome.plan = plan.steps.join(QStringLiteral("; "));
    QString scans = fullScans(plan.steps, sql, sizes);
    outcome.scanned = !scans.isEmpty();
    if (plan.rows && *plan.rows != outcome.rows) {
        scans += QStringLiteral("  SHELL COUNTS %1 ROWS").arg(*plan.rows);
    }
    out << QStringLiteral("%1 %2 rows  layer %3 ms  sqlite3 %4  ratio %5  [%6]%7%8\n")
               .arg(bench.name, -36)
               .arg(outcome.rows, 8)
               .arg(outcome.layerMs, 9, 'f', 1)
               .arg(outcome.shellMs ? QStringLiteral("%1 ms").arg(*outcome.shellMs, 9, 'f', 1)
                                    : QStringLiteral("      n/a"))
               .arg(outcome.shellMs && *outcome.shellMs > 0
                        ? QString::number(outcome.layerMs / *outcome.shellMs, 'f', 2)
                        : QStringLiteral("n/a"),
                    5)
               .arg(outcome.plan, scans.isEmpty() ? QString() : QStringLiteral("  ") + scans,
                    shellError.isEmpty() ? QString()
                                         : QStringLiteral("  sqlite3 error: ") + shellError);
    out.flush();
    return outcome;
}

// The layer's own plan of a statement an embedded procedure sent (its values unbound).
QStringList layerPlan(Database& db, const QString& adaptedSql) {
    QSqlQuery explain(db.handle());
    QStringList steps;
    if (!explain.exec(QStringLiteral("explain query plan ") + adaptedSql)) {
        return {QStringLiteral("?")};
    }
    while (explain.next()) {
        steps.append(explain.value(3).toString());
    }
    return steps;
}

// One procedure called for the month as a screen calls it, in a transaction rolled back so
// an embedded body's scratch rows never stay; the plans are those of every statement its
// body sent.
Outcome measureProcedure(Database& db, const StoredProcedure& procedure, const Span& span,
                         int repeat, TableSizes& sizes, QTextStream& out) {
    Outcome outcome;
    outcome.name = QStringLiteral("procedure ") + procedure.name;
    const ProcedureCall prepared =
        bench::procedureForMonth(procedure.tsql, span.monthStart, span.monthEnd);
    QStringList sent;
    db.setFaultHook([&sent](const QString& sql) {
        if (!sent.contains(sql)) {
            sent.append(sql);
        }
        return false;
    });
    try {
        std::vector<double> times;
        for (int i = 0; i <= repeat; ++i) {
            ProcedureCall call = prepared;
            Transaction rolledBack(db);
            QElapsedTimer clock;
            clock.start();
            auto rows = db.call(call);
            outcome.rows = rows->recordCount();
            if (i > 0) {  // the first run warms the cache
                times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
            }
        }
        outcome.layerMs = median(times);
    } catch (const DbError& error) {
        db.setFaultHook({});
        outcome.failed = true;
        out << QStringLiteral("%1 error: %2\n").arg(outcome.name, -36).arg(error.message());
        out.flush();
        return outcome;
    }
    db.setFaultHook({});
    QStringList plans;
    QStringList scans;
    for (const QString& sql : sent) {
        const QString adapted = db.adapt(sql);
        const QStringList steps = layerPlan(db, adapted);
        plans.append(steps.join(QStringLiteral(", ")));
        const QString flagged = fullScans(steps, adapted, sizes);
        outcome.scanned = outcome.scanned || !flagged.isEmpty();
        if (!flagged.isEmpty() && !scans.contains(flagged)) {
            scans.append(flagged);
        }
    }
    outcome.plan = plans.join(QStringLiteral(" | "));
    out << QStringLiteral("%1 %2 rows  layer %3 ms  sqlite3       n/a  ratio   n/a  [%4]%5\n")
               .arg(outcome.name, -36)
               .arg(outcome.rows, 8)
               .arg(outcome.layerMs, 9, 'f', 1)
               .arg(outcome.plan,
                    scans.isEmpty() ? QString() : QStringLiteral("  ") + scans.join(u' '));
    out.flush();
    return outcome;
}

// How many of the timed statements and procedures miss the goals: a second for a month, and
// no table over kLargeTable rows read whole.
void printSummary(const std::vector<Outcome>& outcomes, QTextStream& out) {
    int timed = 0;
    int slow = 0;
    int scanning = 0;
    int failed = 0;
    for (const Outcome& o : outcomes) {
        if (!o.pairedWith.isEmpty()) {
            continue;
        }
        ++timed;
        failed += o.failed ? 1 : 0;
        slow += o.layerMs >= 1000.0 ? 1 : 0;
        scanning += o.scanned ? 1 : 0;
    }
    out << QStringLiteral(
               "summary: %1 timed, %2 at 1 s or more, %3 reading a large table whole, "
               "%4 failed\n")
               .arg(timed)
               .arg(slow)
               .arg(scanning)
               .arg(failed);
}

// The last month that max(fydate) of mz_cost covers to its end, or `month` when given.
Span spanOf(Database& db, const std::optional<QDate>& month) {
    const QDate last = QDate::fromString(
        db.query(QStringLiteral("select max(fydate) as d from mz_cost"))->text(u"d").left(10),
        QStringLiteral("yyyy-MM-dd"));
    if (!last.isValid() && !month) {
        throw DbError(QStringLiteral("mz_cost has no charges to take the month from"));
    }
    Span span;
    if (month) {
        span.monthStart = *month;
    } else {
        span.monthStart = QDate(last.year(), last.month(), 1);
        if (last.day() != last.daysInMonth()) {
            span.monthStart = span.monthStart.addMonths(-1);
        }
    }
    span.monthEnd = span.monthStart.addMonths(1).addDays(-1);
    span.day = last.isValid() ? last.addDays(-14) : span.monthEnd;
    return span;
}

std::vector<Outcome> run(const QString& path, bool longOnly, const std::optional<QDate>& month,
                         int repeat, const QString& program, QTextStream& out) {
    Database db;
    db.openSqlite(path);
    const Span span = spanOf(db, month);
    TableSizes sizes(db);
    out << path << ": " << sizes.rows(QStringLiteral("mz_cost")) << " mz_cost rows, "
        << QFileInfo(path).size() / (1024 * 1024) << " MB; day " << text(span.day) << ", month "
        << text(span.monthStart) << " .. " << text(span.monthEnd) << "\n";
    out.flush();

    std::vector<Outcome> outcomes;
    out << "\nevery statement the registered units hold, one month\n";
    out.flush();
    const std::vector<BenchCase> held = heldCases(span);
    if (held.empty()) {
        out << "(no query unit is registered)\n";
    }
    for (const BenchCase& bench : held) {
        outcomes.push_back(measure(db, path, bench, repeat, program, sizes, out));
    }
    out << "\nevery registered stored procedure, one month\n";
    out.flush();
    for (const StoredProcedure& procedure : storedProcedures()) {
        outcomes.push_back(measureProcedure(db, procedure, span, repeat, sizes, out));
    }
    out << "\nday filters and their index forms\n";
    out.flush();
    for (const BenchCase& bench : caseList(span, longOnly)) {
        outcomes.push_back(measure(db, path, bench, repeat, program, sizes, out));
    }
    out << '\n';
    printSummary(outcomes, out);
    return outcomes;
}

// What the index form gains over the form the screens send, statement by statement.
void printNotes(const std::vector<Outcome>& outcomes, QTextStream& out) {
    for (const Outcome& indexed : outcomes) {
        if (indexed.pairedWith.isEmpty() || indexed.failed) {
            continue;
        }
        for (const Outcome& plain : outcomes) {
            // Only worth a note where the form the screens send still scans the table
            // (a database made before the day-expression indexes existed).
            const bool scans = !plain.plan.contains(QLatin1String("USING INDEX"));
            if (plain.name == indexed.pairedWith && !plain.failed && indexed.layerMs > 0 && scans) {
                out << QStringLiteral(
                           "note: %1: the day filter on the converted date scans the "
                           "table; as a direct date range it %2 (%3 ms -> %4 ms, "
                           "x%5)%6\n")
                           .arg(plain.name, indexed.plan.contains(QLatin1String("USING INDEX"))
                                                ? QStringLiteral("uses the index")
                                                : QStringLiteral("still scans"))
                           .arg(plain.layerMs, 0, 'f', 1)
                           .arg(indexed.layerMs, 0, 'f', 1)
                           .arg(plain.layerMs / indexed.layerMs, 0, 'f', 1)
                           .arg(plain.rows == indexed.rows ? QString()
                                                           : QStringLiteral(" ROW COUNTS DIFFER"));
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    QString longPath;
    QString program = QStringLiteral("sqlite3");
    int repeat = 3;
    std::optional<QDate> month;
    bool usable = true;
    QString path;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--long") && i + 1 < args.size()) {
            longPath = args[++i];
        } else if (args[i] == QLatin1String("--month") && i + 1 < args.size()) {
            const QDate first =
                QDate::fromString(args[++i] + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd"));
            usable = usable && first.isValid();
            month = first;
        } else if (args[i] == QLatin1String("--repeat") && i + 1 < args.size()) {
            repeat = std::max(1, args[++i].toInt());
        } else if (args[i] == QLatin1String("--sqlite3") && i + 1 < args.size()) {
            program = args[++i];
        } else if (path.isEmpty() && !args[i].startsWith(QLatin1String("--"))) {
            path = args[i];
        } else {
            usable = false;
            break;
        }
    }
    if (!usable || path.isEmpty() || !QFileInfo::exists(path) ||
        (!longPath.isEmpty() && !QFileInfo::exists(longPath))) {
        err << "usage: query_bench DB [--long DB] [--month yyyy-mm] [--repeat N] "
               "[--sqlite3 PROGRAM]\n";
        return 2;
    }
    admin::registerClientProcedures();
    try {
        std::vector<Outcome> outcomes = run(path, false, month, repeat, program, out);
        if (!longPath.isEmpty()) {
            out << '\n';
            const std::vector<Outcome> longer = run(longPath, true, month, repeat, program, out);
            out << '\n';
            printNotes(outcomes, out);
            printNotes(longer, out);
        } else {
            out << '\n';
            printNotes(outcomes, out);
        }
    } catch (const DbError& error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
