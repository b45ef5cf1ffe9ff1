// The controls of the prescription consumption table and where they sit.
#include "finance/consumption.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

Tfrm_xiao_hao::Ui Tfrm_xiao_hao::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.drugKind = kit.combo("ComboBox1", 120);
    // Editable so a class can be typed; chosenDrugClass treats text that matches no item as no
    // class at all.
    ui.drugKind->setEditable(true);
    ui.drugKind->addItems({QStringLiteral("西药"), QStringLiteral("中草药"),
                           QStringLiteral("中成药"), QStringLiteral("其他")});
    // Starts blank: no class, which goodsPatternFor turns into '%', every drug kind.
    ui.drugKind->setCurrentIndex(-1);
    ui.extractButton = kit.button("BitBtn1", QStringLiteral("提取"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出"));

    QGroupBox* conditions =
        kit.box(QStringLiteral("统计条件"),
                {ui.startDate, u"-----", ui.endDate, u"药品分类:", ui.drugKind, RowItem::stretch()},
                "GroupBox2");

    // The conditions box sits on top, with the two buttons pushed to the right by the stretch in
    // the row below it.
    auto* page = new QVBoxLayout(this);
    page->addWidget(conditions);
    page->addLayout(FormKit::row({RowItem::stretch(), ui.extractButton, ui.closeButton}));
    resize(520, 150);
    return ui;
}

}  // namespace orbista
