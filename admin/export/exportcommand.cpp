/*
 * Implements the export command, which renders a registered screen's printout, or the lines behind
 * one of its figures, to a file. parse turns options into a Request. printoutOf or findDrill then
 * picks what to render, and valuesOf checks the filter values. openAndSignIn opens the shared
 * database, refuses to write over the database, data-link or print-record files, and fills the
 * Session as a login would. The file is written through writeWhole: it goes to a ".part" file that
 * is renamed into place. Each successful export appends a print record. Exceptions become exit
 * statuses in statusOf.
 */
#include "admin/export/exportcommand.h"

#include "admin/admincommands.h"
#include "app/Unitdm1.h"
#include "app/operatorlogin.h"
#include "app/screens.h"
#include "common/fileerrors.h"
#include "common/session.h"
#include "db/database.h"
#include "finance/monthclose_sql.h"
#include "report/csvsheet.h"
#include "report/pagepipeline.h"
#include "report/paginator.h"
#include "report/printedsheet.h"
#include "report/printrecord.h"
#include "report/reporterror.h"
#include "report/reportoutput.h"
#include "report/xlsxsheet.h"
#include "screenkit/gridexport.h"
#include "screenkit/lineswindow.h"
#include "screenkit/printjob.h"
#include "screenkit/screenregistry.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace orbista::admin {

namespace {

constexpr int kWritten = 0;
constexpr int kNothing = 1;
constexpr int kUsage = 2;
constexpr int kDatabaseFailed = 3;
constexpr int kNotWritten = 4;

// A wrong password costs this long, so a script cannot try many in a row.
constexpr unsigned long kWrongPasswordDelayMs = 2000;

const QString kUsageText = QStringLiteral(
    "  export --list                  every screen's printouts and the values they take\n"
    "  export CLASS [PRINTOUT] --from yyyy-mm-dd --to yyyy-mm-dd [--set NAME=VALUE]...\n"
    "         (--pdf FILE | --xlsx FILE | --csv FILE) [--operator CODE]\n"
    "  export CLASS [PRINTOUT] --month yyyy-mm ...\n"
    "                                 a month's printout: the month, and its days as the period\n"
    "  export CLASS --lines KEY --from … --to … [--set NAME=VALUE]... --group NAME=VALUE...\n"
    "         (--xlsx FILE | --csv FILE) [--operator CODE]\n"
    "                                 the lines behind one figure of the screen (export --list\n"
    "                                 names its figures and what picks one)\n"
    "                                 fills the screen's printout as its preview shows it\n"
    "                                 and writes the file, in the database orbista.udl names;\n"
    "                                 the operator's password comes from ORBISTA_PASSWORD\n"
    "                                 or is asked on the terminal\n"
    "                                 exit: 0 written, 1 nothing found, 2 refused, 3 database\n"
    "                                 failure, 4 output not written\n");

// A refusal: the message for standard error and the exit status.
struct Refusal {
    // One of the exit statuses below; every refusal built in this file uses kUsage.
    int status;
    QString message;
};

struct Request {
    QString className;
    QString printout;
    QString from;
    QString to;
    // Values from --set and --month. "start" and "end" are filled later from --from and --to.
    FilterValues values;
    QString format;  // "pdf", "xlsx", "csv"
    QString file;
    QString operatorCode;
    QString lines;       // a figure's key: its lines instead of a printout
    QVariantMap groups;  // what picks the figure (--group)
};

// The round trip rejects text QDate would parse but not print back identically, so only the
// canonical yyyy-MM-dd form passes.
bool isDay(const QString& text) {
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return day.isValid() && day.toString(QStringLiteral("yyyy-MM-dd")) == text;
}

// Reads the options; a refusal names what is wrong.
std::variant<Request, Refusal> parse(const QStringList& options) {
    Request r;
    QStringList positional;
    QDate month;
    for (int i = 0; i < options.size(); ++i) {
        const QString& o = options[i];
        // Takes the next option as this one's value and advances i, so the loop does not read that
        // word again.
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= options.size()) {
                return std::nullopt;
            }
            return options[++i];
        };
        if (o == u"--from" || o == u"--to" || o == u"--set" || o == u"--pdf" || o == u"--xlsx" ||
            o == u"--csv" || o == u"--operator" || o == u"--lines" || o == u"--group" ||
            o == u"--month") {
            const std::optional<QString> v = value();
            if (!v) {
                return Refusal{kUsage, o + QStringLiteral(" 后缺少取值")};
            }
            // A repeated --month overwrites both the month value and the month used for the
            // default period.
            if (o == u"--month") {
                // A month's printout: the month's value, and its days as the period.
                const QDate first = monthclose::monthOf(*v);
                if (!first.isValid()) {
                    return Refusal{kUsage, QStringLiteral("--month 须为 yyyy-mm 月份：") + *v};
                }
                r.values.insert(QStringLiteral("month"), *v);
                month = first;
            } else if (o == u"--from") {
                r.from = *v;
            } else if (o == u"--to") {
                r.to = *v;
            } else if (o == u"--operator") {
                r.operatorCode = *v;
            } else if (o == u"--lines") {
                r.lines = *v;
            } else if (o == u"--group") {
                const qsizetype eq = v->indexOf(u'=');
                if (eq <= 0) {
                    return Refusal{kUsage, QStringLiteral("--group 须写成 NAME=VALUE：") + *v};
                }
                r.groups.insert(v->left(eq), v->mid(eq + 1));
            } else if (o == u"--set") {
                const qsizetype eq = v->indexOf(u'=');
                if (eq <= 0) {
                    return Refusal{kUsage, QStringLiteral("--set 须写成 NAME=VALUE：") + *v};
                }
                r.values.insert(v->left(eq), v->mid(eq + 1));
            } else {
                if (!r.format.isEmpty()) {
                    return Refusal{kUsage, QStringLiteral("只能指定一个输出文件")};
                }
                // The format is the flag without its dashes, "--xlsx" giving "xlsx". A second file
                // option is refused above.
                r.format = o.mid(2);
                r.file = *v;
            }
        } else if (o.startsWith(u"--")) {
            return Refusal{kUsage, QStringLiteral("不认识的选项：") + o};
        } else {
            positional << o;
        }
    }
    // With --lines only the class may be positional; a printout name as well is refused.
    if (!r.lines.isEmpty() && positional.size() > 1) {
        return Refusal{kUsage, QStringLiteral("--lines 与打印表名不能同时指定")};
    }
    if (!r.lines.isEmpty() && r.format == u"pdf") {
        return Refusal{kUsage, QStringLiteral("明细只写 --xlsx 或 --csv")};
    }
    if (r.lines.isEmpty() && !r.groups.isEmpty()) {
        return Refusal{kUsage, QStringLiteral("--group 只用于 --lines")};
    }
    if (positional.isEmpty() || positional.size() > 2) {
        return Refusal{kUsage, QStringLiteral("请指定一个窗口类名（可再指定一个打印表名）")};
    }
    r.className = positional.value(0);
    r.printout = positional.value(1);
    // Applied after the loop, so an explicit --from or --to wins whatever its position. The
    // default end is the day before the next month's first day: for a 30-day month, day 1 plus one
    // month minus one day is the 30th.
    if (month.isValid()) {
        r.from = r.from.isEmpty() ? month.toString(QStringLiteral("yyyy-MM-dd")) : r.from;
        r.to = r.to.isEmpty()
                   ? month.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"))
                   : r.to;
    }
    // Also refuses an empty period, so a request with neither --from/--to nor --month stops here.
    if (!isDay(r.from) || !isDay(r.to)) {
        return Refusal{kUsage, QStringLiteral("--from 和 --to 须为 yyyy-mm-dd 日期")};
    }
    if (r.format.isEmpty()) {
        return Refusal{kUsage, QStringLiteral("请用 --pdf、--xlsx 或 --csv 指定输出文件")};
    }
    return r;
}

// Prints each printout with its filters, then each drill with the columns that pick its figure. A
// cross column is marked as one that may be left out for the whole row's total.
void list(QTextStream& out) {
    for (const ScreenRecord& screen : registeredScreens()) {
        for (const Printout& p : screen.printouts) {
            out << screen.className << ' ' << p.name << '\n';
            for (const FilterSpec& f : p.filters) {
                out << "    " << f.name << "  " << f.meaning;
                if (!f.defaultValue.isEmpty()) {
                    out << QStringLiteral("（默认 ") << f.defaultValue << QStringLiteral("）");
                }
                out << QStringLiteral("  [") << f.accepted() << QStringLiteral("]\n");
            }
        }
        for (const Drill& d : screen.drills) {
            QStringList picks = d.figure.groupColumns;
            for (QString& pick : picks) {
                if (d.figure.crossColumns.contains(pick)) {
                    pick += QStringLiteral("（可省：整行合计）");
                }
            }
            out << screen.className << QStringLiteral(" --lines ") << d.figure.key
                << QStringLiteral("  ") << d.figure.caption << QStringLiteral("明细，--group ")
                << picks.join(QStringLiteral(", ")) << '\n';
        }
    }
}

std::variant<const Printout*, Refusal> printoutOf(const Request& r) {
    const ScreenRecord* screen = findScreen(r.className);
    if (!screen) {
        return Refusal{kUsage, QStringLiteral("没有这个窗口：") + r.className +
                                   QStringLiteral("（export --list 列出全部）")};
    }
    QStringList names;
    for (const Printout& p : screen->printouts) {
        names << p.name;
        // An exact name matches; an empty name matches only when the screen has exactly one
        // printout.
        if (p.name == r.printout || (r.printout.isEmpty() && screen->printouts.size() == 1)) {
            return &p;
        }
    }
    if (names.isEmpty()) {
        return Refusal{kUsage, r.className + QStringLiteral(" 没有打印表")};
    }
    // With no name given, the refusal asks for one and lists every printout; with a wrong name, it
    // names it and lists the choices.
    return Refusal{kUsage, (r.printout.isEmpty() ? QStringLiteral("请指定打印表：")
                                                 : QStringLiteral("没有这个打印表：") + r.printout +
                                                       QStringLiteral("；可选：")) +
                               names.join(QStringLiteral(", "))};
}

// The period and every value given, checked against what the printout takes, defaults filled.
std::variant<FilterValues, Refusal> valuesOf(const Request& r, const Printout& p) {
    for (auto it = r.values.begin(); it != r.values.end(); ++it) {
        // The period comes only from --from/--to, so "start" or "end" given through --set is
        // refused.
        if (it.key() == u"start" || it.key() == u"end") {
            return Refusal{kUsage,
                           QStringLiteral("期间用 --from 和 --to 指定，不用 --set ") + it.key()};
        }
    }
    FilterValues given = r.values;
    // A printout of one day takes the start alone.
    given.insert(QStringLiteral("start"), r.from);
    // "end" is added only when the printout declares it, so a one-day printout is never handed an
    // end value.
    if (p.takes(QStringLiteral("end"))) {
        given.insert(QStringLiteral("end"), r.to);
    }
    auto checked = p.checkedValues(given);
    if (const auto* why = std::get_if<QString>(&checked)) {
        return Refusal{kUsage, *why};
    }
    return std::get<FilterValues>(std::move(checked));
}

// The password of the operator signing the export: ORBISTA_PASSWORD, else asked on the
// terminal without echo; nullopt when neither is there.
std::optional<QString> operatorPassword(const QString& code, QTextStream& err) {
    // Any set value wins, including an empty one, and no terminal is asked.
    if (qEnvironmentVariableIsSet("ORBISTA_PASSWORD")) {
        return qEnvironmentVariable("ORBISTA_PASSWORD");
    }
    // Without a terminal on stdin there is nobody to ask, so nullopt makes logIn refuse with the
    // ORBISTA_PASSWORD hint.
    if (!isatty(STDIN_FILENO)) {
        return std::nullopt;
    }
    err << QStringLiteral("操作员 %1 的密码：").arg(code);
    err.flush();
    termios saved{};
    // Echo is turned off only when the terminal's settings could be read, and the same saved
    // settings are restored after the line is read.
    const bool quiet = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (quiet) {
        termios silent = saved;
        silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    QTextStream in(stdin);
    const QString typed = in.readLine();
    if (quiet) {
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    }
    err << '\n';
    return typed;
}

// The session the screens would have after a login: hospital name, operator, department "01".
// The operator signs the print record, so the login's rules hold: the right password and a
// grade the client admits.
std::optional<Refusal> logIn(Database& db, const QString& operatorCode, QTextStream& err) {
    Session& s = Session::current();
    s.clear();
    auto hospital = db.query(hospitalNameStatement());
    // An empty result leaves the hospital name empty rather than reading row 0.
    s.hospitalName = hospital->isEmpty() ? QString() : hospital->text(0, 0);
    // With no operator code the session has no operator, only the hospital name and the
    // department.
    if (!operatorCode.isEmpty()) {
        OperatorLogin login(db);
        if (!login.lookup(operatorCode)) {
            return Refusal{kUsage, QStringLiteral("没有这个操作员：") + operatorCode};
        }
        const std::optional<QString> password = operatorPassword(operatorCode, err);
        if (!password) {
            return Refusal{kUsage,
                           QStringLiteral("请在环境变量 ORBISTA_PASSWORD 中给出操作员 %1 的密码")
                               .arg(operatorCode)};
        }
        // Checked in order: the operator exists, a password is available, it matches, and the
        // trimmed grade is admitted. Each step refuses with exit 2.
        const std::optional<OperatorRow> row = login.match(operatorCode, *password);
        if (!row) {
            QThread::msleep(kWrongPasswordDelayMs);
            return Refusal{kUsage, QStringLiteral("操作员 %1 的密码不对").arg(operatorCode)};
        }
        if (!OperatorLogin::isAdmittedGrade(row->grade.trimmed())) {
            return Refusal{kUsage,
                           QStringLiteral("操作员 %1（%2）不能导出：只有财务科查询和系统管理员可以")
                               .arg(operatorCode, row->grade.trimmed())};
        }
        s.operatorCode = row->code;
        s.operatorName = row->name;
        s.operatorGrade = row->grade.trimmed();
    }
    s.loginDepartmentCode = QStringLiteral("01");
    return std::nullopt;
}

struct FileIdentity {
    // Device and inode together name one file, whatever path reaches it.
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0) {
        return std::nullopt;
    }
    return FileIdentity{st.st_dev, st.st_ino};
}

// The files an export must never replace: the database (with SQLite's journals beside it), the
// data link and the print record. Compared by identity, so another name or a link to one of
// them is caught too.
std::optional<Refusal> guardedOutput(Database& db, const QString& file) {
    // The data link is taken relative to the working directory; the print record's path comes from
    // report::printLogPath.
    QStringList guarded{QDir::current().absoluteFilePath(QStringLiteral("orbista.udl")),
                        report::printLogPath()};
    if (const QString sqlite = db.sqliteFile(); !sqlite.isEmpty()) {
        guarded << sqlite << sqlite + QStringLiteral("-journal") << sqlite + QStringLiteral("-wal")
                << sqlite + QStringLiteral("-shm");
    }
    const QString part = file + QStringLiteral(".part");
    for (const QString& path : guarded) {
        const QString absolute = QFileInfo(path).absoluteFilePath();
        const auto kept = identityOf(absolute);
        // Both the target and its ".part" file are checked, because writeWhole writes the ".part"
        // first.
        for (const QString& written : {file, part}) {
            // When the guarded file exists, identities are compared; a target that does not exist
            // yet has no identity and never matches. When the guarded file is absent, absolute
            // paths are compared instead.
            const bool same = kept ? identityOf(written) == kept
                                   : QFileInfo(written).absoluteFilePath() == absolute;
            if (same) {
                return Refusal{kUsage,
                               QStringLiteral("不能写到 %1：它是数据库、数据链接或打印记录文件")
                                   .arg(QDir::toNativeSeparators(file))};
            }
        }
    }
    return std::nullopt;
}

// Writes beside the target and renames over it, so a failed run never leaves half a file.
// Failures name the file asked for and the reason.
void writeWhole(const QString& file, const std::function<void(const QString& path)>& write) {
    const QString part = file + QStringLiteral(".part");
    // Removes the partial file and throws a ReportError naming the requested file, so refuse never
    // returns to its caller.
    const auto refuse = [&](const QString& reason) {
        QFile::remove(part);
        throw report::ReportError(
            QStringLiteral("无法写入 %1：%2").arg(QDir::toNativeSeparators(file), reason));
    };
    // Clears a ".part" left by an earlier run before the probe truncates or creates it.
    QFile::remove(part);
    // Made first to find out early, and why, when the folder cannot take the file.
    const int probe =
        ::open(QFile::encodeName(part).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (probe < 0) {
        // errno from the failed open, such as a missing folder or no permission, becomes the
        // reason text.
        refuse(fileErrorText(errno));
    }
    ::close(probe);
    try {
        write(part);
    } catch (const report::ReportError& e) {
        // A writer's ReportError is re-thrown with the target's name. Any other exception removes
        // the part file and propagates unchanged to statusOf.
        refuse(e.message());
    } catch (...) {
        QFile::remove(part);
        throw;
    }
    // Reached only when write returned normally; the rename puts the finished file in place under
    // the requested name.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) !=
        0) {
        refuse(fileErrorText(errno));
    }
}

// What the print record needs of the pages written: their count and the last one.
struct PagesWritten {
    int pageCount = 0;
    report::ReportDocument lastPage;  // no page, or the last alone
};

// Lays the printout out a page at a time into `output`, keeping the last page. Pages are laid
// out on a thread of their own (`alongside`) only where drawing them is the longer work: a
// sheet takes a page in far less time than the two threads spend handing it over.
PagesWritten writePages(const report::ReportLayout& layout, report::PageReceiver& output,
                        QTextStream& err, bool alongside) {
    class Keeper : public report::PageReceiver {
      public:
        Keeper(report::PageReceiver& output, QTextStream& err) : output_(output), err_(err) {}
        void begin(const report::ReportDocument& outline, int pageCount) override {
            err_ << QStringLiteral("排版完成，共 %1 页\n").arg(pageCount);
            err_.flush();
            kept.pageCount = pageCount;
            output_.begin(outline, pageCount);
        }
        void page(report::Page&& page) override {
            // Only the page numbered like the page count is kept. With 5 pages, page 5 is copied
            // before being passed on; with 0 pages, none is.
            if (page.number == kept.pageCount) {
                kept.lastPage.pages.push_back(page);
            }
            output_.page(std::move(page));
        }
        void finish() override { output_.finish(); }
        PagesWritten kept;

      private:
        report::PageReceiver& output_;
        QTextStream& err_;
    } keeper(output, err);
    if (alongside) {
        // Only PDF output uses this; sheets are laid out on the calling thread with fitTexts off.
        report::paginateAlongside(layout, keeper);
    } else {
        report::PaginationOptions sheet;
        sheet.fitTexts = false;
        report::paginateInto(layout, keeper, sheet);
    }
    return std::move(keeper.kept);
}

// Opens the database, refuses an output over its own files and signs the operator in: the
// exit status when that fails.
std::optional<int> openAndSignIn(Database& db, const Request& r, const QString& file,
                                 QTextStream& err) {
    // ensureOpen comes first because guardedOutput asks the database for its SQLite file and logIn
    // queries it.
    try {
        db.ensureOpen();
        if (const auto refused = guardedOutput(db, file)) {
            err << refused->message << '\n';
            return refused->status;
        }
        if (const auto refused = logIn(db, r.operatorCode, err)) {
            err << refused->message << '\n';
            return refused->status;
        }
    } catch (const DbError& e) {
        err << e.message() << '\n';
        // A data-link fault is a refusal (2); any other database failure is 3.
        return e.fault() == DbFault::DataLink ? kUsage : kDatabaseFailed;
    }
    return std::nullopt;
}

// Runs an export, answering its status; a failure reports the database's or the writer's
// text and what it means for the file (nothing is written).
template <typename Export>
int statusOf(QTextStream& err, Export run) {
    // Handlers are tried in order, so database and report errors get their own statuses before the
    // std::exception fallback.
    try {
        return run();
    } catch (const DbError& e) {
        err << e.message() << '\n';
        return kDatabaseFailed;
    } catch (const report::ReportError& e) {
        err << e.message() << '\n';
        return kNotWritten;
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << '\n';
        return kNotWritten;
    }
}

int exportOne(const Request& r, const Printout& p, const FilterValues& values, QTextStream& err) {
    Database& db = Database::shared();
    // The file is made absolute first, so the guard, writeWhole and the messages all see the same
    // path.
    const QString file = QFileInfo(r.file).absoluteFilePath();
    if (const auto refused = openAndSignIn(db, r, file, err)) {
        return *refused;
    }
    return statusOf(err, [&] {
        err << QStringLiteral("正在查询 %1 %2 …\n").arg(r.className, p.name);
        err.flush();
        std::unique_ptr<PrintJob> job = p.fill(db, values);
        // A printout that refuses to fill exits 1, and nothing is written or recorded.
        if (job->refused()) {
            err << job->refusal() << '\n';
            return kNothing;
        }
        report::ReportLayout& layout = job->layout();
        PagesWritten written;
        writeWhole(file, [&](const QString& path) {
            // sheet is declared before output, so output, which writes into *sheet, is destroyed
            // first.
            std::unique_ptr<report::SheetWriter> sheet;
            std::unique_ptr<report::PageReceiver> output;
            if (r.format == u"pdf") {
                output = std::make_unique<report::PdfPages>(path);
            } else {
                if (r.format == u"xlsx") {
                    sheet = std::make_unique<report::XlsxSheetWriter>(path, layout.titleText());
                } else {
                    sheet = std::make_unique<report::CsvSheetWriter>(path);
                }
                output = std::make_unique<report::SheetPages>(*sheet);
            }
            // Runs inside writeWhole, so a throw here removes the ".part" file and no print record
            // is appended.
            written = writePages(layout, *output, err, r.format == u"pdf");
        });
        err << QStringLiteral("已写入 ") << file << '\n';

        report::PrintRecord record;
        record.operatorName = Session::current().operatorName;
        record.screen = r.className;
        record.printout = p.name;
        record.filters = values;
        record.pages = written.pageCount;
        // The grand total is read from the layout and the kept last page, which is why writePages
        // keeps it.
        record.grandTotal = report::grandTotalText(layout, written.lastPage);
        record.output = r.format + QStringLiteral(": ") + file;
        const QString unrecorded = report::appendPrintRecord(record);
        if (!unrecorded.isEmpty()) {
            // An unwritten record is only reported; the export still exits 0.
            err << unrecorded << '\n';  // the file is written all the same
        }
        return kWritten;
    });
}

// What picks the figure: every picking column given (a cross table's fee name may be left
// out for the row's total), nothing else.
std::variant<QVariantMap, Refusal> groupOf(const Request& r, const Drill& drill) {
    QVariantMap group;
    // With group columns dept and fee, and fee a cross column, "--group dept=X" alone picks the
    // row total. Leaving out dept is refused.
    for (const QString& column : drill.figure.groupColumns) {
        if (r.groups.contains(column)) {
            group.insert(column, r.groups.value(column));
        } else if (!drill.figure.crossColumns.contains(column)) {
            return Refusal{kUsage, QStringLiteral("请用 --group %1=… 指定是哪一项").arg(column)};
        }
    }
    // Any --group name outside the figure's columns is refused, with the valid names listed.
    for (auto it = r.groups.cbegin(); it != r.groups.cend(); ++it) {
        if (!drill.figure.groupColumns.contains(it.key())) {
            return Refusal{kUsage, QStringLiteral("%1 没有 --group %2；可用：%3")
                                       .arg(r.lines, it.key(),
                                            drill.figure.groupColumns.join(QStringLiteral(", ")))};
        }
    }
    return group;
}

int exportLines(const Request& r, const Drill& drill, const FilterValues& values,
                const QVariantMap& group, QTextStream& err) {
    Database& db = Database::shared();
    const QString file = QFileInfo(r.file).absoluteFilePath();
    if (const auto refused = openAndSignIn(db, r, file, err)) {
        return *refused;
    }
    return statusOf(err, [&] {
        const QString title =
            r.className + QStringLiteral(" ") + drill.figure.caption + QStringLiteral("明细");
        Lines lines = readLines(db, {title, drill.lines(values, group), drill.figure.amountColumn});
        // No lines exits 1 before any file is made or recorded.
        if (lines.count == 0) {
            err << QStringLiteral("没有明细") << '\n';
            return kNothing;
        }
        ResultSetModel model;
        model.setResult(lines.rows.get(), linesColumns(*lines.rows, drill.figure.amountColumn));
        writeWhole(file,
                   [&](const QString& path) { writeRows(model, path, title, r.format == u"csv"); });
        err << QStringLiteral("共 %1 行，合计 %2\n").arg(lines.count).arg(lines.sum.toString(2));
        err << QStringLiteral("已写入 ") << file << '\n';
        report::PrintRecord record;
        record.operatorName = Session::current().operatorName;
        record.screen = r.className;
        record.printout = QStringLiteral("明细 ") + drill.figure.key;
        record.filters = values;
        // The group values are stored with the filters in the record, so it shows which figure's
        // lines were exported.
        for (auto it = group.cbegin(); it != group.cend(); ++it) {
            record.filters.insert(it.key(), it.value().toString());
        }
        record.output = r.format + QStringLiteral(": ") + file;
        if (const QString unrecorded = report::appendPrintRecord(record); !unrecorded.isEmpty()) {
            err << unrecorded << '\n';
        }
        return kWritten;
    });
}

// `export CLASS --lines KEY …`.
int runLinesExport(const Request& r, QTextStream& err) {
    const Drill* drill = findDrill(r.className, r.lines);
    if (!drill) {
        const ScreenRecord* screen = findScreen(r.className);
        QStringList keys;
        // The error lists the screen's drill keys, "（无）" when it has none, or says the class does
        // not exist.
        for (const Drill& d : screen ? screen->drills : QList<Drill>{}) {
            keys << d.figure.key;
        }
        err << (screen ? QStringLiteral("%1 没有明细 %2；可用：%3")
                             .arg(r.className, r.lines,
                                  keys.isEmpty() ? QStringLiteral("（无）")
                                                 : keys.join(QStringLiteral(", ")))
                       : QStringLiteral("没有这个窗口：") + r.className)
            << '\n';
        return kUsage;
    }
    // valuesOf is reused by wrapping the drill's filters in a Printout named by the figure key, so
    // the period and --set values get the same checks as a printout's.
    const auto values = valuesOf(r, Printout{r.lines, drill->filters, {}});
    if (const auto* refused = std::get_if<Refusal>(&values)) {
        err << refused->message << '\n';
        return refused->status;
    }
    const auto group = groupOf(r, *drill);
    if (const auto* refused = std::get_if<Refusal>(&group)) {
        err << refused->message << '\n';
        return refused->status;
    }
    return exportLines(r, *drill, std::get<FilterValues>(values), std::get<QVariantMap>(group),
                       err);
}

}  // namespace

int runExport(const QStringList& options, QTextStream& out, QTextStream& err) {
    // Screens are registered before --list or any lookup reads the registry.
    registerAllScreens();
    // --list is recognised only when it is the sole option; combined with others it is refused by
    // parse as an unknown option.
    if (options == QStringList{QStringLiteral("--list")}) {
        list(out);
        return kWritten;
    }
    const auto request = parse(options);
    if (const auto* refused = std::get_if<Refusal>(&request)) {
        err << refused->message << '\n' << "usage:\n" << kUsageText;
        return refused->status;
    }
    const Request& r = std::get<Request>(request);
    // A figure's lines take their own path and never look up a printout.
    if (!r.lines.isEmpty()) {
        return runLinesExport(r, err);
    }
    const auto printout = printoutOf(r);
    if (const auto* refused = std::get_if<Refusal>(&printout)) {
        err << refused->message << '\n';
        return refused->status;
    }
    const Printout& p = *std::get<const Printout*>(printout);
    const auto values = valuesOf(r, p);
    if (const auto* refused = std::get_if<Refusal>(&values)) {
        err << refused->message << '\n';
        return refused->status;
    }
    return exportOne(r, p, std::get<FilterValues>(values), err);
}

void registerExportCommand() {
    addCommand(QStringLiteral("export"), kUsageText, runExport);
}

}  // namespace orbista::admin
