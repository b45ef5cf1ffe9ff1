// The controls of the pharmacy sales queries and where they sit.
#include "pharmacy/pharmacysales.h"

#include "screenkit/formkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace orbista {

// Builds and places the controls once, from the constructor's initialiser list; the returned
// pointers are kept in the const ui_.
PharmacySalesScreen::Ui PharmacySalesScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    // The kit makes the two pickers as a pair; only their display format is set here.
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    for (DatePicker* picker : {ui.startDate, ui.endDate}) {
        picker->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    }
    // The object names keep the BitBtn1 to BitBtn3 names that the click handlers are named after.
    ui.byDepartmentButton = kit.button("BitBtn1", QStringLiteral("按部门(&A)"));
    ui.byDoctorButton = kit.button("BitBtn2", QStringLiteral("按医生(&D)"));
    ui.chartButton = kit.button("chartButton", QStringLiteral("图表"));
    ui.chartButton->setEnabled(false);  // until a run found sales
    ui.closeButton = kit.button("BitBtn3", QStringLiteral("退出(&E)"));

    auto* period = new QGroupBox(QStringLiteral("查询时间段"), this);
    period->setObjectName(QStringLiteral("GroupBox1"));
    auto* rows = new QVBoxLayout(period);
    rows->addLayout(FormKit::row(
        {kit.label("Label1", QStringLiteral("起始时间")), ui.startDate, RowItem::stretch()}));
    rows->addLayout(FormKit::row(
        {kit.label("Label2", QStringLiteral("截止时间")), ui.endDate, RowItem::stretch()}));

    auto* page = new QVBoxLayout(this);
    page->addWidget(period);
    page->addLayout(FormKit::row({RowItem::stretch(), ui.byDepartmentButton, ui.byDoctorButton,
                                  ui.chartButton, ui.closeButton}));
    // At least 360 by 170, larger when the size hint needs it, and fixed so the dialog cannot be
    // resized.
    setFixedSize(sizeHint().expandedTo(QSize(360, 170)));
    return ui;
}

}  // namespace orbista
