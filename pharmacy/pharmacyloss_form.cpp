// The controls of the pharmacy loss query and where they sit.
#include "pharmacy/pharmacyloss.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

// Called from the constructor's initializer list, so only the QueryScreen base and db_ exist yet;
// FormKit creates each control under an object name, and each filter checkbox is made together
// with the control it governs.
Tfrm_yfyp_bsquery::Ui Tfrm_yfyp_bsquery::buildForm() {
    // Sizeable, with only the close box in the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    FormKit kit(this);
    Ui ui{};
    ui.day = kit.singleDate("bs_date");
    // The day reads with Chinese year, month and day marks, and the month and day have no leading
    // zero.
    ui.day->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    ui.dateFilter = kit.checkFilter("cb_bsdate", QStringLiteral("报损时间"), ui.day, false);
    ui.category = kit.combo("cbx_bigtype", 160);
    // Editable, so the operator may type a prefix that is not in the list.
    ui.category->setEditable(true);
    ui.categoryFilter = kit.checkFilter("cb_bigtype", QStringLiteral("药品大类"), ui.category);
    ui.origin = kit.combo("cbx_addr", 160);
    ui.origin->setEditable(true);
    ui.originFilter = kit.checkFilter("cb_addr", QStringLiteral("产    地"), ui.origin);
    ui.queryButton = kit.button("btn_find", QStringLiteral("查询(&F)"));
    ui.previewButton = kit.button("btn_preview", QStringLiteral("打印预览(&V)"));
    ui.printButton = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("btn_close", QStringLiteral("退出(&C)"));
    ui.lossesGrid = kit.grid("DBGrid1", 760, 300);

    // One row per condition: the checkbox in column 0 and its control in column 1.
    auto* group = new QGroupBox(QStringLiteral("查询条件"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    auto* conditions = new QGridLayout(group);
    conditions->addWidget(ui.dateFilter, 0, 0);
    conditions->addWidget(ui.day, 0, 1);
    conditions->addWidget(ui.categoryFilter, 1, 0);
    conditions->addWidget(ui.category, 1, 1);
    conditions->addWidget(ui.originFilter, 2, 0);
    conditions->addWidget(ui.origin, 2, 1);

    auto* buttons = new QGridLayout;
    buttons->addWidget(ui.queryButton, 0, 0);
    buttons->addWidget(ui.previewButton, 0, 1);
    buttons->addWidget(ui.printButton, 1, 0);
    buttons->addWidget(ui.closeButton, 1, 1);

    auto* upper = new QHBoxLayout;
    upper->addWidget(group);
    // The stretch keeps the conditions at the left and the buttons at the right.
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    // Stretch factor 1 gives the grid all the extra height when the window is resized.
    page->addWidget(ui.lossesGrid, 1);
    return ui;
}

}  // namespace orbista
