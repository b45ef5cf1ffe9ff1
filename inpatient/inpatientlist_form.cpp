// The controls of the in-hospital patients query and where they sit.
#include "inpatient/inpatientlist.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

namespace {

// Lets a prefix be typed as well as picked. NoInsert keeps typed text out of the item list, so the
// dropdown keeps only the items added in code.
QComboBox* editableCombo(FormKit& kit, const char* name) {
    QComboBox* c = kit.combo(name, 150);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace

// Each filter checkbox is made by checkFilter together with the control it governs. The controls
// are created before their checkboxes so they can be handed to them.
Tfrmzy_query_inman::Ui Tfrmzy_query_inman::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    ui.admission = editableCombo(kit, "cbx_zycode");
    ui.department = editableCombo(kit, "cbx_depa");
    ui.name = kit.edit("edt_name", 150);
    ui.status = editableCombo(kit, "cbx_status");
    // After addItems the editable box shows the first item. Clearing the edit text makes the
    // status box start blank instead of showing that item as a value.
    ui.status->addItems({QStringLiteral("锁定"), QStringLiteral("解锁")});
    ui.status->setEditText({});
    ui.admissionFilter = kit.checkFilter("cb_zycode", QStringLiteral("住 院 号："), ui.admission);
    ui.departmentFilter = kit.checkFilter("cb_depa", QStringLiteral("入院科室："), ui.department);
    ui.nameFilter = kit.checkFilter("cb_name", QStringLiteral("病人姓名:"), ui.name);
    ui.statusFilter = kit.checkFilter("cb_status", QStringLiteral("解锁状态："), ui.status);
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.patientsGrid = kit.grid("DBGrid1", 720, 220);
    ui.infoPanel = kit.panel("Panelinfo", 300);

    // Two rows of checkbox and control pairs: number and department on the first row, name and fee
    // status on the second.
    auto* filters = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(ui.admissionFilter, 0, 0);
    grid->addWidget(ui.admission, 0, 1);
    grid->addWidget(ui.departmentFilter, 0, 2);
    grid->addWidget(ui.department, 0, 3);
    grid->addWidget(ui.nameFilter, 1, 0);
    grid->addWidget(ui.name, 1, 1);
    grid->addWidget(ui.statusFilter, 1, 2);
    grid->addWidget(ui.status, 1, 3);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({filters, RowItem::stretch(), ui.queryButton, ui.closeButton}));
    // The field names are columns of zy_in, which the list selects with *. These panels follow the
    // current row of patientsGrid, and the admission date is shown to the minute.
    page->addLayout(detailsGrid(this, ui.patientsGrid,
                                {{"住 院 号：", "code"},
                                 {"入院日期：", "indate", F::Minutes},
                                 {"入院科室：", "indepa"},
                                 {"姓    名：", "name"},
                                 {"性    别：", "sex"},
                                 {"年    龄：", "age"},
                                 {"婚姻状况：", "marry"},
                                 {"职    业：", "zhiye"},
                                 {"民    族：", "nation"},
                                 {"联 系 人：", "lxr"},
                                 {"床 位 号：", "cwh"},
                                 {"解锁状态：", "status1"}},
                                100));
    // A stretch factor of 1 gives the list all extra height when the window grows. The panel and
    // the status bar keep their own height.
    page->addWidget(ui.patientsGrid, 1);
    page->addWidget(ui.infoPanel);
    page->addWidget(kit.statusBar(QStringLiteral("住院部在院病人信息查询")));
    resize(746, 495);
    return ui;
}

}  // namespace orbista
