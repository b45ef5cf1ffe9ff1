// The controls of the outpatient income statistics and where they sit.
#include "outpatient/costtotal.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmmz_query_cost_total::Ui Tfrmmz_query_cost_total::buildForm() {
    // Every control below is created through kit under the object names given as first arguments.
    FormKit kit(this);
    Ui ui{};
    // dateRange returns the start and end pickers as a pair.
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();

    ui.cashierMode = kit.mode("rbman", QStringLiteral("统计收费员："));
    ui.cashier = kit.edit("editjzman");
    ui.doctorMode = kit.mode("rbdoctor", QStringLiteral("统计医生："));
    const CodeNameCombo doctor = kit.codeNameCombo("Editdoctorcode", "ComboBox1");
    ui.doctorCode = doctor.code;
    ui.doctorList = doctor.list;
    ui.departmentMode = kit.mode("rbdepa", QStringLiteral("统计科室："), true);
    const CodeNameCombo department = kit.codeNameCombo("Editdepacode", "comboboxdepa");
    ui.departmentCode = department.code;
    ui.departmentList = department.list;
    // The code box's tooltip asks for digits 0 to 9.
    ui.departmentCode->setToolTip(QStringLiteral("请输入数值（0---9）"));
    ui.allDepartmentsMode = kit.mode("rb_All", QStringLiteral("全部科室"));
    // Each mode radio is tied to the boxes of its filter.
    kit.modeBoxes(ui.cashierMode, {ui.cashier});
    kit.modeBoxes(ui.doctorMode, {ui.doctorCode, ui.doctorList});
    kit.modeBoxes(ui.departmentMode, {ui.departmentCode, ui.departmentList});

    ui.totalLabel = kit.label("fysum", QStringLiteral("     "));
    ui.queryButton = kit.button("SpeedButton1", QStringLiteral("查询(&C)"));
    // The totals grid is 280 wide and the charges grid 640, both 360 high.
    ui.totalsGrid = kit.grid("DBGrid1", 280, 360);
    ui.chargesGrid = kit.grid("DBGrid2", 640, 360);
    // Two record buttons that act on the charges grid; they sit only in the button row.
    auto [SpeedButton2, SpeedButton3] =
        kit.recordButtons("SpeedButton2", "SpeedButton3", ui.chargesGrid);
    ui.printButton =
        kit.button("bitbtnprint", QStringLiteral("打印统计"), QStringLiteral("进行打印数据的输出"));
    ui.chartButton = kit.button("chartButton", QStringLiteral("图表"),
                                QStringLiteral("本次统计的各项金额与近十二个月合计"));
    ui.chartButton->setEnabled(false);  // until a refill has run
    ui.closeButton = kit.button("SpeedButton4", QStringLiteral("返回(&X)"));

    // A 2×2 grid: cashier and doctor on the top row, whole outpatient department and department
    // below.
    auto* filters = new QGridLayout;
    filters->addWidget(kit.panelRow({ui.cashierMode, ui.cashier}), 0, 0);
    filters->addWidget(kit.panelRow({ui.doctorMode, ui.doctorCode, ui.doctorList}), 0, 1);
    filters->addWidget(kit.panelRow({ui.departmentMode, ui.departmentCode, ui.departmentList}), 1,
                       1);
    filters->addWidget(kit.panelRow({ui.allDepartmentsMode}), 1, 0);

    auto* page = new QVBoxLayout(this);
    // The top row: the period pickers with their captions, pushed left by a stretch.
    page->addWidget(
        kit.box({}, {u"时间段从：", ui.startDate, u"到：", ui.endDate, RowItem::stretch()}));
    page->addLayout(filters);
    // The total label on the left, then the buttons on the right after a stretch.
    page->addLayout(FormKit::row({ui.totalLabel, RowItem::stretch(), ui.queryButton, SpeedButton2,
                                  SpeedButton3, ui.printButton, ui.chartButton, ui.closeButton}));
    // The two grids side by side beneath the buttons.
    page->addLayout(FormKit::row({ui.totalsGrid, ui.chargesGrid}), 1);
    page->addWidget(kit.statusBar(QStringLiteral("门诊收入合计报表")));
    // A fixed single border: the window keeps the size of its contents.
    page->setSizeConstraint(QLayout::SetFixedSize);
    // Copied into the const ui_, so these pointers never change for the life of the window.
    return ui;
}

}  // namespace orbista
