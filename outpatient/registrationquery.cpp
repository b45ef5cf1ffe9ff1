/*
 * Registration query window over the registrations of a period. A single BoundResult,
 * ADOQuerymz_gh, feeds both the grid and the sheet layout QuickRep1_, so printing shows exactly
 * the rows last listed. FormShow fills the department list, and FormActivate sets the clerk and
 * today's dates. A query turns the checked mode and the boxes into a registrationquery::Filter,
 * runs it and rebinds the result. Print only previews what is already bound.
 */
#include "outpatient/registrationquery.h"

#include "common/codeentry.h"
#include "common/session.h"
#include "db/database.h"
#include "report/report.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

using registrationquery::Mode;

namespace {

// The same message serves an empty query and a print with nothing listed.
const QString kNoRows = QStringLiteral("没有符合条件的数据！！");
const QString kTitle = QStringLiteral("系统操作提示：");

QList<GridColumn> registrationColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("indate"), QStringLiteral("挂号日期"), F::Date},
            {QStringLiteral("code"), QStringLiteral("门诊ID号")},
            {QStringLiteral("name"), QStringLiteral("患者姓名")},
            {QStringLiteral("indepa"), QStringLiteral("挂号科室")},
            {QStringLiteral("indoctor"), QStringLiteral("挂号医生")},
            {QStringLiteral("ghtype"), QStringLiteral("挂号类型")},
            {QStringLiteral("price"), QStringLiteral("单价"), F::Money},
            {QStringLiteral("recman"), QStringLiteral("挂号员")}};
}

}  // namespace

Tfrmmz_query_gh::Tfrmmz_query_gh(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_gh"), QStringLiteral("门诊挂号信息查询")),
      db_(db),
      ui_(buildForm()) {
    registrationquery::buildRegistrationSheets(QuickRep1_);
    // shownIn and feeds are chained on the same result, so the grid and the sheets cannot drift
    // apart.
    ADOQuerymz_gh.shownIn(ui_.registrationsGrid, registrationColumns()).feeds(QuickRep1_);

    // Changing the start date moves focus to the box of whichever mode is checked.
    connect(ui_.startDate, &QDateTimeEdit::dateTimeChanged, this,
            [this] { editOfMode()->setFocus(); });
    runOnEnter(ui_.patientId, ui_.queryButton);
    runOnEnter(ui_.departmentList, ui_.queryButton);
    runOnEnter(ui_.cashier, ui_.queryButton);
    // The department code box has its own handler instead of going straight to the query button.
    onEnter(ui_.departmentCode, [this] { edt_codeKeyPress(); });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { bitbtnprintClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmmz_query_gh::FormShow() {
    guarded(
        [this] { fillCombo(ui_.departmentList, codeNameItems(db_, QStringLiteral("data_depa"))); });
    // An index of -1 leaves no department selected until a code picks one.
    ui_.departmentList->setCurrentIndex(-1);
    ui_.departmentMode->setChecked(true);
    ui_.departmentCode->setFocus();
    // The count starts at zero before any query.
    ui_.countLabel->setText(QStringLiteral("当前：0笔数据"));
}

// On every activation the clerk box becomes the operator's name and both dates are set to today,
// replacing whatever was there.
void Tfrmmz_query_gh::FormActivate() {
    QueryScreen::FormActivate();
    ui_.cashier->setText(Session::current().operatorName);
    applyDateDefault(DateDefault::TodayToday);
}

// Patient ID is checked first, then clerk. Department is the fallback when neither radio is
// checked.
Mode Tfrmmz_query_gh::mode() const {
    if (ui_.patientMode->isChecked()) {
        return Mode::PatientId;
    }
    return ui_.cashierMode->isChecked() ? Mode::Clerk : Mode::Department;
}

QLineEdit* Tfrmmz_query_gh::editOfMode() const {
    switch (mode()) {
        case Mode::PatientId:
            return ui_.patientId;
        case Mode::Clerk:
            return ui_.cashier;
        case Mode::Department:
            break;
    }
    return ui_.departmentCode;
}

void Tfrmmz_query_gh::edt_codeKeyPress() {
    // The code is trimmed here, so a box of only spaces runs the query. Any other text is handed
    // to selectByCode for the list, with its own message when no department matches.
    if (ui_.departmentCode->text().trimmed().isEmpty()) {
        bitbtnqueryClick();
        return;
    }
    selectByCode(ui_.departmentList, ui_.departmentCode,
                 QStringLiteral("没有符合条件的科室数据！"));
}

registrationquery::Filter Tfrmmz_query_gh::currentFilter() const {
    registrationquery::Filter f;
    f.mode = mode();
    f.patientId = ui_.patientId->text();
    // Here the code is tested untrimmed, so a box of only spaces still counts as a chosen
    // department.
    f.departmentChosen = !ui_.departmentCode->text().isEmpty();
    // The name after "::" of the chosen item, whatever was typed in the code box since.
    f.departmentName = nameOfItem(ui_.departmentList->currentText());
    f.clerk = ui_.cashier->text();
    f.startDay = startDay();
    f.endDay = endDay();
    return f;
}

void Tfrmmz_query_gh::bitbtnqueryClick() {
    guarded([this] { listRegistrations(); });
}

void Tfrmmz_query_gh::listRegistrations() {
    ResultSet& rows = ADOQuerymz_gh.reset(registrationquery::run(db_, currentFilter()));
    if (rows.isEmpty()) {
        message(kNoRows, kTitle);  // Label6 keeps the previous count
        return;
    }
    editOfMode()->setFocus();
    // Example: 12 rows give "共：12 笔数据".
    ui_.countLabel->setText(QStringLiteral("共：") + QString::number(rows.recordCount()) +
                            QStringLiteral(" 笔数据"));
}

void Tfrmmz_query_gh::bitbtnprintClick() {
    // Nothing listed yet (or the last query found nothing): no sheets to preview.
    if (!ADOQuerymz_gh || ADOQuerymz_gh->isEmpty()) {
        message(kNoRows, kTitle);
        return;
    }
    guarded([this] {
        // Rewinds the bound result to its first row, whatever row the grid was left on, before
        // previewing.
        ADOQuerymz_gh->first();
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
