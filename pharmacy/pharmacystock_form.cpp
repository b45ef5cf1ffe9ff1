// The controls of the pharmacy stock query and where they sit.
#include "pharmacy/pharmacystock.h"

#include "common/resultgrid.h"
#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orbista {

Tfrmzy_kucuntotal::Ui Tfrmzy_kucuntotal::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.CheckBox1 = new QCheckBox(QStringLiteral("药品拼音码"), this);
    ui.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    ui.Edit1 = kit.edit("Edit1", 140);
    ui.CheckBox2 = new QCheckBox(QStringLiteral("药品大类"), this);
    ui.CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    ui.DBLookupComboBox1 = kit.combo("DBLookupComboBox1", 160);
    ui.btn_L = kit.button("btn_L", QStringLiteral("查询(&L)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.btn_exit = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.DBGrid3 = kit.grid("DBGrid3", 600, 300);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(ui.CheckBox1, 0, 0);
    conditions->addWidget(ui.Edit1, 0, 1);
    conditions->addWidget(ui.CheckBox2, 1, 0);
    conditions->addWidget(ui.DBLookupComboBox1, 1, 1);

    auto* upper = new QHBoxLayout;
    upper->addWidget(group);
    upper->addStretch();
    upper->addLayout(FormKit::row({ui.btn_L, ui.preview, ui.print, ui.btn_exit}));
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.DBGrid3, 1);
    return ui;
}

}  // namespace orbista
