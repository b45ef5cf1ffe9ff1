/*
 * Lays out and fills the two printouts of the income totals, and serves them without the window.
 * scopeOf turns a mode and its chosen names into scope texts. printTexts adds the session's
 * context and the refill total. Each build function creates bands and named labels, and the
 * matching fill function sets those labels by name, so build must come before fill. refilledPrint
 * repeats the screen's query through run, then builds either printout. The detail table is bound
 * to the refilled totals rows.
 */
#include "outpatient/costtotal_reports.h"

#include "common/session.h"
#include "report/displaymask.h"
#include "report/reportlayout.h"

namespace orbista::costtotal {

using namespace report;

namespace {

const QString kDetailTable = QStringLiteral("收费统计明细表");
const QString kSummarySheet = QStringLiteral("收费统计汇总表");

}  // namespace

// For example, Department mode with "内科" gives "统计科室:内科", "内科" and "内科全部医生". Doctor mode prints
// doctorDepartment, which is empty when the code has no row.
Scope scopeOf(Mode mode, const QString& department, const QString& doctor,
              const QString& doctorDepartment) {
    switch (mode) {
        case Mode::Department:
            if (department.isEmpty()) {
                return {QStringLiteral("统计科室:全部"), QStringLiteral("全部"),
                        QStringLiteral("全部医生")};
            }
            return {QStringLiteral("统计科室:") + department, department,
                    department + QStringLiteral("全部医生")};
        case Mode::Doctor:
            if (doctor.isEmpty()) {
                return {QStringLiteral("统计医生：全部"), QStringLiteral("全部科室"),
                        QStringLiteral("全部")};
            }
            return {QStringLiteral("统计医生：") + doctor, doctorDepartment, doctor};
        case Mode::Whole:
            return {QStringLiteral("统计科室：全部科室"), QStringLiteral("全部科室"),
                    QStringLiteral("全部医生")};
        case Mode::Cashier:
            return {QStringLiteral("该收费员所收费用全部科室"),
                    QStringLiteral("该收费员所收费用全部科室"),
                    QStringLiteral("该收费员所收费用全部医生")};
    }
    return {};
}

PrintTexts printTexts(Database& db, const Filter& f, const Money& total) {
    // A name counts only in its own mode: a doctor chosen while in department mode prints no
    // doctor.
    const QString department = f.mode == Mode::Department ? f.departmentName : QString();
    const QString doctor = f.mode == Mode::Doctor ? f.doctorName : QString();
    // The data_doctor lookup runs only when a doctor name will be printed.
    const QString doctorDepartment =
        doctor.isEmpty() ? QString() : costtotal::doctorDepartment(db, f.doctorCode);
    return {sessionPrintContext(f.startDay, f.endDay),
            scopeOf(f.mode, department, doctor, doctorDepartment), total};
}

namespace {

const std::vector<TableColumn>& detailColumns() {
    static const std::vector<TableColumn> columns{
        {QStringLiteral("项     目"), QStringLiteral("name"), 50},
        {QStringLiteral("摘                                要"), {}, 80},  // written by hand
        {QStringLiteral("金      额"), QStringLiteral("toatl"), 60, kMoneyMask, true,
         Qt::AlignRight}};
    return columns;
}

}  // namespace

void buildDetailTable(ReportLayout& r) {
    // A4 with margins of 10; the title names the print job.
    r.page(PageSize::A4).margins(10).title(kDetailTable);

    Band& header = r.band(BandKind::ColumnHeader, 34);
    titleLine(header, QStringLiteral("cap1"), QStringLiteral("医院") + kDetailTable);
    header.text(QStringLiteral("报告日期："), 10, 14, 22, 6);
    header.label(QStringLiteral("qrbegin"), 32, 14, 24, 6);
    header.text(QStringLiteral("-------"), 56, 14, 14, 6);
    header.label(QStringLiteral("qrend"), 70, 14, 24, 6);
    header.label(QStringLiteral("off"), 110, 14, 80, 6);
    // The column captions sit at y 24 in the 34-high header, under the title and date line.
    captionRow(header, detailColumns(), 0, 24, 9);
    detailRow(r.band(BandKind::Detail, 8), detailColumns(), 0, 8);

    Band& summary = r.band(BandKind::Summary, 22);
    summary.text(QStringLiteral("总合计："), 100, 2, 30, 7);
    // The printed total sums the bound rows' toatl, while the summary sheet prints the refill's
    // total.
    summary.expression(QStringLiteral("SUM(ADOQuerytotal.toatl)"), 130, 2, 60, 7)
        .name(QStringLiteral("total"))
        .mask(kMoneyMask)
        .alignRight();
    makerLine(summary, QStringLiteral("qrman"), 0, 12, QStringLiteral("制表："));
    summary.text(QStringLiteral("制表时间："), 100, 12, 22, 6);
    summary.system(SystemData::DateTime, 122, 12, 68, 6);

    // An empty page footer band of height 8.
    r.band(BandKind::PageFooter, 8);
}

void fillDetailTable(ReportLayout& r, const PrintTexts& t) {
    // The label names must match those created in buildDetailTable; a name that differs would
    // leave its label blank.
    fillTitle(r, QStringLiteral("cap1"), t.context.hospitalName, kDetailTable);
    r.setCaption(QStringLiteral("qrbegin"), t.context.startDay);
    r.setCaption(QStringLiteral("qrend"), t.context.endDay);
    r.setCaption(QStringLiteral("off"), t.scope.detailLine);
    fillMaker(r, QStringLiteral("qrman"), t.context);
}

void buildSummarySheet(ReportLayout& r) {
    r.page(PageSize::A4).margins(10).title(kSummarySheet);
    Band& title = r.band(BandKind::Title, 90);
    // Five ruled rows start at y 24 and are 11 high each: 24, 35, 46, 57 and 68. The last ends at
    // 79, inside the 90-high title band.
    titleLine(title, QStringLiteral("cap2"), kSummarySheet, 4, 190, 10);
    const std::pair<const char*, const char*> rows[] = {{"统计日期", "print_date"},
                                                        {"统计科室", "tjks"},
                                                        {"统计医生", "tjdoctor"},
                                                        {"费用总计", "sum"},
                                                        {"统计员", "tjy"}};
    double y = 24;
    for (const auto& [caption, name] : rows) {
        title.text(QString::fromUtf8(caption), 20, y, 50, 11).frame(Side::All).alignCenter();
        title.label(QString::fromUtf8(name), 70, y, 100, 11).frame(Side::All);
        y += 11;
    }
}

void fillSummarySheet(ReportLayout& r, const PrintTexts& t) {
    fillTitle(r, QStringLiteral("cap2"), t.context.hospitalName, kSummarySheet);
    r.setCaption(QStringLiteral("print_date"),
                 t.context.startDay + QStringLiteral("--") + t.context.endDay);
    r.setCaption(QStringLiteral("tjks"), t.scope.department);
    r.setCaption(QStringLiteral("tjdoctor"), t.scope.doctor);
    // The sheet prints the refill's Money total with a ￥ sign; it has no rows to sum.
    r.setCaption(QStringLiteral("sum"), QStringLiteral("￥") + moneyText(t.total));
    r.setCaption(QStringLiteral("tjy"), t.context.operatorName);
}

}  // namespace orbista::costtotal

namespace orbista::costtotal {

namespace {

std::unique_ptr<PrintJob> refilledPrint(Database& db, const FilterValues& values, bool detail) {
    Filter f = Filter::from(values);
    // The login department is not a filter value, so it comes from the session; Whole mode's
    // charge list depends on it.
    f.loginDepartmentCode = Session::current().loginDepartmentCode;
    auto job = std::make_unique<PrintJob>();
    // As on the screen: no charges listed, no refill and nothing to print.
    Outcome outcome = run(db, f);
    if (outcome.charges->isEmpty()) {
        job->refuse(QStringLiteral("没有数据"));
        return job;
    }
    // Only the totals are printed, so the charge rows are released before building.
    outcome.charges.reset();
    Refill& refill = outcome.refill;
    const PrintTexts texts = printTexts(db, f, refill.total);
    if (detail) {
        buildDetailTable(job->layout());
        // Without a refill, because data_fy_mz has no rows, the table binds whatever mz_total
        // already holds.
        job->bind(refill.done ? std::move(refill.table) : db.query(totalsTableStatement()));
        fillDetailTable(job->layout(), texts);
    } else {
        // The summary sheet binds no rows; all its values come from texts.
        buildSummarySheet(job->layout());
        fillSummarySheet(job->layout(), texts);
    }
    return job;
}

}  // namespace

QList<Printout> printouts() {
    // Both printouts take the same filter values.
    const QList<FilterSpec> filters = filterSpecs();
    return {{QStringLiteral("d"), filters,
             [](Database& db, const FilterValues& v) { return refilledPrint(db, v, true); }},
            {QStringLiteral("s"), filters,
             [](Database& db, const FilterValues& v) { return refilledPrint(db, v, false); }}};
}

QList<Drill> drills() {
    return {drillOf<Filter>(
        feeItemFigure(),
        [](Database& db, const Filter& f) { return std::move(run(db, f).refill.table); },
        feeItemLines)};
}

}  // namespace orbista::costtotal
