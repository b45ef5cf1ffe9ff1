// The controls of the refund query and where they sit.
#include "outpatient/refundquery.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

namespace {

// The details of the current refund, each value after its caption.
QGridLayout* recordPanel(QWidget* parent, ResultGrid* grid) {
    using F = GridColumn::Format;
    // Seven caption and field pairs. fydate and fyprice use the same DateTime and Money formats as
    // their grid columns.
    return detailsGrid(parent, grid,
                       {{"发生日期：", "fydate", F::DateTime},
                        {"登记员：", "jzman", F::Text},
                        {"单 据 号：", "fycode", F::Text},
                        {"费用医生：", "fydoctor", F::Text},
                        {"费用名称：", "fyname", F::Text},
                        {"退款金额：", "fyprice", F::Money},
                        {"退款原因：", "reason", F::Text}},
                       130);
}

}  // namespace

// The number search radio is the only mode and is created checked, so it stays the mode for as
// long as the window is open.
Tfrmmz_query_cost_tk::Ui Tfrmmz_query_cost_tk::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.chargeNumberMode = kit.mode("rbfycode", QStringLiteral("按照费用号码查询："), true);
    ui.chargeNumber = kit.edit("Editfycode", 140);
    // Ties the number box to its radio button.
    kit.modeBoxes(ui.chargeNumberMode, {ui.chargeNumber});
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&C)"));
    ui.refundsGrid = kit.grid("DBGrid2", 860, 320);
    // The previous and next buttons are bound to the refunds grid. They stay local because nothing
    // but the search row refers to them.
    auto [bitbtnprior, bitbtnnext] = kit.recordButtons("bitbtnprior", "bitbtnnext", ui.refundsGrid);
    ui.closeButton = kit.button("bitbtnclose", QStringLiteral("返回(&X)"));

    auto* page = new QVBoxLayout(this);
    page->addWidget(kit.box({}, {ui.chargeNumberMode, ui.chargeNumber, RowItem::stretch(),
                                 ui.queryButton, bitbtnprior, bitbtnnext, ui.closeButton}));
    // An untitled group box holds the record panel, between the search row and the grid.
    auto* details = new QGroupBox(this);
    details->setLayout(recordPanel(details, ui.refundsGrid));
    page->addWidget(details);
    // The grid gets stretch 1 so it takes the spare height, and the status bar goes last.
    page->addWidget(ui.refundsGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("门诊退款查询")));
    return ui;
}

}  // namespace orbista
