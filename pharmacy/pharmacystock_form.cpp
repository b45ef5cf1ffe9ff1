// The controls of the pharmacy stock query and where they sit.
#include "pharmacy/pharmacystock.h"

#include "common/resultgrid.h"
#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orbista {

// Runs in the constructor's member initializer, before the constructor body connects any signal,
// and returns the widget pointers that the body wires up.
Tfrmzy_kucuntotal::Ui Tfrmzy_kucuntotal::buildForm() {
    // No title-bar buttons: the exit button closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.conditions = StockConditions::build(kit, this);
    ui.queryButton = kit.button("btn_L", QStringLiteral("查询(&L)"));
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.printButton = kit.button("print", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));
    ui.stockGrid = kit.grid("DBGrid3", 600, 300);

    // The filter checkboxes and their boxes sit together in one group box.
    QGroupBox* group = ui.conditions.frame(this);

    auto* upper = new QHBoxLayout;
    upper->addWidget(group);
    // The stretch pushes the button row to the right edge.
    upper->addStretch();
    upper->addLayout(
        FormKit::row({ui.queryButton, ui.previewButton, ui.printButton, ui.closeButton}));
    auto* page = new QVBoxLayout(this);
    page->addLayout(upper);
    // A stretch factor of 1 gives the grid all the extra height when the window grows.
    page->addWidget(ui.stockGrid, 1);
    return ui;
}

}  // namespace orbista
