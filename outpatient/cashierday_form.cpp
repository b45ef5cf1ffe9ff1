// The controls of the cashier's day and where they sit.
#include "outpatient/cashierday.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Creates the controls through FormKit, then lays them out. The record-step buttons are tied to
// the grid but are not kept in Ui.
Tfrmmz_query_recman::Ui Tfrmmz_query_recman::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.cashier = kit.combo("ComboBox1");
    ui.day = kit.singleDate("DateTimePicker1");
    ui.countButton = kit.button("bitbtnquery", QStringLiteral("统计(&T)"));
    ui.printButton = kit.button("SpeedButton3", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("退出(&X)"));
    ui.chargesGrid = kit.grid("DBGrid1", 760, 340);
    auto [bitbtnprior, bitbtnnext] = kit.recordButtons("bitbtnprior", "bitbtnnext", ui.chargesGrid);

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({u"当前交款员：", ui.cashier, u"当前日期：", ui.day, RowItem::stretch()}));
    // Buttons are pushed to the right by a leading stretch.
    page->addLayout(FormKit::row({RowItem::stretch(), ui.countButton, bitbtnprior, bitbtnnext,
                                  ui.printButton, ui.closeButton}));
    // Stretch factor 1 gives the grid all the spare height as the window grows, while the rows
    // above keep their size.
    page->addWidget(ui.chargesGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("个人交款单"), OperatorPanel::NameOnly));
    return ui;
}

}  // namespace orbista
