// The controls of the cashier's takings and where they sit.
#include "outpatient/cashiertakings.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace orbista {

namespace {

// Both time pickers start at 00:00:00. Left untouched, they total from the start day's midnight up
// to the end day's midnight.
QTimeEdit* timePicker(QWidget* parent, const char* name) {
    auto* t = named(new QTimeEdit(QTime(0, 0), parent), name);
    t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    return t;
}

}  // namespace

// Builds the pickers, the cashier box and the buttons. They are stacked in one group box as two
// date-and-time rows, a cashier row and a button row.
Tfrm_recan_total::Ui Tfrm_recan_total::buildForm() {
    FormKit kit(this);
    Ui ui{};
    // dateRange yields the start and end pickers as a pair.
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.startTime = timePicker(this, "DateTimePicker3");
    ui.endTime = timePicker(this, "DateTimePicker4");
    ui.cashier = kit.combo("ComboBox1");
    ui.settleButton = kit.button("BitBtn1", QStringLiteral("结帐"));
    ui.printButton = kit.button("BitBtn3", QStringLiteral("打印"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出"));

    auto* conditions = new QGroupBox(QStringLiteral("条件选择"), this);
    auto* rows = new QVBoxLayout(conditions);
    rows->addLayout(FormKit::row({u"起始日期", ui.startDate, ui.startTime, RowItem::stretch()}));
    rows->addLayout(FormKit::row({u"终止日期", ui.endDate, ui.endTime, RowItem::stretch()}));
    rows->addLayout(FormKit::row({u"收费员:", ui.cashier, RowItem::stretch()}));
    rows->addLayout(
        FormKit::row({RowItem::stretch(), ui.settleButton, ui.printButton, ui.closeButton}));
    auto* page = new QVBoxLayout(this);
    page->addWidget(conditions);
    return ui;
}

}  // namespace orbista
