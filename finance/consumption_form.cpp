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
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    ui.ComboBox1 = kit.combo("ComboBox1", 120);
    ui.ComboBox1->setEditable(true);
    ui.ComboBox1->addItems({QStringLiteral("西药"), QStringLiteral("中草药"),
                            QStringLiteral("中成药"), QStringLiteral("其他")});
    ui.ComboBox1->setCurrentIndex(-1);
    ui.BitBtn1 = kit.button("BitBtn1", QStringLiteral("提取"));
    ui.BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出"));

    QGroupBox* conditions = kit.box(QStringLiteral("统计条件"),
                                    {ui.DateTimePicker1, u"-----", ui.DateTimePicker2, u"药品分类:",
                                     ui.ComboBox1, RowItem::stretch()},
                                    "GroupBox2");

    auto* page = new QVBoxLayout(this);
    page->addWidget(conditions);
    page->addLayout(FormKit::row({RowItem::stretch(), ui.BitBtn1, ui.BitBtn2}));
    resize(520, 150);
    return ui;
}

}  // namespace orbista
