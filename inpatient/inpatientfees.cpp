/*
 * Runs the inpatient fee query screen. The user picks a period and types or chooses an admission
 * number, and a query fills the grid with fee lines and sets four money figures. The constructor
 * binds the result to both the grid and the fee statement layout, so the same rows feed both.
 * Editing the number clears the figures, and printing is enabled only after a query that returned
 * rows. FormActivate refreshes the list of numbers in hospital and keeps the text already typed.
 */
#include "inpatient/inpatientfees.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "db/database.h"
#include "inpatient/inpatientfees_reports.h"
#include "report/report.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

namespace {

QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("住院ID号")},
            {QStringLiteral("name"), QStringLiteral("姓名")},
            {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::Date},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fybigtype"), QStringLiteral("费用大类")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fynum"), QStringLiteral("费用次数"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("费用价格"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("recman"), QStringLiteral("登记员")}};
}

}  // namespace

Tfrmzy_query_fyinman::Tfrmzy_query_fyinman(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_query_fyinman"), QStringLiteral("住院病人费用查询")),
      db_(db),
      ui_(buildForm()) {
    inpatientfees::buildFeeStatement(QuickRep1_);
    // One bound result serves both the grid and QuickRep1_, so the statement prints the rows the
    // grid shows.
    ADOQueryzy_cost.shownIn(ui_.linesGrid, lineColumns()).feeds(QuickRep1_);
    runOnEnter(ui_.admission, ui_.queryButton);
    // Any edit of the number clears the four figures, so they never sit beside a different number.
    connect(ui_.admission, &QComboBox::editTextChanged, this, [this] { clearFigures(); });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmzy_query_fyinman::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::TodayToday);
    guarded([this] {
        // The typed text is saved before the list is refilled and put back afterwards, so
        // refreshing the list never loses the entry.
        const QString typed = ui_.admission->currentText();
        fillCombo(ui_.admission,
                  fieldValues(db_, inpatientfees::numbersInHospital(), QStringLiteral("code")));
        ui_.admission->setEditText(typed);
    });
    ui_.admission->setFocus();
}

void Tfrmzy_query_fyinman::clearFigures() {
    for (QLineEdit* e : {ui_.deposits, ui_.used, ui_.inPeriod, ui_.balance}) {
        e->clear();
    }
}

void Tfrmzy_query_fyinman::bitbtnqueryClick() {
    guarded([this] { listFees(); }, true);
}

void Tfrmzy_query_fyinman::listFees() {
    ui_.priorButton->setEnabled(true);
    ui_.nextButton->setEnabled(true);
    clearFigures();
    // The number goes in as typed, and the SQL matches it as a prefix, so an empty box lists every
    // patient.
    const inpatientfees::Filter f{ui_.admission->currentText(), startDay(), endDay()};
    ResultSet& rows = ADOQueryzy_cost.reset(inpatientfees::run(db_, f));
    // Printing follows the last result: it is enabled after rows and disabled after an empty
    // result.
    ui_.printButton->setEnabled(!rows.isEmpty());
    if (rows.isEmpty()) {
        message(QStringLiteral("没有符合条件的结帐数据！"), QStringLiteral("系统操作提示："));
        ui_.admission->setFocus();
        return;
    }
    // The figures run their own queries only once lines were found; after an empty result they
    // stay cleared.
    const inpatientfees::Figures money = inpatientfees::figures(db_, f);
    ui_.used->setText(money.used.toString(2));
    ui_.inPeriod->setText(money.inPeriod.toString(2));
    ui_.deposits->setText(money.deposits.toString(2));
    ui_.balance->setText(money.balance().toString(2));
}

void Tfrmzy_query_fyinman::SpeedButton1Click() {
    // Only a query that found lines enables printing, so a statement never prints stale or
    // empty lines.
    if (!ADOQueryzy_cost || ADOQueryzy_cost->isEmpty()) {
        return;
    }
    guarded([this] {
        inpatientfees::fillFeeStatement(QuickRep1_, Session::current().hospitalName);
        // Moves to the first row before previewing, so the statement starts from the top of the
        // lines.
        ADOQueryzy_cost->first();
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
