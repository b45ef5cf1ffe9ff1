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
    ui.pinyinFilter = new QCheckBox(QStringLiteral("药品拼音码"), this);
    ui.pinyinFilter->setObjectName(QStringLiteral("CheckBox1"));
    ui.pinyin = kit.edit("Edit1", 140);
    ui.categoryFilter = new QCheckBox(QStringLiteral("药品大类"), this);
    ui.categoryFilter->setObjectName(QStringLiteral("CheckBox2"));
    ui.category = kit.combo("DBLookupComboBox1", 160);
    ui.queryButton = kit.button("btn_L", QStringLiteral("查询(&L)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.stockGrid = kit.grid("DBGrid3", 600, 300);

    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(ui.pinyinFilter, 0, 0);
    conditions->addWidget(ui.pinyin, 0, 1);
    conditions->addWidget(ui.categoryFilter, 1, 0);
    conditions->addWidget(ui.category, 1, 1);

    auto* upper = new QHBoxLayout;
    upper->addWidget(group);
    upper->addStretch();
    upper->addLayout(
        FormKit::row({ui.queryButton, ui.previewButton, ui.printButton, ui.closeButton}));
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.stockGrid, 1);
    return ui;
}

}  // namespace orbista
