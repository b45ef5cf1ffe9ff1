// The controls of the prescription and non-prescription charges and where they sit.
#include "outpatient/prescriptioncharges.h"

#include "screenkit/formkit.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orbista {

Tcf_form::Ui Tcf_form::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.prescriptionMode = kit.mode("rb_y", QStringLiteral("处方数据"), true);
    ui.otherMode = kit.mode("rb_n", QStringLiteral("非处方数据"));
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.countButton = kit.button("BitBtn1", QStringLiteral("统计数据"));
    ui.printButton = kit.button("BitBtn2", QStringLiteral("打印数据"));
    ui.closeButton = kit.button("BitBtn3", QStringLiteral("返回"));
    ui.chargesGrid = kit.grid("DBGrid1", 760, 340);

    auto* page = new QVBoxLayout(this);
    page->addWidget(kit.box(QStringLiteral("请选择查询方式"),
                            {ui.prescriptionMode, ui.otherMode, RowItem::stretch()}));
    page->addWidget(kit.box(QStringLiteral("统计日期"), {u"起始日期：", ui.startDate, u"终止日期：",
                                                         ui.endDate, RowItem::stretch()}));
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.countButton, ui.printButton, ui.closeButton}));
    page->addWidget(ui.chargesGrid, 1);
    return ui;
}

}  // namespace orbista
