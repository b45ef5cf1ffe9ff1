/*
 * The department and doctor fee statistics screens. The constructor builds both printouts for the
 * variant's By and binds results to them: the charge result feeds the grid and the charge list,
 * and the totals result feeds the totals printout. A totals line can also be drilled into its
 * charges. On each activation the name list is read again. Each button runs its query under the
 * chosen name and the session's period, and any database or other exception is shown as a message.
 * totalled_ keeps the filter of the totals last previewed, so a drill reads the lines of the sheet
 * on screen, not whatever the controls now say.
 */
#include "outpatient/feestatistics.h"

#include "db/database.h"
#include "outpatient/feestatistics_reports.h"
#include "report/report.h"
#include "screenkit/drilldown.h"
#include "screenkit/printjob.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

using feestatistics::By;

namespace {

// The columns of the on-screen charge grid: fydate is shown as date and time, fyprice as money.
QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("code"), QStringLiteral("费用单号")},
            {QStringLiteral("zman"), QStringLiteral("病人姓名")},
            {QStringLiteral("fydate"), QStringLiteral("费用日期"), F::DateTime},
            {QStringLiteral("fyname"), QStringLiteral("费用名")},
            {QStringLiteral("fyprice"), QStringLiteral("单价"), F::Money},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("jzman"), QStringLiteral("收费员")}};
}

// Collects the "name" column of every row, in row order; an empty result gives an empty list.
QStringList namesOf(ResultSet& rows) {
    QStringList names;
    const int name = rows.columnIndex(u"name");
    for (int row = 0; row < rows.recordCount(); ++row) {
        names << rows.text(row, name);
    }
    return names;
}

}  // namespace

// The table is a function-local static, so it outlives every screen holding a reference to a row
// in variant_. Its order is what the two constructors pick by: index 0 is the department row,
// index 1 the doctor row.
const QList<FeeStatisticsScreen::Variant>& FeeStatisticsScreen::variants() {
    static const QList<Variant> all{
        {QStringLiteral("Tfrmmz_depa_query"), QStringLiteral("frmmz_depa_query"),
         QStringLiteral("门诊科室费用统计"), By::Department, "cb_depa", QStringLiteral("统计科室"),
         QStringLiteral("统计出错,请重新再试!")},
        {QStringLiteral("Tfrmmz_doctor_query"), QStringLiteral("frmmz_doctor_query"),
         QStringLiteral("门诊医生费用查询"), By::Doctor, "cb_doctor", QStringLiteral("统计医生"),
         QStringLiteral("统计出错,请重新再试!!!")}};
    return all;
}

FeeStatisticsScreen::FeeStatisticsScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    // Both layouts are built once, here; each preview only sets their captions again.
    feestatistics::buildChargeList(QuickRep1_, variant.by);
    feestatistics::buildFeeTotals(QuickRep2_, variant.by);
    ado_cost.shownIn(ui_.chargesGrid, chargeColumns()).feeds(QuickRep1_);
    ado_tj.feeds(QuickRep2_);
    drillFromPrintout(
        *this, QuickRep2_, db_,
        {feestatistics::feeFigure(), [this](const QVariantMap& group) -> std::optional<Statement> {
             // There is nothing to drill before any totals have been previewed, or after the last
             // totals came back empty or failed.
             if (!totalled_) {
                 return std::nullopt;
             }
             return feestatistics::feeLines(*totalled_, group);
         }});
    connect(ui_.detailButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.countButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void FeeStatisticsScreen::FormShow() {
    applyDateDefault(DateDefault::YesterdayToday);
}

void FeeStatisticsScreen::FormActivate() {
    QueryScreen::FormActivate();
    // Read again on every activation, but each name listed once; the choice is kept.
    const bool chosen = ui_.list->currentIndex() >= 0;
    fillCombo(ui_.list, namesOf(*db_.query(feestatistics::nameList(variant_.by))));
    // Keeps an unchosen list unchosen after refilling, so its empty text still means every name.
    if (!chosen) {
        ui_.list->setCurrentIndex(-1);
    }
}

// DbError is caught first so that its detail() text is shown; any other std::exception shows
// what().
void FeeStatisticsScreen::statisticsGuard(const QString& failure,
                                          const std::function<void()>& work) {
    try {
        work();
    } catch (const DbError& e) {
        simpleMessage(failure + u'\n' + e.detail());
    } catch (const std::exception& e) {
        simpleMessage(failure + u'\n' + QString::fromUtf8(e.what()));
    }
}

void FeeStatisticsScreen::BitBtn1Click() {
    statisticsGuard(variant_.chargeListError, [this] { previewCharges(); });
}

void FeeStatisticsScreen::BitBtn2Click() {
    // The totals always use this fixed message, while the charge list takes the variant's own.
    statisticsGuard(QStringLiteral("统计出错,请重新再试!!!"), [this] { previewTotals(); });
}

void FeeStatisticsScreen::previewCharges() {
    const QString name = ui_.list->currentText();
    // The filter takes its days from the print context, so the query and the printed period
    // caption always agree.
    const report::PrintContext period = sessionPrintContext(startDay(), endDay());
    const feestatistics::Filter filter{variant_.by, name, period.startDay, period.endDay};
    // reset binds the new result to the grid and to QuickRep1_. On an empty result the screen
    // stops before the captions are filled or anything is previewed.
    if (ado_cost.reset(feestatistics::run(db_, filter)).isEmpty()) {
        simpleMessage(QStringLiteral("没有收费明细!"));
        return;
    }
    feestatistics::fillChargeList(QuickRep1_, variant_.by,
                                  feestatistics::scopeOf(variant_.by, name), period);
    report::previewReport(this, QuickRep1_);
}

void FeeStatisticsScreen::previewTotals() {
    const QString name = ui_.list->currentText();
    const report::PrintContext period = sessionPrintContext(startDay(), endDay());
    feestatistics::fillFeeTotals(QuickRep2_, variant_.by, feestatistics::scopeOf(variant_.by, name),
                                 period);
    const feestatistics::Filter filter{variant_.by, name, period.startDay, period.endDay};
    // Cleared before the query, so a failed or empty totals run leaves nothing to drill.
    totalled_.reset();
    if (ado_tj.reset(feestatistics::runTotals(db_, filter)).isEmpty()) {
        simpleMessage(QStringLiteral("没有收费明细!"));
        return;
    }
    // Set only once the totals hold rows, just before they are previewed.
    totalled_ = filter;
    report::previewReport(this, QuickRep2_);
}

Tfrmmz_depa_query::Tfrmmz_depa_query(Database& db, QWidget* owner)
    : FeeStatisticsScreen(db, variants()[0], owner) {}

Tfrmmz_doctor_query::Tfrmmz_doctor_query(Database& db, QWidget* owner)
    : FeeStatisticsScreen(db, variants()[1], owner) {}

}  // namespace orbista
