/*
 * Drives the outpatient doctor income window. A period and an optional doctor produce a charge
 * list with its count and total, and a second button totals the period by doctor and department.
 * Each result is held in a BoundResult that feeds a grid and a report layout at once. Only one
 * grid is visible at a time, and listCharges and totalByDoctor swap them. Each run records its
 * filter in charted_, so the chart redraws the last result rather than the current pickers, and
 * the summary's period is kept in summarised_ so that drilling into a doctor's total lists lines
 * of that same period.
 */
#include "outpatient/doctorincome.h"

#include "common/codeentry.h"
#include "db/database.h"
#include "outpatient/doctorincome_sql.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"
#include "screenkit/printjob.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

namespace {

// Grid columns for the charge list. The same list is passed to the drill source, so drilled lines
// show these columns too.
QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    QList<GridColumn> columns{{QStringLiteral("code"), QStringLiteral("患者姓名")},
                              {QStringLiteral("fydate"), QStringLiteral("费用发生日期"), F::Date},
                              {QStringLiteral("fycode"), QStringLiteral("费用单号")},
                              {QStringLiteral("fyname"), QStringLiteral("费用名称")},
                              {QStringLiteral("fyprice"), QStringLiteral("费用总计"), F::Money},
                              {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
                              {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
                              {QStringLiteral("jzman"), QStringLiteral("结帐员")}};
    // Every charge column is centred; the doctor grid keeps its default alignment.
    for (GridColumn& c : columns) {
        c.alignment = Qt::AlignCenter;
    }
    return columns;
}

QList<GridColumn> doctorColumns() {
    return {
        {QStringLiteral("fydoctor"), QStringLiteral("医生姓名")},
        {QStringLiteral("fydepa"), QStringLiteral("费用发生科室")},
        {QStringLiteral("doctorsum"), QStringLiteral("费用发生金额"), GridColumn::Format::Money}};
}

}  // namespace

Tfrmmz_query_cost_doctor::Tfrmmz_query_cost_doctor(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_cost_doctor"),
                  QStringLiteral("门诊医生收入情况")),
      db_(db),
      ui_(buildForm()) {
    // Closed with its own button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Both layouts are built once here. The list and summary only refill their texts and rebind
    // rows later.
    doctorincome::buildDoctorSummary(QuickRep1_);
    doctorincome::buildChargeTable(QuickRep2_);
    // Resetting either BoundResult updates its grid and its printout together, so the screen and
    // the print never show different rows.
    ADOQuerymz_cost.shownIn(ui_.chargesGrid, chargeColumns()).feeds(QuickRep2_);
    total.shownIn(ui_.doctorsGrid, doctorColumns()).feeds(QuickRep1_);
    // The drill statement uses summarised_, not the date pickers. If the dates change after a
    // summary, drilling still opens lines of the period that was totalled. Before any summary the
    // drill yields nothing.
    const DrillSource lines{doctorincome::doctorFigure(),
                            [this](const QVariantMap& group) -> std::optional<Statement> {
                                if (!summarised_) {
                                    return std::nullopt;
                                }
                                return doctorincome::doctorLines(*summarised_, group);
                            },
                            chargeColumns()};
    // The grid and the printed summary share one drill source, so both open the same lines.
    drillFrom(*this, *ui_.doctorsGrid, db_, lines);
    drillFromPrintout(*this, QuickRep1_, db_, lines);

    // Changing or confirming either date moves the operator on to the doctor code.
    for (DatePicker* picker : {ui_.startDate, ui_.endDate}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, ui_.doctorCode,
                [this] { ui_.doctorCode->setFocus(); });
        onEnter(picker, [this] { ui_.doctorCode->setFocus(); });
    }
    // A changed code clears the count and total, so figures from an earlier doctor are not left
    // beside a new code.
    connect(ui_.doctorCode, &QLineEdit::textChanged, ui_.countPanel, [this] {
        ui_.countPanel->clear();
        ui_.totalPanel->clear();
    });
    onEnter(ui_.doctorCode, [this] { EditdoctorcodeKeyPress(); });
    // Choosing a doctor takes the name after the "::".
    connect(ui_.doctorList, &QComboBox::currentIndexChanged, this,
            [this] { selectedDoctor_ = nameOfItem(ui_.doctorList->currentText()); });
    runOnEnter(ui_.doctorList, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.summaryButton, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.chartButton, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// No item is selected after filling, so the list text starts empty and a query then covers every
// doctor's charges until one is chosen.
void Tfrmmz_query_cost_doctor::FormShow() {
    fillCombo(ui_.doctorList, codeNameItems(db_, QStringLiteral("data_doctor")));
    ui_.doctorList->setCurrentIndex(-1);
    applyDateDefault(DateDefault::NowNow);
}

// The date default is applied again on every activation, not only on the first show.
void Tfrmmz_query_cost_doctor::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::NowNow);
}

// With no code typed, Enter hands focus to the list so the doctor can be picked by name instead.
void Tfrmmz_query_cost_doctor::EditdoctorcodeKeyPress() {
    if (ui_.doctorCode->text().isEmpty()) {
        ui_.doctorList->setFocus();
        return;
    }
    guarded([this] { lookUpDoctor(); });
}

// Two checks give different messages. The code must exist in data_doctor, and it must also match
// an item in the list as filled at show time.
void Tfrmmz_query_cost_doctor::lookUpDoctor() {
    if (!lookupNameByCode(db_, QStringLiteral("data_doctor"), ui_.doctorCode->text())) {
        message(QStringLiteral("没有符合条件的医生！"), QStringLiteral("系统操作提示："));
        ui_.doctorCode->setFocus();
        ui_.doctorCode->selectAll();
        return;
    }
    const int item = findItemByCode(ui_.doctorList, ui_.doctorCode->text());
    if (item < 0) {
        message(QStringLiteral("没有符合条件的医生数据！"), QStringLiteral("系统操作提示："));
        ui_.doctorList->setFocus();
        return;
    }
    // Setting the index raises currentIndexChanged only when the index actually changes. The name
    // is therefore also set directly, for the case where the same doctor is looked up again.
    ui_.doctorList->setCurrentIndex(item);
    selectedDoctor_ = nameOfItem(ui_.doctorList->itemText(item));
    listCharges();
}

void Tfrmmz_query_cost_doctor::bitbtnqueryClick() {
    guarded([this] { listCharges(); });
}

void Tfrmmz_query_cost_doctor::listCharges() {
    // An empty list text means every doctor, even if selectedDoctor_ still holds an earlier
    // choice.
    const QString doctor = ui_.doctorList->currentText().isEmpty() ? QString() : selectedDoctor_;
    auto rows = doctorincome::run(db_, {doctor, startDay(), endDay()});
    if (rows->isEmpty()) {
        // The grid and the panels keep the previous result.
        message(QStringLiteral("没有该医生费用信息！"), QStringLiteral("系统提示："));
        ui_.doctorCode->setFocus();
        ui_.doctorCode->selectAll();
        return;
    }
    // reset() binds the new rows to the grid and the charge table, and the count and total are
    // computed from that same bound set.
    const doctorincome::Totals totals =
        doctorincome::totalsOf(ADOQuerymz_cost.reset(std::move(rows)));
    // The chart of this list covers the filter as it stood for this run.
    charted_ = doctorincome::Filter{doctor, startDay(), endDay()};
    chartedSummary_ = false;
    ui_.chartButton->setEnabled(true);
    ui_.countPanel->setText(QStringLiteral("符合条件的费用条数:") + QString::number(totals.count));
    ui_.doctorsGrid->hide();
    ui_.chargesGrid->show();
    ui_.totalPanel->setText(QStringLiteral("费用总计:") + totals.total.toString(2));

    // The print texts are built from the same days the query used.
    const report::PrintContext texts = sessionPrintContext(startDay(), endDay());
    report::askThenPreview(this, QuickRep2_, QStringLiteral("要打印吗？"),
                           QStringLiteral("打印明细数据"),
                           [&] { doctorincome::fillChargeTable(QuickRep2_, texts); });
    ui_.doctorCode->setFocus();
}

void Tfrmmz_query_cost_doctor::SpeedButton1Click() {
    guarded([this] { totalByDoctor(); });
}

// Totals the whole period for all doctors. The doctor code and list play no part here.
void Tfrmmz_query_cost_doctor::totalByDoctor() {
    const report::PrintContext texts = sessionPrintContext(startDay(), endDay());
    ui_.chargesGrid->hide();
    ui_.doctorsGrid->show();
    // The period is taken from the print context, so the totals, the drill and the chart all use
    // the days printed on the summary.
    const doctorincome::Filter period{{}, texts.startDay, texts.endDay};
    doctorincome::Summary summed = doctorincome::runSummary(db_, period);
    total.reset(std::move(summed.doctors));
    summarised_ = period;
    charted_ = doctorincome::Filter{{}, texts.startDay, texts.endDay};
    chartedSummary_ = true;
    // An empty period still switches to the doctor grid and shows an empty summary. It only
    // withholds the chart and the print offer.
    ui_.chartButton->setEnabled(!total->isEmpty());
    // The department line, the period and the range total are filled before the print offer. Per
    // the report header, only the title waits until the operator chooses to print.
    doctorincome::fillSummaryTexts(QuickRep1_, texts, doctorincome::rangeTotalText(summed.total));
    if (!total->isEmpty()) {
        report::askThenPreview(this, QuickRep1_, QStringLiteral("要打印吗？请插入打印纸"),
                               QStringLiteral("医生汇总表"),
                               [&] { doctorincome::fillSummaryTitle(QuickRep1_, texts); });
    }
    ui_.doctorCode->setFocus();
}

// The button stays disabled until a list or summary has run, so this early return covers only a
// direct call.
void Tfrmmz_query_cost_doctor::chartButtonClick() {
    if (!charted_) {
        return;
    }
    guarded([this] {
        // The chart follows whichever of the two results ran last, provided its rows are still
        // bound.
        if (chartedSummary_ && total) {
            showChart(this, doctorincome::summaryChart(db_, *charted_, *total.get()));
        } else if (!chartedSummary_ && ADOQuerymz_cost) {
            showChart(this, doctorincome::chargesChart(db_, *charted_, *ADOQuerymz_cost.get()));
        }
    });
}

}  // namespace orbista
