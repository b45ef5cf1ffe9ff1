/*
 * Implements the close command: parse checks the month, an optional single output file and an
 * operator. runClose then registers the subsystems' queries, opens the shared database and
 * computes the month's close lines. Without a file, printSheet writes them as tab-separated text.
 * With one, the same month is handed to runExport as the month-close screen's sheet printout, and
 * a failing export status replaces the agree/discrepancy status.
 */
#include "admin/export/closecommand.h"

#include "admin/admincommands.h"
#include "admin/export/exportcommand.h"
#include "db/database.h"
#include "finance/financequeries_sql.h"
#include "finance/monthclose_reports.h"
#include "finance/monthclose_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "outpatient/outpatientqueries_sql.h"
#include "pharmacy/pharmacyqueries_sql.h"
#include "warehouse/warehousequeries_sql.h"

#include <QDate>

#include <optional>

namespace orbista::admin {

namespace {

constexpr int kAllAgree = 0;
constexpr int kDiscrepancy = 1;
constexpr int kUsage = 2;
constexpr int kDatabaseFailed = 3;

// Shared by addCommand and the refusal message, so the help text and the refusal text agree.
const QString kUsageText = QStringLiteral(
    "  close --month yyyy-mm [--pdf FILE | --xlsx FILE | --csv FILE] [--operator CODE]\n"
    "                                 month-end close: the figures the reports must agree\n"
    "                                 on, printed as text or written as export writes files\n"
    "                                 exit: 0 all agree, 1 a discrepancy, 2 refused, 3 database\n"
    "                                 failure, 4 output not written\n");

struct Request {
    QString month;         // "yyyy-mm"
    QStringList fileArgs;  // "--pdf FILE" etc., handed to export as they are
    QString operatorCode;
};

std::variant<Request, QString> parse(const QStringList& options) {
    Request r;
    for (int i = 0; i < options.size(); ++i) {
        const QString& o = options[i];
        // Every accepted option takes the next word as its value. A repeated --month or --operator
        // keeps the last one given.
        const bool file = o == u"--pdf" || o == u"--xlsx" || o == u"--csv";
        if (o != u"--month" && o != u"--operator" && !file) {
            return QStringLiteral("不认识的选项：") + o;
        }
        if (i + 1 >= options.size()) {
            return o + QStringLiteral(" 后缺少取值");
        }
        const QString& v = options[++i];
        if (o == u"--month") {
            r.month = v;
        } else if (o == u"--operator") {
            r.operatorCode = v;
        } else {
            // A second file option is refused, whatever its format.
            if (!r.fileArgs.isEmpty()) {
                return QStringLiteral("只能指定一个输出文件");
            }
            r.fileArgs = {o, v};
        }
    }
    // Checked after the loop, so an absent --month leaves r.month empty and is refused by the same
    // invalid-month test.
    if (!monthclose::monthOf(r.month).isValid()) {
        return QStringLiteral("请用 --month 指定 yyyy-mm 月份");
    }
    return r;
}

// Registers the same five subsystems' query units as registerClientProcedures, before the database
// is touched.
void registerQueries() {
    registerOutpatientQueries();
    registerInpatientQueries();
    registerPharmacyQueries();
    registerWarehouseQueries();
    registerFinanceQueries();
}

// The sheet as text: a header, one tab-separated line per pair, and the verdict.
void printSheet(const QList<monthclose::CloseLine>& lines, QDate month, QTextStream& out) {
    out << monthclose::titleOf(month) << '\n';
    out << QStringLiteral("项目\t报表甲\t金额\t报表乙\t金额\t差额\t结论\n");
    for (const monthclose::CloseLine& l : lines) {
        out << l.label << '\t' << l.leftName << '\t' << l.left.toString(2) << '\t' << l.rightName
            << '\t' << l.right.toString(2) << '\t' << l.difference.toString(2) << '\t' << l.verdict
            << '\n';
    }
    // The verdict text is chosen from the number of discrepancies among the lines.
    out << QStringLiteral("核对结论：") << monthclose::verdictText(monthclose::discrepancies(lines))
        << '\n';
}

}  // namespace

int runClose(const QStringList& options, QTextStream& out, QTextStream& err) {
    const auto request = parse(options);
    if (const auto* refused = std::get_if<QString>(&request)) {
        err << *refused << '\n' << "usage:\n" << kUsageText;
        return kUsage;
    }
    const Request& r = std::get<Request>(request);
    const QDate month = monthclose::monthOf(r.month);
    registerQueries();
    QList<monthclose::CloseLine> lines;
    try {
        Database& db = Database::shared();
        db.ensureOpen();
        lines = monthclose::closeMonth(db, month);
    } catch (const DbError& e) {
        err << e.message() << '\n';
        // A data-link fault counts as refused (2); any other database error is 3.
        return e.fault() == DbFault::DataLink ? kUsage : kDatabaseFailed;
    }
    // Worked out before any output, so the text and file paths return the same agree/discrepancy
    // status.
    const int status = monthclose::discrepancies(lines) == 0 ? kAllAgree : kDiscrepancy;
    if (r.fileArgs.isEmpty()) {
        printSheet(lines, month, out);
        return status;
    }
    // The file as every printout is written: the screen's sheet through export.
    QStringList exportArgs{QStringLiteral("Tfrm_month_close"), QStringLiteral("closeSheet"),
                           QStringLiteral("--month"), r.month};
    exportArgs << r.fileArgs;
    if (!r.operatorCode.isEmpty()) {
        exportArgs << QStringLiteral("--operator") << r.operatorCode;
    }
    // runExport opens the shared database and signs the operator in itself. Any nonzero status
    // from it, including its own 1 for nothing found, replaces the close status.
    const int written = runExport(exportArgs, out, err);
    return written == 0 ? status : written;
}

void registerCloseCommand() {
    addCommand(QStringLiteral("close"), kUsageText, runClose);
}

}  // namespace orbista::admin
