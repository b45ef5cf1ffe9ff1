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

QComboBox* editableCombo(FormKit& kit, const char* name) {
    QComboBox* c = kit.combo(name, 150);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

}  // namespace

Tfrmzy_query_inman::Ui Tfrmzy_query_inman::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    ui.cbx_zycode = editableCombo(kit, "cbx_zycode");
    ui.cbx_depa = editableCombo(kit, "cbx_depa");
    ui.edt_name = kit.edit("edt_name", 150);
    ui.cbx_status = editableCombo(kit, "cbx_status");
    ui.cbx_status->addItems({QStringLiteral("锁定"), QStringLiteral("解锁")});
    ui.cbx_status->setEditText({});
    ui.cb_zycode = kit.checkFilter("cb_zycode", QStringLiteral("住 院 号："), ui.cbx_zycode);
    ui.cb_depa = kit.checkFilter("cb_depa", QStringLiteral("入院科室："), ui.cbx_depa);
    ui.cb_name = kit.checkFilter("cb_name", QStringLiteral("病人姓名:"), ui.edt_name);
    ui.cb_status = kit.checkFilter("cb_status", QStringLiteral("解锁状态："), ui.cbx_status);
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 720, 220);
    ui.Panelinfo = kit.panel("Panelinfo", 300);

    auto* filters = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(ui.cb_zycode, 0, 0);
    grid->addWidget(ui.cbx_zycode, 0, 1);
    grid->addWidget(ui.cb_depa, 0, 2);
    grid->addWidget(ui.cbx_depa, 0, 3);
    grid->addWidget(ui.cb_name, 1, 0);
    grid->addWidget(ui.edt_name, 1, 1);
    grid->addWidget(ui.cb_status, 1, 2);
    grid->addWidget(ui.cbx_status, 1, 3);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({filters, RowItem::stretch(), ui.bitbtnquery, ui.SpeedButton2}));
    page->addLayout(detailsGrid(this, ui.DBGrid1,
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
    page->addWidget(ui.DBGrid1, 1);
    page->addWidget(ui.Panelinfo);
    page->addWidget(kit.statusBar(QStringLiteral("住院部在院病人信息查询")));
    resize(746, 495);
    return ui;
}

}  // namespace orbista
