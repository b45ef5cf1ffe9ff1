// The controls of the outpatient pharmacy stock query and where they sit.
#include "pharmacy/outpatientstock.h"

#include "common/resultgrid.h"
#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orbista {

Tfrm_kucuntotal::Ui Tfrm_kucuntotal::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.ComboBox1 = kit.combo("ComboBox1", 140);
    ui.ComboBox1->addItems({QStringLiteral("门诊药房"), QString()});
    ui.CheckBox1 = new QCheckBox(QStringLiteral("药品拼音码"), this);
    ui.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ui.Edit1 = kit.edit("Edit1", 140);
    ui.CheckBox2 = new QCheckBox(QStringLiteral("药品大类"), this);
    ui.CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ui.DBLookupComboBox1 = kit.combo("DBLookupComboBox1", 160);
    ui.btn_L = kit.button("btn_L", QStringLiteral("查询(&L)"));
    ui.BitBtn1 = kit.button("BitBtn1", QStringLiteral("库存量不足药品查询(&L)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.btn_exit = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.DBGrid3 = kit.grid("DBGrid3", 640, 300);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(ui.CheckBox1, 0, 0);
    conditions->addWidget(ui.Edit1, 0, 1);
    conditions->addWidget(ui.CheckBox2, 1, 0);
    conditions->addWidget(ui.DBLookupComboBox1, 1, 1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.btn_L, 0, 0);
    buttons->addWidget(ui.BitBtn1, 0, 1);
    buttons->addWidget(ui.print, 1, 0);
    buttons->addWidget(ui.preview, 1, 1);
    buttons->addWidget(ui.btn_exit, 2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(FormKit::row(
        {kit.label("Label1", QStringLiteral("请选择查询药房")), ui.ComboBox1, RowItem::stretch()}));
    left->addWidget(group);
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.DBGrid3, 1);
    return ui;
}

}  // namespace orbista
