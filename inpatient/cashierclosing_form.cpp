// The controls of the inpatient cashier closing and where they sit.
#include "inpatient/cashierclosing.h"
#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orbista {

// Ui{} starts every pointer null, which the time-box loop below relies on; the returned Ui is kept
// const, so these controls are fixed for the screen's life.
Tfrmzy_zz::Ui Tfrmzy_zz::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    // The first pass finds startTime null and fills it, the second fills endTime; both boxes open
    // at 00:00:00.
    for (const char* name : {"DateTimePicker3", "DateTimePicker4"}) {
        auto* time = named(new QTimeEdit(QTime(0, 0), this), name);
        time->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        (ui.startTime ? ui.endTime : ui.startTime) = time;
    }
    ui.cashier = kit.combo("ComboBox1", 120);  // pick only
    // The three figures of zy_zz's row (yjk, zb, sy), written by showFigures.
    ui.depositsPanel = kit.panel("yjk", 110);
    ui.settledPanel = kit.panel("zb", 110);
    ui.balancePanel = kit.panel("sy", 110);
    ui.settleButton = kit.button("BitBtn1", QStringLiteral("结帐"));
    ui.printButton = kit.button("BitBtn3", QStringLiteral("打印"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出"));

    auto* conditions = new QGroupBox(QStringLiteral("条件选择"), this);
    auto* grid = new QGridLayout(conditions);
    grid->addLayout(FormKit::row({u"起始日期", ui.startDate, ui.startTime}), 0, 0);
    grid->addLayout(FormKit::row({u"终止日期", ui.endDate, ui.endTime}), 1, 0);
    // The stretch keeps the cashier box at its set width of 120.
    grid->addLayout(FormKit::row({u"收费员:", ui.cashier, RowItem::stretch()}), 2, 0);

    auto* page = new QVBoxLayout(this);
    page->addWidget(conditions);
    auto* heading = new QLabel(QStringLiteral("收 费 员 扎 帐 管 理"), this);
    heading->setAlignment(Qt::AlignCenter);
    page->addWidget(heading);
    page->addLayout(FormKit::row(
        {u"预交款", ui.depositsPanel, u"找补", ui.settledPanel, u"上缴", ui.balancePanel}));
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.settleButton, ui.printButton, ui.closeButton}));
    resize(437, 286);
    return ui;
}

}  // namespace orbista
