// The controls of the pharmacy stock-take query and where they sit.
#include "pharmacy/stocktake.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QVBoxLayout>

namespace orbista {

Tfrm_pchaxun::Ui Tfrm_pchaxun::buildForm() {
    FormKit kit(this);
    // The struct is value-initialised, so any control not built below stays null.
    Ui ui{};
    ui.pharmacy = kit.combo("ComboBox1", 140);
    ui.pharmacy->setEditable(true);
    // The combo is editable, so any text can be typed; pharmacyCode gives a code only for the two
    // listed names.
    ui.pharmacy->addItems({QStringLiteral("门诊西药房"), QStringLiteral("门诊中药房"), QString()});
    ui.pharmacy->setCurrentText(QStringLiteral("一门诊西药房"));
    ui.day = kit.singleDate("pc_date");
    ui.category = kit.combo("DBLookupComboBox1", 160);
    // The combo is editable so a category can be typed; loadCategories keeps that text when it
    // refills the list.
    ui.category->setEditable(true);
    ui.queryButton = kit.button("btn_zmpc", QStringLiteral("查询(&L)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.linesGrid = kit.grid("DBGrid2", 760, 300);
    ui.linesGrid->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row(
        {u"请选择药房：", ui.pharmacy, u"盘存日期：", ui.day, u"药品大类名称：", ui.category,
         RowItem::stretch(), ui.queryButton, ui.previewButton, ui.printButton, ui.closeButton}));
    // Stretch factor 1 gives the grid all the extra height below the control row.
    page->addWidget(ui.linesGrid, 1);
    return ui;
}

}  // namespace orbista
