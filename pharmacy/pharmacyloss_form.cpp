// The controls of the pharmacy loss query and where they sit.
#include "pharmacy/pharmacyloss.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

Tfrm_yfyp_bsquery::Ui Tfrm_yfyp_bsquery::buildForm() {
    // Sizeable, with only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    FormKit kit(this);
    Ui ui{};
    ui.bs_date = kit.singleDate("bs_date");
    ui.bs_date->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    ui.cb_bsdate = kit.checkFilter("cb_bsdate", QStringLiteral("报损时间"), ui.bs_date, false);
    ui.cbx_bigtype = kit.combo("cbx_bigtype", 160);
    ui.cbx_bigtype->setEditable(true);
    ui.cb_bigtype = kit.checkFilter("cb_bigtype", QStringLiteral("药品大类"), ui.cbx_bigtype);
    ui.cbx_addr = kit.combo("cbx_addr", 160);
    ui.cbx_addr->setEditable(true);
    ui.cb_addr = kit.checkFilter("cb_addr", QStringLiteral("产    地"), ui.cbx_addr);
    ui.btn_find = kit.button("btn_find", QStringLiteral("查询(&F)"));
    ui.btn_preview = kit.button("btn_preview", QStringLiteral("打印预览(&V)"));
    ui.btn_print = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.btn_close = kit.button("btn_close", QStringLiteral("退出(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 760, 300);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(ui.cb_bsdate, 0, 0);
    conditions->addWidget(ui.bs_date, 0, 1);
    conditions->addWidget(ui.cb_bigtype, 1, 0);
    conditions->addWidget(ui.cbx_bigtype, 1, 1);
    conditions->addWidget(ui.cb_addr, 2, 0);
    conditions->addWidget(ui.cbx_addr, 2, 1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.btn_find, 0, 0);
    buttons->addWidget(ui.btn_preview, 0, 1);
    buttons->addWidget(ui.btn_print, 1, 0);
    buttons->addWidget(ui.btn_close, 1, 1);

    auto* upper = new QHBoxLayout;
    upper->addWidget(group);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.DBGrid1, 1);
    return ui;
}

}  // namespace orbista
