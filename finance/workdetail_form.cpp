// The controls of the hospital work detail table and where they sit.
#include "finance/workdetail.h"

#include "screenkit/formkit.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

Tfrm_pr_work::Ui Tfrm_pr_work::buildForm() {
    // No system menu: the title bar has no buttons, the window closes with btn_exit.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.previewButton = kit.button("preview", QStringLiteral("预览(&V)"));
    ui.closeButton = kit.button("btn_exit", QStringLiteral("退出(&X)"));

    QGroupBox* range = kit.box(
        QStringLiteral("统计日期范围"),
        {u"起始日期：", ui.startDate, u"终止日期：", ui.endDate, RowItem::stretch()}, "GroupBox1");
    auto* page = new QVBoxLayout(this);
    page->addWidget(range);
    page->addLayout(FormKit::row({RowItem::stretch(), ui.previewButton, ui.closeButton}));
    resize(420, 140);
    return ui;
}

}  // namespace orbista
