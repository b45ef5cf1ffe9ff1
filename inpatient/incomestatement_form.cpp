// The controls of the inpatient income statements and where they sit.
#include "inpatient/incomestatement.h"

#include "screenkit/formkit.h"

#include <QVBoxLayout>

namespace orbista {

// Creates every control through FormKit and returns them as one Ui; the two dates come from a
// single dateRange call.
IncomeStatementScreen::Ui IncomeStatementScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange("fromdate", "todate");
    ui.countButton = kit.button("btn_sum", QStringLiteral("统计(&S)"));
    ui.previewButton = kit.button("btn_preview", QStringLiteral("预览(&V)"));
    ui.printButton = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.chartButton = kit.button("chartButton", QStringLiteral("图表"));
    ui.chartButton->setEnabled(false);  // until a statistics run found rows
    ui.closeButton = kit.button("btn_close", QStringLiteral("退出(&C)"));
    // Preview and print start disabled like the chart button; nothing in this method enables any
    // of the three.
    ui.previewButton->setEnabled(false);
    ui.printButton->setEnabled(false);

    // Parented to this widget, the layout becomes its own: the range row on top, then the buttons
    // pushed right by the leading stretch.
    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({u"统计范围:", ui.startDate, u"---", ui.endDate}));
    page->addLayout(FormKit::row({RowItem::stretch(), ui.countButton, ui.previewButton,
                                  ui.printButton, ui.chartButton, ui.closeButton}));
    resize(432, 198);
    return ui;
}

}  // namespace orbista
