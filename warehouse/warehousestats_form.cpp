// The controls of the warehouse receipt and issue statistics and where they sit.
#include "warehouse/warehousestats.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace orbista {

// Called from the constructor's initializer list, so it relies on variant_ being declared, and
// therefore initialised, before ui_. Reordering those members would leave variant_ unset here.
WarehouseStatisticsScreen::Ui WarehouseStatisticsScreen::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    // Value-initialised so that category stays null on screens that build no combo, which the
    // screen's code checks before each use.
    Ui ui{};
    ui.selectionBox = new QGroupBox(variant_.groupCaption, this);
    ui.selectionBox->setObjectName(QStringLiteral("GroupBox1"));
    std::tie(ui.startDate, ui.endDate) = kit.dateRange("start_date", "end_date");
    ui.countButton = kit.button("bitbtnsave", QStringLiteral("统计(&S)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    // Print and preview start disabled; only a non-empty run enables them.
    ui.printButton->setEnabled(false);
    ui.previewButton->setEnabled(false);
    ui.statisticsGrid = kit.grid("DBGrid2", 560, 300);
    if (variant_.blueTitles) {
        ui.statisticsGrid->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));
    }

    auto* selection = new QVBoxLayout(ui.selectionBox);
    // The category row exists only for the two drug statistics, whose procedures take a category.
    if (warehousestats::hasCategories(variant_.statistic)) {
        ui.category = kit.combo("DBLookupComboBox1", 200);
        selection->addLayout(FormKit::row(
            {kit.label("Label3", QStringLiteral("药品类型：")), ui.category, RowItem::stretch()}));
    }
    selection->addLayout(FormKit::row(
        {kit.label("Label1", QStringLiteral("起始日期：")), ui.startDate,
         kit.label("Label2", QStringLiteral("截止日期：")), ui.endDate, RowItem::stretch()}));

    auto* page = new QVBoxLayout(this);
    page->addWidget(ui.selectionBox);
    page->addLayout(FormKit::row({RowItem::stretch(), ui.countButton, ui.printButton,
                                  ui.previewButton, ui.closeButton, RowItem::stretch()}));
    // Stretch factor 1 gives the grid all the extra height whenever the frame can resize.
    page->addWidget(ui.statisticsGrid, 1);
    if (variant_.fixedFrame) {
        page->setSizeConstraint(QLayout::SetFixedSize);
    }
    return ui;
}

}  // namespace orbista
