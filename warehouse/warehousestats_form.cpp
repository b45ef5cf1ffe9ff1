// The controls of the warehouse receipt and issue statistics and where they sit.
#include "warehouse/warehousestats.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

namespace orbista {

WarehouseStatisticsScreen::Ui WarehouseStatisticsScreen::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.GroupBox1 = new QGroupBox(variant_.groupCaption, this);
    ui.GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    std::tie(ui.start_date, ui.end_date) = kit.dateRange("start_date", "end_date");
    ui.bitbtnsave = kit.button("bitbtnsave", QStringLiteral("统计(&S)"));
    ui.print = kit.button("print", QStringLiteral("打印(&P)"));
    ui.preview = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&X)"));
    ui.print->setEnabled(false);
    ui.preview->setEnabled(false);
    ui.DBGrid2 = kit.grid("DBGrid2", 560, 300);
    if (variant_.blueTitles) {
        ui.DBGrid2->horizontalHeader()->setStyleSheet(
            QStringLiteral("QHeaderView::section { background-color: #a6caf0; }"));
    }

    auto* selection = new QVBoxLayout(ui.GroupBox1);
    if (warehousestats::hasCategories(variant_.statistic)) {
        ui.DBLookupComboBox1 = kit.combo("DBLookupComboBox1", 200);
        selection->addLayout(FormKit::row({kit.label("Label3", QStringLiteral("药品类型：")),
                                           ui.DBLookupComboBox1, RowItem::stretch()}));
    }
    selection->addLayout(FormKit::row(
        {kit.label("Label1", QStringLiteral("起始日期：")), ui.start_date,
         kit.label("Label2", QStringLiteral("截止日期：")), ui.end_date, RowItem::stretch()}));

    auto* page = new QVBoxLayout(this);
    page->addWidget(ui.GroupBox1);
    page->addLayout(FormKit::row(
        {RowItem::stretch(), ui.bitbtnsave, ui.print, ui.preview, ui.BitBtn2, RowItem::stretch()}));
    page->addWidget(ui.DBGrid2, 1);
    if (variant_.fixedFrame) {
        page->setSizeConstraint(QLayout::SetFixedSize);
    }
    return ui;
}

}  // namespace orbista
