// The controls of the priced-not-dispensed query and where they sit.
#include "pharmacy/pricedlines.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmzy_xyf_yphj_query1::Ui Tfrmzy_xyf_yphj_query1::buildForm() {
    // No title-bar buttons: 退出 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.pharmacy = kit.combo("ComboBox1", 140);
    ui.pharmacy->addItems(pricedlines::pharmacyItems());

    ui.search = LineSearchPanel::build(
        kit, {QStringLiteral("按照批价人员进行查询："), QStringLiteral("按照部门进行查询："),
              QStringLiteral("按照医生进行查询："), 70, 90});
    const LineSearchPanel& p = ui.search;
    p.department->setReadOnly(true);
    p.drugName->setReadOnly(true);
    kit.modeBoxes(p.clerkMode, {p.clerk});
    kit.modeBoxes(p.departmentMode, {p.departmentCode});
    kit.modeBoxes(p.doctorMode, {p.doctorCode});
    kit.modeBoxes(p.prescriptionMode, {p.prescription});
    kit.modeBoxes(p.drugMode, {p.drugCode});

    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&L)"));
    ui.printButton = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("SpeedButton3", QStringLiteral("退出(&X)"));
    // The picker's grid, then the result: a pick hides the picker and the focus moves on
    // into the result, never into a filter box that would empty what was just picked.
    ui.pickerGrid = kit.grid("dgrid", 300, 150);
    ui.pickerGrid->horizontalHeader()->hide();
    ui.linesGrid = kit.grid("DBGrid2", 760, 260);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ui.queryButton);
    buttons->addWidget(ui.printButton);
    buttons->addWidget(ui.closeButton);
    buttons->addStretch();

    auto* filters = new QHBoxLayout;
    filters->addWidget(ui.search.oneColumn(this));
    filters->addWidget(ui.pickerGrid, 1);
    filters->addLayout(buttons);

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({kit.label("Label3", QStringLiteral("时间段：从")), ui.startDate,
                      kit.label("Label6", QStringLiteral("到")), ui.endDate, RowItem::stretch(),
                      kit.label("Label7", QStringLiteral("请选择药房：")), ui.pharmacy}));
    page->addLayout(filters);
    page->addWidget(ui.linesGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("批价未发出药查询")));
    resize(980, 620);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
