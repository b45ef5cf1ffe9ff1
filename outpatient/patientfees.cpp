/*
 * Runs the patient fee query. The radio buttons choose whether the typed text is matched against
 * the patient name or the outpatient number, and the date picker chooses the day. The query
 * button, or Enter in the value box, lists the day's charges into the grid and writes their total
 * into the panel. Changing the mode or the day sends focus back to the value box, so typing can
 * follow at once.
 */
#include "outpatient/patientfees.h"

#include "db/database.h"
#include "outpatient/patientfees_sql.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

namespace {

QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("发票号")},
            {QStringLiteral("fydate"), QStringLiteral("费用发生日期"), F::Date},
            {QStringLiteral("zman"), QStringLiteral("患者姓名")},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fyprice"), QStringLiteral("收款金额"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")}};
}

}  // namespace

Tfrmmz_query_cost_human::Tfrmmz_query_cost_human(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_cost_human"),
                  QStringLiteral("门诊患者费用查询")),
      db_(db),
      ui_(buildForm()) {
    // Closed with its own button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Binds the result holder to the grid once. After that, listCharges only swaps its rows.
    ADOQuerymz_cost.shownIn(ui_.chargesGrid, chargeColumns());

    const auto toValueBox = [this] { ui_.patient->setFocus(); };
    connect(ui_.nameMode, &QRadioButton::clicked, this, toValueBox);
    connect(ui_.idMode, &QRadioButton::clicked, this, toValueBox);
    connect(ui_.day, &QDateTimeEdit::dateTimeChanged, this, toValueBox);
    onEnter(ui_.day, toValueBox);
    runOnEnter(ui_.patient, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmmz_query_cost_human::FormShow() {
    applyDateDefault(DateDefault::SingleNow);
    ui_.patient->setFocus();
}

void Tfrmmz_query_cost_human::bitbtnqueryClick() {
    guarded([this] { listCharges(); });
}

void Tfrmmz_query_cost_human::listCharges() {
    const patientfees::Mode mode =
        ui_.idMode->isChecked() ? patientfees::Mode::PatientId : patientfees::Mode::PatientName;
    // reset replaces the bound rows before the emptiness check, so an empty search still clears
    // the grid.
    ResultSet& rows = ADOQuerymz_cost.reset(
        db_.query(patientfees::charges(mode, ui_.patient->text(), startDay())));
    if (rows.isEmpty()) {
        message(QStringLiteral("没有该患者费用信息！"), QStringLiteral("系统提示："));
        ui_.patient->setFocus();  // Panel6 keeps the last total
        return;
    }
    // For example, charges of 12.50 and 80.00 add up exactly to 92.5, and shortestText turns
    // "92.5000" into "92.5", which shows as "总计:92.5元".
    ui_.totalPanel->setText(QStringLiteral("总计:") +
                            patientfees::shortestText(patientfees::totalOf(rows)) +
                            QStringLiteral("元"));
}

}  // namespace orbista
