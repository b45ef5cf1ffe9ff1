// The controls of the outpatient pharmacy stock query and where they sit.
#include "pharmacy/outpatientstock.h"

#include "common/resultgrid.h"
#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orbista {

// Creates the controls through FormKit, then lays them out: the pharmacy row and the conditions
// frame on the left, the button grid on the right, and the stock grid below taking the rest of the
// height. The window keeps its title bar but loses its title-bar buttons, and no fixed size is
// set.
Tfrm_kucuntotal::Ui Tfrm_kucuntotal::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.pharmacy = kit.combo("ComboBox1", 140);
    // The second item is empty; choosing it makes the query button ask for a pharmacy.
    ui.pharmacy->addItems({QStringLiteral("门诊药房"), QString()});
    ui.conditions = StockConditions::build(kit, this);
    ui.queryButton = kit.button("btn_L", QStringLiteral("查询(&L)"));
    ui.shortageButton = kit.button("BitBtn1", QStringLiteral("库存量不足药品查询(&L)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.stockGrid = kit.grid("DBGrid3", 640, 300);

    QGroupBox* group = ui.conditions.frame(this);

    auto* buttons = new QGridLayout;
    // A grid of three rows: query and shortage, then print and preview, then exit alone in the
    // right column.
    buttons->addWidget(ui.queryButton, 0, 0);
    buttons->addWidget(ui.shortageButton, 0, 1);
    buttons->addWidget(ui.printButton, 1, 0);
    buttons->addWidget(ui.previewButton, 1, 1);
    buttons->addWidget(ui.closeButton, 2, 1);

    auto* left = new QVBoxLayout;
    left->addLayout(FormKit::row(
        {kit.label("Label1", QStringLiteral("请选择查询药房")), ui.pharmacy, RowItem::stretch()}));
    left->addWidget(group);
    auto* upper = new QHBoxLayout;
    upper->addLayout(left);
    // The stretch pushes the buttons to the right edge, away from the conditions.
    upper->addStretch();
    upper->addLayout(buttons);
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    // Stretch factor 1 gives the grid all the height the upper row does not use.
    page->addWidget(ui.stockGrid, 1);
    return ui;
}

}  // namespace orbista
