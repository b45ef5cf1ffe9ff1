// The controls of the department and doctor fee statistics and where they sit.
#include "outpatient/feestatistics.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace orbista {

// The controls are made first, so the layout below can place them. The list takes the variant's
// object name, cb_depa or cb_doctor.
FeeStatisticsScreen::Ui FeeStatisticsScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.list = kit.combo(variant_.listName);
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.detailButton = kit.button("BitBtn1", QStringLiteral("明细(&A)"));
    ui.countButton = kit.button("BitBtn2", QStringLiteral("统计(&D)"));
    ui.closeButton = kit.button("BitBtn3", QStringLiteral("退出(&E)"));
    // The charge grid is asked for 760 by 320.
    ui.chargesGrid = kit.grid("DBGrid2", 760, 320);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({variant_.listLabel, ui.list, RowItem::stretch()}));
    page->addWidget(kit.box(QStringLiteral("查询时间段"), {u"起始时间", ui.startDate, u"截止时间",
                                                           ui.endDate, RowItem::stretch()}));
    page->addWidget(kit.box(QStringLiteral("功能健"),
                            {RowItem::stretch(), ui.detailButton, ui.countButton, ui.closeButton}));
    // Stretch factor 1 gives the grid all the window's extra height; the rows above stay their
    // natural size.
    page->addWidget(ui.chargesGrid, 1);
    return ui;
}

}  // namespace orbista
