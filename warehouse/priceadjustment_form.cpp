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

// Runs from the constructor's initialiser list. The returned Ui is copied into the const ui_, so
// the control pointers never change afterwards.
Tfrm_tjpd::Ui Tfrm_tjpd::buildForm() {
    // A fixed-size dialog without title-bar buttons: the exit button closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.day = kit.singleDate("DateTimePicker1");
    // Only the pinyin condition starts checked. The other three inputs are disabled below to match
    // their unchecked boxes.
    ui.pinyinFilter = conditionBox(this, "CheckBox1", QStringLiteral("药品拼音码"), true);
    ui.pinyin = kit.edit("pym", 150);
    ui.nameFilter = conditionBox(this, "CheckBox2", QStringLiteral("药 品  名 称"), false);
    ui.drugName = kit.edit("name", 150);
    ui.categoryFilter = conditionBox(this, "CheckBox3", QStringLiteral("药品大类"), false);
    ui.category = kit.combo("dalei_name", 150);
    // Editable, so a category can be typed as well as picked. The typed text goes into the filter
    // just like a chosen one.
    ui.category->setEditable(true);
    ui.codeFilter = conditionBox(this, "CheckBox4", QStringLiteral("药品编码"), false);
    ui.drugCode = kit.edit("code", 150);
    for (QWidget* w : std::initializer_list<QWidget*>{ui.drugName, ui.category, ui.drugCode}) {
        w->setEnabled(false);
    }
    ui.queryButton = kit.button("bitbtnsave", QStringLiteral("查询(&Q)"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    // Print and preview stay off until a query returns lines.
    ui.printButton->setEnabled(false);
    ui.previewButton->setEnabled(false);
    // The fixed 900×320 grid size helps set the dialog's fixed size below.
    ui.linesGrid = kit.grid("DBGrid2", 900, 320);
    // Money-green fixed cells.
    ui.linesGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #c0dcc0; }"));

    // Conditions sit two to a row: a box in the even columns and its input in the odd columns. The
    // date label and picker take the first row.
    auto* conditions = new QGridLayout;
    conditions->addWidget(kit.label("Label1", QStringLiteral("药品调价盘点日期:")), 0, 0);
    conditions->addWidget(ui.day, 0, 1);
    conditions->addWidget(ui.pinyinFilter, 1, 0);
    conditions->addWidget(ui.pinyin, 1, 1);
    conditions->addWidget(ui.nameFilter, 1, 2);
    conditions->addWidget(ui.drugName, 1, 3);
    conditions->addWidget(ui.categoryFilter, 2, 0);
    conditions->addWidget(ui.category, 2, 1);
    conditions->addWidget(ui.codeFilter, 2, 2);
    conditions->addWidget(ui.drugCode, 2, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.queryButton, 0, 0);
    buttons->addWidget(ui.closeButton, 0, 1);
    buttons->addWidget(ui.printButton, 1, 0);
    buttons->addWidget(ui.previewButton, 1, 1);

    // The conditions go on the left and the buttons are pushed to the right by the stretch. The
    // grid fills the page below them.
    auto* upper = new QHBoxLayout;
    upper->addLayout(conditions);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    page->addWidget(ui.linesGrid, 1);
    // SetFixedSize makes the dialog take its layout's size hint and stops the user from resizing
    // it.
    page->setSizeConstraint(QLayout::SetFixedSize);
    return ui;
}

}  // namespace orbista
