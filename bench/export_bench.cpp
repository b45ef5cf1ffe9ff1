// Times the long printouts' exports as a clerk's script runs them: "orbista-admin export" as a
// whole process, for CSV, XLSX and PDF, with its peak resident memory, beside the time the
// sqlite3 shell takes for the printout's row statement on the same file. Writes the five-year
// demo database first when the folder has none (about five minutes and 6.4 GiB).
//
// Usage: export_bench [DIR] [--admin PROGRAM] [--sqlite3 PROGRAM] [--only NAME] [--sql]
//   DIR        where the demo database is, or is to be written (default /work/bench-d5)
//   --sql      print each listing's row statement as the shell is given it, and time nothing
//   --admin    the orbista-admin to time (default: the one built beside this program)
//   --sqlite3  the shell to compare with (default sqlite3)
//   --only     time only the listings whose name contains NAME

#include "bench/sqliteshell.h"
#include "db/database.h"
#include "inpatient/inpatientfees_sql.h"
#include "outpatient/doctorincome_sql.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <vector>

using namespace orbista;

namespace {

// The demo the goals are measured on: five years up to the end of November 2026.
const QString kDemoDays = QStringLiteral("1826");
const QString kDemoEnd = QStringLiteral("2026-11-30");

struct Listing {
    QString name;
    QString screen;
    QString printout;
    QString from;
    QString to;
    Statement rows;  // the printout's row statement, for the shell
};

std::vector<Listing> listings() {
    const QString month = QStringLiteral("2026-11-01");
    const QString year = QStringLiteral("2025-12-01");
    const QString end = kDemoEnd;
    const QString fees = QStringLiteral("Tfrmzy_query_fyinman");
    const QString charges = QStringLiteral("Tfrmmz_query_cost_doctor");
    return {
        {QStringLiteral("inpatient fee lines, November"), fees, QStringLiteral("QuickRep1"), month,
         end, inpatientfees::feeLines({{}, month, end})},
        {QStringLiteral("inpatient fee lines, a year"), fees, QStringLiteral("QuickRep1"), year,
         end, inpatientfees::feeLines({{}, year, end})},
        {QStringLiteral("outpatient charge lines, a year"), charges, QStringLiteral("QuickRep2"),
         year, end, doctorincome::charges({}, year, end)},
    };
}

struct Run {
    bool ok = false;
    double seconds = 0;
    double peakMb = 0;
    QString errors;  // what the command wrote to standard error
};

// Runs `program` in `folder` as a process of its own, standard error kept, and times it.
Run runTimed(const QString& program, const QStringList& arguments, const QString& folder) {
    QTemporaryDir scratch;
    const QByteArray errPath = QFile::encodeName(scratch.filePath(QStringLiteral("stderr")));
    std::vector<QByteArray> args{QFile::encodeName(program)};
    for (const QString& a : arguments) {
        args.push_back(a.toLocal8Bit());
    }
    std::vector<char*> argv;
    for (QByteArray& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const QByteArray dir = QFile::encodeName(folder);
    QElapsedTimer clock;
    clock.start();
    const pid_t child = fork();
    if (child == 0) {
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = ::open("/dev/null", O_RDWR);
        if (err < 0 || nothing < 0 || ::chdir(dir.constData()) != 0) {
            _exit(127);
        }
        ::dup2(nothing, STDIN_FILENO);
        ::dup2(nothing, STDOUT_FILENO);
        ::dup2(err, STDERR_FILENO);
        ::execv(argv[0], argv.data());
        _exit(127);
    }
    Run run;
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child) {
        run.errors = QStringLiteral("cannot run %1").arg(program);
        return run;
    }
    run.seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts in KiB
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    QFile errors(QString::fromLocal8Bit(errPath));
    if (errors.open(QIODevice::ReadOnly)) {
        run.errors = QString::fromUtf8(errors.readAll()).trimmed();
    }
    return run;
}

// "排版完成，共 N 页" as the export command reports it.
std::optional<int> pagesOf(const QString& errors) {
    static const QRegularExpression pages(QStringLiteral("共 (\\d+) 页"));
    const QRegularExpressionMatch m = pages.match(errors);
    return m.hasMatch() ? std::optional<int>(m.captured(1).toInt()) : std::nullopt;
}

QString cell(const Run& run) {
    if (!run.ok) {
        return QStringLiteral("failed");
    }
    return QStringLiteral("%1 s, %2 MB").arg(run.seconds, 0, 'f', 2).arg(run.peakMb, 0, 'f', 0);
}

QString ratio(const Run& run, std::optional<double> shellSeconds) {
    if (!run.ok || !shellSeconds || *shellSeconds <= 0) {
        return QStringLiteral("-");
    }
    return QStringLiteral("%1×").arg(run.seconds / *shellSeconds, 0, 'f', 1);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QStringList args = app.arguments().mid(1);
    QString folder = QStringLiteral("/work/bench-d5");
    QString admin =
        QDir(app.applicationDirPath()).filePath(QStringLiteral("../admin/orbista-admin"));
    QString sqlite3 = QStringLiteral("sqlite3");
    QString only;
    bool sqlOnly = false;
    for (int i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == u"--admin" && hasValue) {
            admin = args[++i];
        } else if (args[i] == u"--sqlite3" && hasValue) {
            sqlite3 = args[++i];
        } else if (args[i] == u"--only" && hasValue) {
            only = args[++i];
        } else if (args[i] == u"--sql") {
            sqlOnly = true;
        } else if (!args[i].startsWith(u"--")) {
            folder = args[i];
        } else {
            out << "usage: export_bench [DIR] [--admin PROGRAM] [--sqlite3 PROGRAM] [--only "
                   "NAME] [--sql]\n";
            return 2;
        }
    }
    admin = QFileInfo(admin).absoluteFilePath();
    folder = QFileInfo(folder).absoluteFilePath();
    const QString database = QDir(folder).filePath(QStringLiteral("orbista.db"));
    QDir().mkpath(folder);
    if (!QFileInfo::exists(database)) {
        out << "writing the five-year demo database in " << folder << " ...\n";
        out.flush();
        const Run demo = runTimed(admin,
                                  {QStringLiteral("demo"), folder, QStringLiteral("--days"),
                                   kDemoDays, QStringLiteral("--end"), kDemoEnd},
                                  folder);
        if (!demo.ok) {
            out << "demo failed: " << demo.errors << '\n';
            return 1;
        }
        out << QStringLiteral("written in %1 s\n").arg(demo.seconds, 0, 'f', 0);
    }

    Database::shared().openSqlite(database);
    const QString output = QDir(folder).filePath(QStringLiteral("export-bench"));
    QDir().mkpath(output);
    if (!sqlOnly) {
        out << "program: " << admin << "\n\n";
        out << "| Export (whole command) | Rows | Pages | CSV | XLSX | PDF | PDF per page | "
               "Statement "
               "in the shell | CSV / shell | XLSX / shell |\n";
        out << "|---|---|---|---|---|---|---|---|---|---|\n";
    }
    out.flush();
    for (const Listing& listing : listings()) {
        if (!only.isEmpty() && !listing.name.contains(only)) {
            continue;
        }
        const QString sql = bench::literalSql(Database::shared(), listing.rows);
        if (sqlOnly) {
            out << "-- " << listing.name << '\n' << sql << ";\n";
            continue;
        }
        QString shellError;
        const std::optional<double> shellMs = bench::shellMs(sqlite3, database, sql, 1, shellError);
        const bench::ShellRun counted = bench::shell(
            sqlite3, database, QStringLiteral("select count(*) from (%1);\n").arg(sql));
        const std::optional<double> shellSeconds =
            shellMs ? std::optional<double>(*shellMs / 1000.0) : std::nullopt;
        std::vector<Run> runs;
        for (const QString& format :
             {QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("pdf")}) {
            const QString file =
                QDir(output).filePath(QStringLiteral("%1.%2").arg(listing.screen, format));
            runs.push_back(runTimed(admin,
                                    {QStringLiteral("export"), listing.screen, listing.printout,
                                     QStringLiteral("--from"), listing.from, QStringLiteral("--to"),
                                     listing.to, QStringLiteral("--") + format, file},
                                    folder));
            if (!runs.back().ok) {
                QTextStream(stderr)
                    << listing.name << ' ' << format << ": " << runs.back().errors << '\n';
            }
            QFile::remove(file);
        }
        const std::optional<int> pages = pagesOf(runs[2].errors);
        const QString perPage =
            runs[2].ok && pages && *pages > 0
                ? QStringLiteral("%1 ms").arg(runs[2].seconds * 1000.0 / *pages, 0, 'f', 2)
                : QStringLiteral("-");
        out << "| " << listing.name << " | " << counted.output.trimmed() << " | "
            << (pages ? QString::number(*pages) : QStringLiteral("-")) << " | " << cell(runs[0])
            << " | " << cell(runs[1]) << " | " << cell(runs[2]) << " | " << perPage << " | "
            << (shellSeconds ? QStringLiteral("%1 s").arg(*shellSeconds, 0, 'f', 2)
                             : QStringLiteral("failed: ") + shellError)
            << " | " << ratio(runs[0], shellSeconds) << " | " << ratio(runs[1], shellSeconds)
            << " |\n";
        out.flush();
    }
    return 0;
}
