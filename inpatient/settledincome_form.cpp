// The controls of the inpatient income statistics and where they sit.
#include "inpatient/settledincome.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace orbista {

Tfrm_zy_shouru_totalquery::Ui Tfrm_zy_shouru_totalquery::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.fromdate, ui.todate) = kit.dateRange("fromdate", "todate");
    ui.dblcbx_depa = kit.combo("dblcbx_depa", 150);  // pick only
    ui.BitBtn1 = kit.button("BitBtn1", QStringLiteral("查询(&Q)"));
    ui.BitBtn3 = kit.button("BitBtn3", QStringLiteral("总计(&T)"));
    ui.BitBtn2 = kit.button("BitBtn2", QStringLiteral("退出(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 520, 360);
    ui.DBGrid1->setToolTip(QStringLiteral("费用明细"));
    ui.DBGrid2 = kit.grid("DBGrid2", 220, 360);
    ui.DBGrid2->setToolTip(QStringLiteral("部门费用大类统计"));

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({u"统计时间：", ui.fromdate, u"---", ui.todate, u"部门:", ui.dblcbx_depa,
                      RowItem::stretch(), ui.BitBtn1, ui.BitBtn3, ui.BitBtn2}));
    page->addLayout(FormKit::row({ui.DBGrid1, ui.DBGrid2}), 1);
    resize(771, 526);
    return ui;
}

}  // namespace orbista
