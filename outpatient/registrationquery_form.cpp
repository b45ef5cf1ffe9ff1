// The controls of the registration query and where they sit.
#include "outpatient/registrationquery.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

namespace {

// The details of the current registration, each value after its caption.
QGridLayout* recordPanel(QWidget* parent, ResultGrid* grid) {
    using F = GridColumn::Format;
    // Eight caption and field pairs. indate and price use the same Date and Money formats as their
    // grid columns.
    return detailsGrid(parent, grid,
                       {{"挂号时间：", "indate", F::Date},
                        {"门诊ID号：", "code", F::Text},
                        {"登 记 员:", "recman", F::Text},
                        {"患者姓名：", "name", F::Text},
                        {"挂号科室：", "indepa", F::Text},
                        {"", "indoctor", F::Text},
                        {"挂号类型：", "ghtype", F::Text},
                        {"挂号费用：", "price", F::Money}},
                       110);
}

}  // namespace

// Every control is built through FormKit and the pointers are returned by value, so the const ui_
// can be filled from them once.
Tfrmmz_query_gh::Ui Tfrmmz_query_gh::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.patientMode = kit.mode("rbcode", QStringLiteral("患者ID："));
    ui.patientId = kit.edit("Editcode", 90);
    // Caps patient ID entry at 7 characters.
    ui.patientId->setMaxLength(7);
    // The department radio is created checked, the same mode FormShow checks again.
    ui.departmentMode = kit.mode("rbdepa", QStringLiteral("患者部门："), true);
    // codeNameCombo yields the code box and the department list together, and both are kept in ui.
    const CodeNameCombo department = kit.codeNameCombo("edt_code", "ComboBoxdepa");
    ui.departmentCode = department.code;
    ui.departmentList = department.list;
    ui.cashierMode = kit.mode("rbrecman", QStringLiteral("按照收费员查询："));
    ui.cashier = kit.edit("Editrecman", 110);
    // Each call binds a radio button to its mode's controls: the patient ID box, the department
    // list and code, and the clerk box.
    kit.modeBoxes(ui.patientMode, {ui.patientId});
    kit.modeBoxes(ui.departmentMode, {ui.departmentList, ui.departmentCode});
    kit.modeBoxes(ui.cashierMode, {ui.cashier});
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&C)"));
    ui.printButton = kit.button("bitbtnprint", QStringLiteral("打印"));
    ui.closeButton = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    // Label6 shows the count that FormShow and listRegistrations write.
    ui.countLabel = kit.label("Label6");
    ui.registrationsGrid = kit.grid("DBGrid1", 820, 300);

    auto* page = new QVBoxLayout(this);
    // The rows run, in order: the period, then the three radios with their boxes, then the count
    // on the left with the buttons on the right.
    page->addWidget(kit.box({}, {u"时间段：", ui.startDate, ui.endDate, RowItem::stretch()}));
    page->addWidget(
        kit.box({}, {ui.patientMode, ui.patientId, ui.departmentMode, ui.departmentCode,
                     ui.departmentList, ui.cashierMode, ui.cashier, RowItem::stretch()}));
    page->addLayout(FormKit::row(
        {ui.countLabel, RowItem::stretch(), ui.queryButton, ui.printButton, ui.closeButton}));
    // The grid gets stretch 1 and takes the spare height. The details panel and the status bar sit
    // below it.
    page->addWidget(ui.registrationsGrid, 1);
    page->addLayout(recordPanel(this, ui.registrationsGrid));
    page->addWidget(kit.statusBar(QStringLiteral("门诊挂号查询统计")));
    return ui;
}

}  // namespace orbista
