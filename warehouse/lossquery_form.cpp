// The controls of the drug loss report query and where they sit.
#include "warehouse/lossquery.h"

#include "screenkit/formkit.h"
#include "warehouse/conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace orbista {

Tfrm_cx_bs::Ui Tfrm_cx_bs::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.CheckBox1 = conditionBox(this, "CheckBox1", QStringLiteral("药品拼音码"), true);
    ui.pym = kit.edit("pym", 160);
    ui.CheckBox2 = conditionBox(this, "CheckBox2", QStringLiteral("药 品  名 称"), false);
    ui.name = kit.edit("name", 160);
    ui.CheckBox3 = conditionBox(this, "CheckBox3", QStringLiteral("药 品  大 类"), false);
    ui.dalei_name = kit.combo("dalei_name", 160);
    ui.dalei_name->setEditable(true);
    ui.CheckBox4 = conditionBox(this, "CheckBox4", QStringLiteral("药 品  编 码"), false);
    ui.code = kit.edit("code", 160);
    ui.CheckBox5 = conditionBox(this, "CheckBox5", QStringLiteral("报损日期"), false);
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    for (QWidget* w : std::initializer_list<QWidget*>{ui.name, ui.dalei_name, ui.code,
                                                      ui.DateTimePicker1, ui.DateTimePicker2}) {
        w->setEnabled(false);
    }
    ui.bitbtnsave = kit.button("bitbtnsave", QStringLiteral("查询(&Q)"));
    ui.BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.bitbtnnext = kit.button("bitbtnnext", QString());
    ui.bitbtnnext->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui.bitbtnprior = kit.button("bitbtnprior", QString());
    ui.bitbtnprior->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui.print, ui.preview, ui.bitbtnnext, ui.bitbtnprior}) {
        w->setEnabled(false);
    }
    ui.DBGrid1 = kit.grid("DBGrid1", 760, 300);
    ui.DBGrid1->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));

    auto* conditions = new QGridLayout;
    conditions->addWidget(ui.CheckBox1, 0, 0);
    conditions->addWidget(ui.pym, 0, 1);
    conditions->addWidget(ui.CheckBox2, 1, 0);
    conditions->addWidget(ui.name, 1, 1);
    conditions->addWidget(ui.CheckBox3, 2, 0);
    conditions->addWidget(ui.dalei_name, 2, 1);
    conditions->addWidget(ui.CheckBox4, 0, 2);
    conditions->addWidget(ui.code, 0, 3);
    conditions->addWidget(ui.CheckBox5, 1, 2);
    conditions->addLayout(FormKit::row({u"起：", ui.DateTimePicker1}), 1, 3);
    conditions->addLayout(FormKit::row({u"止：", ui.DateTimePicker2}), 2, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.bitbtnsave, 0, 0);
    buttons->addWidget(ui.BitBtn2, 0, 1);
    buttons->addWidget(ui.print, 1, 0);
    buttons->addWidget(ui.preview, 1, 1);
    buttons->addWidget(ui.bitbtnprior, 2, 0);
    buttons->addWidget(ui.bitbtnnext, 2, 1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(conditions);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.DBGrid1, 1);
    return ui;
}

}  // namespace orbista
