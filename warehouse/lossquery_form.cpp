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

// Runs while the members after ui_ are still unbuilt, so it touches only the dialog and the
// widgets it creates.
Tfrm_cx_bs::Ui Tfrm_cx_bs::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Clearing the flags leaves a title bar with no close button, so the exit button is the way
    // out.
    FormKit kit(this);
    Ui ui{};
    // The object names CheckBox1 to CheckBox5 are the ones the screen's handlers look the boxes up
    // by.
    ui.pinyinFilter = conditionBox(this, "CheckBox1", QStringLiteral("药品拼音码"), true);
    ui.pinyin = kit.edit("pym", 160);
    ui.nameFilter = conditionBox(this, "CheckBox2", QStringLiteral("药 品  名 称"), false);
    ui.drugName = kit.edit("name", 160);
    ui.categoryFilter = conditionBox(this, "CheckBox3", QStringLiteral("药 品  大 类"), false);
    ui.category = kit.combo("dalei_name", 160);
    // Editable, so a category missing from the list can be typed, and currentText carries it into
    // the search.
    ui.category->setEditable(true);
    ui.codeFilter = conditionBox(this, "CheckBox4", QStringLiteral("药 品  编 码"), false);
    ui.drugCode = kit.edit("code", 160);
    ui.dateFilter = conditionBox(this, "CheckBox5", QStringLiteral("报损日期"), false);
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    // enableWith reacts only to changes, so each input starts in its box's state: only the pinyin
    // box starts checked, and so only its input stays enabled.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.drugName, ui.category, ui.drugCode,
                                                      ui.startDate, ui.endDate}) {
        w->setEnabled(false);
    }
    ui.queryButton = kit.button("bitbtnsave", QStringLiteral("查询(&Q)"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.nextButton = kit.button("bitbtnnext", QString());
    ui.nextButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ui.priorButton = kit.button("bitbtnprior", QString());
    ui.priorButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    // Printing, previewing and stepping stay off until a search finds records.
    for (QWidget* w : std::initializer_list<QWidget*>{ui.printButton, ui.previewButton,
                                                      ui.nextButton, ui.priorButton}) {
        w->setEnabled(false);
    }
    ui.lossesGrid = kit.grid("DBGrid1", 760, 300);
    ui.lossesGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));

    // Three rows by four columns: pinyin, name and category on the left; code, the date box and
    // the from/to pickers on the right, with "from" beside the date box and "to" below it.
    auto* conditions = new QGridLayout;
    conditions->addWidget(ui.pinyinFilter, 0, 0);
    conditions->addWidget(ui.pinyin, 0, 1);
    conditions->addWidget(ui.nameFilter, 1, 0);
    conditions->addWidget(ui.drugName, 1, 1);
    conditions->addWidget(ui.categoryFilter, 2, 0);
    conditions->addWidget(ui.category, 2, 1);
    conditions->addWidget(ui.codeFilter, 0, 2);
    conditions->addWidget(ui.drugCode, 0, 3);
    conditions->addWidget(ui.dateFilter, 1, 2);
    conditions->addLayout(FormKit::row({u"起：", ui.startDate}), 1, 3);
    conditions->addLayout(FormKit::row({u"止：", ui.endDate}), 2, 3);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.queryButton, 0, 0);
    buttons->addWidget(ui.closeButton, 0, 1);
    buttons->addWidget(ui.printButton, 1, 0);
    buttons->addWidget(ui.previewButton, 1, 1);
    buttons->addWidget(ui.priorButton, 2, 0);
    buttons->addWidget(ui.nextButton, 2, 1);

    auto* upper = new QHBoxLayout;
    upper->addLayout(conditions);
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    // A stretch factor of 1 gives all extra height to the grid.
    page->addWidget(ui.lossesGrid, 1);
    return ui;
}

}  // namespace orbista
