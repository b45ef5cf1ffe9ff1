/*
 * The outpatient income screen gathers a period's charges for one cashier, doctor, department or
 * the whole outpatient department. It shows the charges next to their totals by fee item from
 * mz_total. The constructor binds two result sets: the charge list, and the totals, which also
 * feed the detail printout. runQuery hands the current controls to costtotal::run. When a refill
 * happened, it keeps that filter in refilled_. Drills, the chart and prints then describe
 * refilled_, not whatever the pickers show later.
 */
#include "outpatient/costtotal.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "db/database.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

using costtotal::Mode;

namespace {

// "toatl" is spelled as the mz_total column it reads; the width numbers are 150 and 90.
QList<GridColumn> totalsColumns() {
    return {{QStringLiteral("name"), QStringLiteral("费用大类名称"), GridColumn::Format::Text, 150},
            {QStringLiteral("toatl"), QStringLiteral("合计"), GridColumn::Format::Money, 90}};
}

QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    // Also the columns of drilled lines, so opened charges look like the charge list.
    return {{QStringLiteral("code"), QStringLiteral("发票号")},
            {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::Date},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fyprice"), QStringLiteral("费用总价"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("jzman"), QStringLiteral("登记员")}};
}

}  // namespace

Tfrmmz_query_cost_total::Tfrmmz_query_cost_total(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_cost_total"),
                  QStringLiteral("收入合计统计表")),
      db_(db),
      ui_(buildForm()) {
    costtotal::buildDetailTable(QuickRep1_);
    costtotal::buildSummarySheet(QuickRep2_);
    ADOQuerytotal.shownIn(ui_.totalsGrid, totalsColumns()).feeds(QuickRep1_);
    ADOQuerymz_cost.shownIn(ui_.chargesGrid, chargeColumns());
    // Before any refill there is no filter that mz_total's rows belong to, so a drill yields
    // nothing.
    const DrillSource lines{costtotal::feeItemFigure(),
                            [this](const QVariantMap& group) -> std::optional<Statement> {
                                if (!refilled_) {
                                    return std::nullopt;
                                }
                                return costtotal::feeItemLines(*refilled_, group);
                            },
                            chargeColumns()};
    // The same line source opens from the totals grid and from the detail printout's rows.
    drillFrom(*this, *ui_.totalsGrid, db_, lines);
    drillFromPrintout(*this, QuickRep1_, db_, lines);

    onEnter(ui_.departmentCode, [this] { EditdepacodeKeyPress(); });
    onEnter(ui_.doctorCode, [this] { EditdoctorcodeKeyPress(); });
    // Enter in either list runs the query as if the query button were pressed.
    runOnEnter(ui_.departmentList, ui_.queryButton);
    runOnEnter(ui_.doctorList, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { bitbtnprintClick(); });
    connect(ui_.chartButton, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmmz_query_cost_total::FormShow() {
    // The department list: code-name items, then the plain names. Filled once, so however
    // often the window is activated again each department appears once in each form.
    fillCombo(ui_.departmentList,
              codeNameItems(db_, QStringLiteral("data_depa")) + costtotal::departmentNames(db_));
    // Index -1 leaves no item chosen until the clerk picks one or types a code.
    ui_.departmentList->setCurrentIndex(-1);
    fillCombo(ui_.doctorList, codeNameItems(db_, QStringLiteral("data_doctor")));
    ui_.doctorList->setCurrentIndex(-1);
    // Reset so a print before any refill shows a zero total.
    statisticsTotal_ = Money();
}

void Tfrmmz_query_cost_total::FormActivate() {
    QueryScreen::FormActivate();
    // Each activation puts both pickers back to today and the cashier box back to the session
    // operator.
    applyDateDefault(DateDefault::TodayToday);
    ui_.cashier->setText(Session::current().operatorName);
}

void Tfrmmz_query_cost_total::EditdepacodeKeyPress() {
    selectByCode(ui_.departmentList, ui_.departmentCode,
                 QStringLiteral("没有符合条件的科室数据！"));
}

void Tfrmmz_query_cost_total::EditdoctorcodeKeyPress() {
    selectByCode(ui_.doctorList, ui_.doctorCode, QStringLiteral("没有符合条件的医生数据！"));
}

Mode Tfrmmz_query_cost_total::mode() const {
    // Checked in this order; with no radio checked the mode is Whole.
    if (ui_.cashierMode->isChecked()) {
        return Mode::Cashier;
    }
    if (ui_.doctorMode->isChecked()) {
        return Mode::Doctor;
    }
    if (ui_.departmentMode->isChecked()) {
        return Mode::Department;
    }
    return Mode::Whole;
}

QWidget* Tfrmmz_query_cost_total::filterBoxOf(Mode m) const {
    switch (m) {
        case Mode::Cashier:
            return ui_.cashier;
        case Mode::Doctor:
            return ui_.doctorCode;
        case Mode::Department:
            return ui_.departmentCode;
        case Mode::Whole:
            // Not the department code box: entering it would switch to department mode.
            return ui_.allDepartmentsMode;
    }
    // Reached only for a Mode value outside the four cases.
    return ui_.departmentCode;
}

costtotal::Filter Tfrmmz_query_cost_total::currentFilter() const {
    costtotal::Filter f;
    f.mode = mode();
    f.startDay = startDay();
    f.endDay = endDay();
    f.cashier = ui_.cashier->text();
    // The doctor's name and code both come from the same item text of the doctor list.
    f.doctorName = nameOfItem(ui_.doctorList->currentText());
    f.departmentName = nameOfItem(ui_.departmentList->currentText());
    f.loginDepartmentCode = Session::current().loginDepartmentCode;
    f.doctorCode = codeOfItem(ui_.doctorList->currentText());
    return f;
}

void Tfrmmz_query_cost_total::SpeedButton1Click() {
    guarded([this] { runQuery(); });
}

void Tfrmmz_query_cost_total::runQuery() {
    const costtotal::Filter filter = currentFilter();
    // The totals are refilled before the list is shown: work stopped half-way (or failed)
    // leaves the screen as it was. Then the new list takes the old one's place and keeps
    // arriving while the clerk reads its first rows; the old rows are gone before the new
    // ones pile up.
    costtotal::Outcome outcome = costtotal::run(db_, filter);
    // Emptiness is read before the result moves into the bound result and leaves outcome.
    const bool listed = !outcome.charges->isEmpty();
    ADOQuerymz_cost.reset(std::move(outcome.charges));
    // On an empty list, the totals, refilled_ and the chart button keep their previous state.
    if (!listed) {
        message(QStringLiteral("没有数据"), QStringLiteral("系统操作提示："));
        filterBoxOf(filter.mode)->setFocus();
        return;
    }
    costtotal::Refill& done = outcome.refill;
    if (!done.done) {
        return;  // no outpatient fee items set up: mz_total and its total stay as they were
    }
    ADOQuerytotal.reset(std::move(done.table));
    statisticsTotal_ = done.total;
    // Recorded only after a finished refill, so refilled_ always matches what mz_total holds.
    refilled_ = filter;
    ui_.chartButton->setEnabled(true);
    ui_.totalLabel->setText(QStringLiteral("合计：￥") + done.total.toString(2));
}

void Tfrmmz_query_cost_total::chartButtonClick() {
    // The chart needs both the covered filter and the bound totals rows.
    if (!refilled_ || !ADOQuerytotal) {
        return;
    }
    guarded([this] { showChart(this, costtotal::chartOf(db_, *refilled_, *ADOQuerytotal.get())); });
}

costtotal::PrintTexts Tfrmmz_query_cost_total::printTexts() {
    // With no refill yet, the print describes the current controls with a total of 0.
    const costtotal::Filter scope = refilled_ ? *refilled_ : currentFilter();
    return costtotal::printTexts(db_, scope, statisticsTotal_);
}

void Tfrmmz_query_cost_total::bitbtnprintClick() {
    guarded([this] {
        const costtotal::PrintTexts texts = printTexts();
        // The "d" and "s" choices each lay out their texts before preview. The fill callbacks read
        // texts by reference while this call runs.
        report::chooseAndPreview(this,
                                 {{QStringLiteral("d"), &QuickRep1_,
                                   [&] { costtotal::fillDetailTable(QuickRep1_, texts); }},
                                  {QStringLiteral("s"), &QuickRep2_,
                                   [&] { costtotal::fillSummarySheet(QuickRep2_, texts); }}},
                                 QStringLiteral("请输入要打印的类型"),
                                 QStringLiteral("打印类型选择(s汇总表）（D明细表）"));
    });
}

}  // namespace orbista
