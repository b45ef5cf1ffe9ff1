// The controls of the monthly sales statements and where they sit.
#include "pharmacy/monthlysales.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace orbista {

MonthlySalesScreen::Ui MonthlySalesScreen::buildForm() {
    // No title-bar buttons: the window closes with btn_exit.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    ui.pharmacy = kit.combo("ComboBox1", 160);
    ui.pharmacy->addItems(variant_.items);
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({u"请选择药房", ui.pharmacy, RowItem::stretch()}));
    page->addLayout(
        FormKit::row({u"起始日期：", ui.startDate, u"终止日期：", ui.endDate, RowItem::stretch()}));
    page->addLayout(FormKit::row({RowItem::stretch(), ui.previewButton, ui.closeButton}));
    setFixedSize(sizeHint().expandedTo(QSize(420, 150)));
    return ui;
}

}  // namespace orbista
