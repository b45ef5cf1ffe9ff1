/*
 * Dispatches one orbista-admin command line to its handler and turns the outcome into an exit
 * code. run() registers the subsystems' query units, then matches the command word against the
 * built-in commands: schema, indexes, procedures, init, uninstall, check, --version and demo.
 * After those it tries the commands other libraries appended through addCommand. The print-only
 * commands build statements from a dialect option alone. init and check open the database that the
 * data-link file names and read its catalog first. Every handler writes results to `out` and
 * messages to `err`, and run flushes both before returning.
 */
#include "admin/admincommands.h"

#include "admin/clientprocedures.h"
#include "admin/democommand.h"
#include "admin/installplan.h"
#include "db/database.h"
#include "db/dayindexes.h"
#include "db/schema.h"
#include "db/storedprocedures.h"
#include "version/version.h"

#include <algorithm>
#include <optional>

namespace orbista::admin {

namespace {

// kFailed also covers check finding gaps and init being refused consent. kUsage also covers a
// data-link file that does not open.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

// One command registered through addCommand. run compares name with the command word, and
// printUsage writes usage exactly as given, with nothing added between entries.
struct AddedCommand {
    QString name;
    QString usage;
    Command run;
};

// A function-local static, so it is built on first use and holds whatever addCommand appended
// before run looks it up. The shown code only appends to it.
QList<AddedCommand>& addedCommands() {
    static QList<AddedCommand> commands;
    return commands;
}

// Built-in usage first, then the demo lines, then each added command's usage in the order the
// commands were added.
void printUsage(QTextStream& err) {
    err << "usage: orbista-admin <command> [options]\n"
           "commands:\n"
           "  schema --dialect sqlite|mssql  print the DDL of every table and index\n"
           "  procedures                     print the T-SQL of the stored procedures\n"
           "  init [--dry-run [--dialect sqlite|mssql]] [--yes]\n"
           "                                 create the missing tables (and on SQL Server the\n"
           "                                 client's procedures and the day expressions'\n"
           "                                 computed columns and indexes) in the database that\n"
           "                                 orbista.udl names (in the working directory,\n"
           "                                 else ~/.config/orbista-finance, else\n"
           "                                 /etc/orbista-finance); on SQL Server it asks\n"
           "                                 before altering a table that exists unless --yes;\n"
           "                                 --dry-run prints the statements and changes\n"
           "                                 nothing (with --dialect: for an empty database)\n"
           "  uninstall --dialect sqlite|mssql\n"
           "                                 print the statements that remove what init adds\n"
           "                                 besides tables (procedures, day indexes, computed\n"
           "                                 columns)\n"
           "  check                          list the tables, columns and procedures that\n"
           "                                 database lacks; prints \"ok\" when none\n"
           "                                 (day indexes it lacks follow as advice)\n"
           "  indexes --dialect sqlite|mssql print the indexes of the day expressions the\n"
           "                                 client's statements compare\n"
           "  --version                      print the version\n"
        << demoUsage();
    for (const AddedCommand& c : addedCommands()) {
        err << c.usage;
    }
}

// Only these exact lowercase words match. Any other spelling gives nullopt, which every caller
// turns into the usage text.
std::optional<Dialect> dialectNamed(const QString& name) {
    if (name == QLatin1String("sqlite")) {
        return Dialect::Sqlite;
    }
    if (name == QLatin1String("mssql")) {
        return Dialect::SqlServer;
    }
    return std::nullopt;
}

// Accepts "--dialect NAME" and "--dialect=NAME" as the only option.
std::optional<Dialect> dialectOption(const QStringList& options) {
    static const QString flag = QStringLiteral("--dialect");
    // Any other shape gives nullopt: a bare --dialect, an extra option, or no option at all.
    if (options.size() == 2 && options[0] == flag) {
        return dialectNamed(options[1]);
    }
    // For "--dialect=mssql", mid(9 + 1) skips the nine-character flag and the equals sign, leaving
    // "mssql".
    if (options.size() == 1 && options[0].startsWith(flag + u'=')) {
        return dialectNamed(options[0].mid(flag.size() + 1));
    }
    return std::nullopt;
}

int printDayIndexes(const QStringList& options, QTextStream& out, QTextStream& err) {
    const std::optional<Dialect> dialect = dialectOption(options);
    if (!dialect) {
        printUsage(err);
        return kUsage;
    }
    // SQLite statements end with a semicolon. SQL Server statements are each followed by a GO
    // line. Either way a blank line follows.
    const QString terminator =
        *dialect == Dialect::Sqlite ? QStringLiteral(";\n\n") : QStringLiteral("\nGO\n\n");
    for (const QString& statement :
         schema::dayIndexStatements(*dialect, schema::Creation::IfMissing)) {
        out << statement << terminator;
    }
    return kDone;
}

int printSchema(const QStringList& options, QTextStream& out, QTextStream& err) {
    const std::optional<Dialect> dialect = dialectOption(options);
    if (!dialect) {
        printUsage(err);
        return kUsage;
    }
    out << schema::ddlScript(*dialect);
    return kDone;
}

// The data-link file's own errors name the file; the administrator fixes it and retries.
bool openFromUdl(Database& db, QTextStream& err,
                 Database::MissingFile missing = Database::MissingFile::Refuse) {
    // Catching here turns an unusable data link into a message and a usage exit for init and
    // check, instead of an exception leaving run.
    try {
        db.openFromUdl({}, missing);
        return true;
    } catch (const DbError& error) {
        err << error.message() << '\n';
        return false;
    }
}

struct InitOptions {
    bool dryRun = false;
    bool yes = false;
    std::optional<Dialect> dialect;  // with --dry-run: the plan for an empty database of it
};

// "--dry-run", "--yes" and, with --dry-run only, "--dialect NAME"; nothing else.
std::optional<InitOptions> initOptions(const QStringList& options) {
    InitOptions init;
    // Each flag may appear only once. A repeated --dry-run, --yes or --dialect fails its branch's
    // guard and reaches the refusal in the else branch.
    for (qsizetype i = 0; i < options.size(); ++i) {
        if (options[i] == u"--dry-run" && !init.dryRun) {
            init.dryRun = true;
        } else if (options[i] == u"--yes" && !init.yes) {
            init.yes = true;
        } else if (options[i] == u"--dialect" && i + 1 < options.size() && !init.dialect) {
            init.dialect = dialectNamed(options[++i]);
            if (!init.dialect) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    // A dialect is accepted only together with --dry-run, so "--dialect sqlite" alone ends in the
    // usage text.
    if (init.dialect && !init.dryRun) {
        return std::nullopt;
    }
    return init;
}

// Creates each table the database lacks, with its indexes, and adds what the tables that
// exist lack, all in one transaction; then, on SQL Server, the client's procedures. Tables
// that exist are left as they are, also when they lack columns (check lists those).
int initSchema(const QStringList& arguments, QTextStream& out, QTextStream& err, QTextStream* in) {
    const std::optional<InitOptions> options = initOptions(arguments);
    if (!options) {
        printUsage(err);
        return kUsage;
    }
    if (options->dialect) {
        // The plan is built against an empty catalog, so the script creates everything; no
        // data-link file or database is opened on this path.
        out << script(*options->dialect, installPlan(*options->dialect, {}).statements());
        return kDone;
    }
    Database db;
    // A dry run never makes a file.
    if (!openFromUdl(
            db, err,
            options->dryRun ? Database::MissingFile::Refuse : Database::MissingFile::Create)) {
        return kUsage;
    }
    // Declared outside the try because the summary after the catch still reads createdTables.
    InstallPlan plan;
    try {
        // The catalog read from the open database decides which tables are created and which
        // existing ones are altered.
        plan = installPlan(db.dialect(), schema::readCatalog(db));
        if (options->dryRun) {
            out << script(db.dialect(), plan.statements());
            return kDone;
        }
        // consentToAlter weighs --yes and the answer read from `in`. A no exits with 1 before any
        // statement runs.
        if (!consentToAlter(plan, db.dialect(), options->yes, out, err, in)) {
            return kFailed;
        }
        // Created and altered tables go through one guard. If a statement throws, commit is never
        // reached and the DbError handler reports it.
        Transaction guard(db);
        for (const QString& statement : plan.createTables + plan.alterTables) {
            db.execute(statement);
        }
        guard.commit();
        // The procedures run only after the commit, outside the guard, so a failing procedure
        // statement leaves the committed tables in place and still exits with 1.
        for (const QString& statement : plan.procedures) {
            db.execute(statement);
        }
        // When the plan held any procedure statement, every entry of storedProcedures() is
        // reported, not only those the plan held.
        if (!plan.procedures.isEmpty()) {
            for (const StoredProcedure& p : storedProcedures()) {
                out << "created procedure " << p.name << '\n';
            }
        }
    } catch (const DbError& error) {
        err << error.message() << '\n';
        return kFailed;
    }
    // Reached only after success. With 3 of 20 tables missing, it prints three "created table"
    // lines and then "3 of 20 tables created".
    for (const QString& name : plan.createdTables) {
        out << "created table " << name << '\n';
    }
    if (plan.createdTables.isEmpty()) {
        out << "all " << schema::tables().size() << " tables exist; nothing created\n";
    } else {
        out << plan.createdTables.size() << " of " << schema::tables().size()
            << " tables created\n";
    }
    return kDone;
}

int printUninstall(const QStringList& options, QTextStream& out, QTextStream& err) {
    const std::optional<Dialect> dialect = dialectOption(options);
    if (!dialect) {
        printUsage(err);
        return kUsage;
    }
    out << script(*dialect, uninstallStatements(*dialect));
    return kDone;
}

int checkSchema(QTextStream& out, QTextStream& err) {
    Database db;
    // Opened with the default MissingFile::Refuse, so check never creates a database file.
    if (!openFromUdl(db, err)) {
        return kUsage;
    }
    QStringList gaps;
    QStringList advice;
    try {
        const schema::Catalog catalog = schema::readCatalog(db);
        gaps = schema::findGaps(catalog, schema::requiredProcedures(db.dialect()));
        advice = schema::missingDayIndexes(db, catalog);
    } catch (const DbError& error) {
        err << error.message() << '\n';
        return kFailed;
    }
    for (const QString& gap : gaps) {
        out << gap << '\n';
    }
    if (gaps.isEmpty()) {
        out << "ok\n";
    }
    // Slow without them, never wrong: advice, not a gap.
    for (const QString& line : advice) {
        out << "advice: " << line << " (orbista-admin init adds it)\n";
    }
    // Only gaps decide the exit: advice lines alone still return 0.
    return gaps.isEmpty() ? kDone : kFailed;
}

}  // namespace

void addCommand(const QString& name, const QString& usage, Command command) {
    // Duplicate names are appended as they are; run uses the first match, and only when no
    // built-in command has that name.
    addedCommands().append({name, usage, std::move(command)});
}

int run(const QStringList& arguments) {
    QTextStream out(stdout);
    QTextStream err(stderr);
    QTextStream in(stdin);
    return run(arguments, out, err, &in);
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err, QTextStream* in) {
    // Runs on every call, before dispatch, so the subsystems' query units are registered before
    // any command reads them.
    registerClientProcedures();
    // value(1) is empty when no command word was given, which matches nothing and falls to the
    // usage branch.
    const QString command = arguments.value(1);
    const QStringList options = arguments.mid(2);
    int code = kUsage;
    // --version, procedures and check take no options. Given any, they fall through the chain to
    // the usage text.
    if (command == QLatin1String("--version") && options.isEmpty()) {
        out << "orbista-admin " << buildVersion() << '\n';
        code = kDone;
    } else if (command == QLatin1String("schema")) {
        code = printSchema(options, out, err);
    } else if (command == QLatin1String("indexes")) {
        code = printDayIndexes(options, out, err);
    } else if (command == QLatin1String("procedures") && options.isEmpty()) {
        out << storedProceduresScript();
        code = kDone;
    } else if (command == QLatin1String("init")) {
        code = initSchema(options, out, err, in);
    } else if (command == QLatin1String("uninstall")) {
        code = printUninstall(options, out, err);
    } else if (command == QLatin1String("check") && options.isEmpty()) {
        code = checkSchema(out, err);
    } else if (command == QLatin1String("demo")) {
        code = runDemo(options, out, err);
    } else if (auto added = std::find_if(addedCommands().begin(), addedCommands().end(),
                                         [&](const AddedCommand& c) { return c.name == command; });
               added != addedCommands().end()) {
        code = added->run(options, out, err);
    } else {
        printUsage(err);
    }
    // Both streams are flushed before returning, so nothing written is left buffered when the
    // caller exits.
    out.flush();
    err.flush();
    return code;
}

}  // namespace orbista::admin
