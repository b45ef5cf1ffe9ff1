// The controls of the price-adjustment stock-take query and where they sit.
#include "warehouse/priceadjustment.h"

#include "screenkit/formkit.h"
#include "warehouse/conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orbista {

Tfrm_tjpd::Ui Tfrm_tjpd::buildForm() {
    // A fixed-size dialog without title-bar buttons: the exit button closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.DateTimePicker1 = kit.singleDate("DateTimePicker1");
    ui.CheckBox1 = conditionBox(this, "CheckBox1", QStringLiteral("药品拼音码"), true);
    ui.pym = kit.edit("pym", 150);
    ui.CheckBox2 = conditionBox(this, "CheckBox2", QStringLiteral("药 品  名 称"), false);
    ui.name = kit.edit("name", 150);
    ui.CheckBox3 = conditionBox(this, "CheckBox3", QStringLiteral("药品大类"), false);
    ui.dalei_name = kit.combo("dalei_name", 150);
    ui.dalei_name->setEditable(true);
    ui.CheckBox4 = conditionBox(this, "CheckBox4", QStringLiteral("药品编码"), false);
    ui.code = kit.edit("code", 150);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.name, ui.dalei_name, ui.code}) {
        w->setEnabled(false);
    }
    ui.bitbtnsave = kit.button("bitbtnsave", QStringLiteral("查询(&Q)"));
    ui.BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.print->setEnabled(false);
    ui.preview->setEnabled(false);
    ui.DBGrid2 = kit.grid("DBGrid2", 900, 320);
    // Money-green fixed cells.
    ui.DBGrid2->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #c0dcc0; }"));

    auto* conditions = new QGridLayout;
    conditions->addWidget(kit.label("Label1", QStringLiteral("药品调价盘点日期:")), 0, 0);
    conditions->addWidget(ui.DateTimePicker1, 0, 1);
    conditions->addWidget(ui.CheckBox1, 1, 0);
    conditions->addWidget(ui.pym, 1, 1);
    conditions->addWidget(ui.CheckBox2, 1, 2);
    conditions->addWidget(ui.name, 1, 3);
    conditions->addWidget(ui.CheckBox3, 2, 0);
    conditions->addWidget(ui.dalei_name, 2, 1);
    conditions->addWidget(ui.CheckBox4, 2, 2);
    conditions->addWidget(ui.code, 2, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.bitbtnsave, 0, 0);
    buttons->addWidget(ui.BitBtn2, 0, 1);
    buttons->addWidget(ui.print, 1, 0);
    buttons->addWidget(ui.preview, 1, 1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(conditions);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.DBGrid2, 1);
    page->setSizeConstraint(QLayout::SetFixedSize);
    return ui;
}

}  // namespace orbista
