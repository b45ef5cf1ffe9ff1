/*
 * Lays out and fills the prescription charge sheet, and offers it as a printout that runs without
 * the window. buildChargeList places the title band, caption row, detail row and summary with
 * named labels. fillChargeList later writes into those labels by name, so both functions must
 * agree on "caption", "tjdate", "tj_oper" and "sum". The printout builds the layout and binds the
 * query result before it fills the captions, because the total is summed from the bound rows.
 */
#include "outpatient/prescriptioncharges_reports.h"

#include "common/session.h"
#include "db/database.h"
#include "report/displaymask.h"
#include "report/reportlayout.h"

namespace orbista::prescriptioncharges {

using namespace report;

namespace {

// The widths add up to 190 (22+22+24+24+20+28+24+26), the same width as the caption label that
// spans the title band.
const std::vector<TableColumn>& chargeColumns() {
    // The department prints twice, as the column captions have always said.
    static const std::vector<TableColumn> columns{
        {QStringLiteral("发票号码"), QStringLiteral("code"), 22},
        {QStringLiteral("费用代码"), QStringLiteral("fycode"), 22},
        {QStringLiteral("发生日期"), QStringLiteral("fydate"), 24, QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("费用发生科室"), QStringLiteral("fydepa"), 24},
        {QStringLiteral("费用医生"), QStringLiteral("fydoctor"), 20},
        {QStringLiteral("费用名称"), QStringLiteral("fyname"), 28},
        {QStringLiteral("费用金额"), QStringLiteral("fyprice"), 24, kMoneyMask, false,
         Qt::AlignRight},
        {QStringLiteral("费用发生科室"), QStringLiteral("fydepa"), 26}};
    return columns;
}

}  // namespace

void buildChargeList(ReportLayout& r) {
    // The title set here is only a placeholder, because fillChargeList replaces it with the
    // caption for the listed kind.
    r.page(PageSize::A4).margins(10).title(QStringLiteral("处方非处方费用统计"));
    // The labels placed here start empty. Each one is named so that fillChargeList can set it for
    // each run.
    Band& title = r.band(BandKind::Title, 34);
    title.label(QStringLiteral("caption"), 0, 2, 190, 9)
        .font(QStringLiteral("宋体"), kReportTitlePoints, true)
        .alignCenter();
    title.text(QStringLiteral("统计日期："), 0, 14, 22, 6);
    title.label(QStringLiteral("tjdate"), 22, 14, 70, 6);
    title.text(QStringLiteral("统计员："), 120, 14, 18, 6);
    title.label(QStringLiteral("tj_oper"), 138, 14, 52, 6);
    captionRow(title, chargeColumns(), 0, 24, 9);
    detailRow(r.band(BandKind::Detail, 7), chargeColumns(), 0, 7);
    // The summary label covers 100 to 190, the right half of the 190-wide row.
    r.band(BandKind::Summary, 10).label(QStringLiteral("sum"), 100, 2, 90, 7);
}

void fillChargeList(ReportLayout& r, const Filter& listed, const QString& operatorName,
                    const std::optional<Money>& total) {
    // The same caption goes to the title label and to the layout's own title, replacing the
    // generic title that buildChargeList set.
    const QString caption = listed.kind == Kind::Prescription
                                ? QStringLiteral("门诊部处方数据明细报表统计")
                                : QStringLiteral("门诊部非处方数据明细报表统计");
    r.setCaption(QStringLiteral("caption"), caption);
    r.title(caption);
    // The period is written as the start day, four dashes and the end day, exactly as the filter
    // holds them.
    r.setCaption(QStringLiteral("tjdate"),
                 listed.startDay + QStringLiteral("----") + listed.endDay);
    r.setCaption(QStringLiteral("tj_oper"), operatorName);
    // With no total the label keeps only its caption, with no figure after it.
    r.setCaption(QStringLiteral("sum"),
                 QStringLiteral("合计（￥）：") + (total ? moneyText(*total) : QString()));
}

QList<Printout> printouts() {
    return {{QStringLiteral("QuickRep1"), filterSpecs(), [](Database& db, const FilterValues& v) {
                 const Session& session = Session::current();
                 Filter f = Filter::from(v);
                 // The department always comes from the current session, so the printout reports
                 // the login's site whatever values it is given.
                 f.loginDepartmentCode = session.loginDepartmentCode;
                 auto job = std::make_unique<PrintJob>();
                 buildChargeList(job->layout());
                 // An empty period still prints its sheet, with no figure after the total.
                 ResultSet& rows = job->bind(run(db, f));
                 // This has to come after bind, because totalOf reads the rows now bound to the
                 // job.
                 fillChargeList(job->layout(), f, session.operatorName, totalOf(rows));
                 return job;
             }}};
}

}  // namespace orbista::prescriptioncharges
