/*
 * Runs the cashier's-day screen. The constructor builds the form and the payment sheet, and binds
 * one charge result to both the grid and the sheet. The count button lists one cashier's charges
 * of the chosen day and records whose and which day in listed_. The print button fills the sheet
 * from listed_ and previews it, so printing needs a prior listing and names what was listed, not
 * what the controls show by then.
 */
#include "outpatient/cashierday.h"

#include "common/session.h"
#include "db/database.h"
#include "outpatient/cashierday_reports.h"
#include "outpatient/cashierday_sql.h"
#include "report/report.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

namespace {

// Grid columns as field, caption and, for the date and the amount, a display format.
QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("门诊ID号")},
            {QStringLiteral("fydate"), QStringLiteral("费用发生日期"), F::Date},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fyprice"), QStringLiteral("费用总计"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("jzman"), QStringLiteral("结帐员")}};
}

}  // namespace

Tfrmmz_query_recman::Tfrmmz_query_recman(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_recman"), QStringLiteral("本日缴款项记录")),
      db_(db),
      ui_(buildForm()) {
    // Closed with its own button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    cashierday::buildPaymentSheet(QuickRep1_);
    // One result feeds both the grid and the sheet, so a listing refreshes both.
    ADOQuerymz_cost.shownIn(ui_.chargesGrid, chargeColumns()).feeds(QuickRep1_);
    connect(ui_.countButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmmz_query_recman::FormShow() {
    applyDateDefault(DateDefault::SingleNow);
}

void Tfrmmz_query_recman::FormActivate() {
    QueryScreen::FormActivate();
    // The day is reset on each activation, after the base class has run.
    applyDateDefault(DateDefault::SingleToday);
    // Read again on every activation, each cashier listed once; the choice is kept.
    const bool chosen = ui_.cashier->currentIndex() >= 0;
    auto rows = db_.query(cashierday::cashierList());
    const QStringList names = rows->columnTexts(rows->columnIndex(u"name"));
    fillCombo(ui_.cashier, names);
    // If nothing was chosen before, the box is left empty, so a cashier must be picked.
    if (!chosen) {
        ui_.cashier->setCurrentIndex(-1);
    }
}

void Tfrmmz_query_recman::bitbtnqueryClick() {
    guarded([this] { listCharges(); });
}

void Tfrmmz_query_recman::listCharges() {
    const Listed asked{ui_.cashier->currentText(), startDay()};
    // The cashier exactly as the box shows it: an empty box lists nothing here, where the
    // printout without a cashier prints the whole day (see cashierday::filterSpecs()).
    const bool found =
        !ADOQuerymz_cost.reset(cashierday::run(db_, {asked.day, asked.cashier})).isEmpty();
    // Recorded even when nothing was found, so printing then reports no charges instead of asking
    // for a listing.
    listed_ = asked;
    if (!found) {
        message(QStringLiteral("今日没有收取费用！"), QStringLiteral("系统操作提示："));
        ui_.cashier->setFocus();
    }
}

void Tfrmmz_query_recman::SpeedButton3Click() {
    // Nothing listed yet, or nothing found: no sheet, empty or left over, is shown.
    if (!listed_) {
        message(QStringLiteral("请先统计本日缴款记录！"), QStringLiteral("系统操作提示："));
        ui_.countButton->setFocus();
        return;
    }
    if (ADOQuerymz_cost->isEmpty()) {
        message(QStringLiteral("今日没有收取费用！"), QStringLiteral("系统操作提示："));
        ui_.cashier->setFocus();
        return;
    }
    guarded([this] {
        // The captions come from listed_, so later changes to the box or the picker do not rename
        // the printed sheet.
        cashierday::fillPaymentSheet(QuickRep1_, Session::current().hospitalName, listed_->cashier,
                                     listed_->day);
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
