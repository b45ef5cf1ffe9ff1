// The controls of the inpatient income statistics and where they sit.
#include "inpatient/settledincome.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace orbista {

// Creates every control the screen uses and returns their pointers by value. Because the result
// fills a const Ui, a control cannot be added after construction.
Tfrm_zy_shouru_totalquery::Ui Tfrm_zy_shouru_totalquery::buildForm() {
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange("fromdate", "todate");
    ui.department = kit.combo("dblcbx_depa", 150);  // pick only
    ui.queryButton = kit.button("BitBtn1", QStringLiteral("查询(&Q)"));
    ui.totalButton = kit.button("BitBtn3", QStringLiteral("总计(&T)"));
    ui.closeButton = kit.button("BitBtn2", QStringLiteral("退出(&C)"));
    ui.linesGrid = kit.grid("DBGrid1", 520, 360);
    ui.linesGrid->setToolTip(QStringLiteral("费用明细"));
    ui.classesGrid = kit.grid("DBGrid2", 220, 360);
    ui.chartButton = kit.button("chartButton", QStringLiteral("图表"));
    ui.chartButton->setEnabled(false);  // until a run found settled income
    ui.classesGrid->setToolTip(QStringLiteral("部门费用大类统计"));

    auto* page = new QVBoxLayout(this);
    // The stretch pushes the four buttons to the right edge, while the period and department stay
    // on the left.
    page->addLayout(FormKit::row({u"统计时间：", ui.startDate, u"---", ui.endDate, u"部门:",
                                  ui.department, RowItem::stretch(), ui.queryButton, ui.totalButton,
                                  ui.chartButton, ui.closeButton}));
    // Stretch factor 1 gives all extra height to the grids' row, so the control row keeps its
    // natural height when the window grows.
    page->addLayout(FormKit::row({ui.linesGrid, ui.classesGrid}), 1);
    resize(771, 526);
    return ui;
}

}  // namespace orbista
