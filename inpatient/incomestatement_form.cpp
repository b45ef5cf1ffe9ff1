// The controls of the inpatient income statements and where they sit.
#include "inpatient/incomestatement.h"

#include "screenkit/formkit.h"

#include <QVBoxLayout>

namespace orbista {

IncomeStatementScreen::Ui IncomeStatementScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.fromdate, ui.todate) = kit.dateRange("fromdate", "todate");
    ui.btn_sum = kit.button("btn_sum", QStringLiteral("统计(&S)"));
    ui.btn_preview = kit.button("btn_preview", QStringLiteral("预览(&V)"));
    ui.btn_print = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.btn_close = kit.button("btn_close", QStringLiteral("退出(&C)"));
    ui.btn_preview->setEnabled(false);
    ui.btn_print->setEnabled(false);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({u"统计范围:", ui.fromdate, u"---", ui.todate}));
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.btn_sum, ui.btn_preview, ui.btn_print, ui.btn_close}));
    resize(432, 198);
    return ui;
}

}  // namespace orbista
