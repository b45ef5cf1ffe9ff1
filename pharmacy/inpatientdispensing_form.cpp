// The controls of the inpatient dispensing list and where they sit.
#include "pharmacy/inpatientdispensing.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Creates every control, names it and lays out the page, then returns the pointers for the window
// to keep in its const ui_. The pharmacy list is fixed on the ward pharmacy, the search panel sits
// under the top row, and the details of the current grid line sit above the grid.
Tfrmxyf_ypout_query::Ui Tfrmxyf_ypout_query::buildForm() {
    using F = GridColumn::Format;
    // No title-bar buttons: 退出 and 关闭 close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    for (DatePicker* picker : {ui.DateTimePicker1, ui.DateTimePicker2}) {
        // The quoted 年, 月 and 日 are literal text; M and d have no leading zero.
        picker->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    }
    // Fixed on the ward pharmacy: the list offers the outpatient ones but cannot be opened.
    ui.ComboBox1 = kit.combo("ComboBox1", 140);
    ui.ComboBox1->addItems({QStringLiteral("一门诊西药房"), QStringLiteral("一门诊中药房"),
                            QStringLiteral("二门诊西药房"), QStringLiteral("二门诊中药房"),
                            QStringLiteral("三门诊药房")});
    // Editable with no current item, so the edit text can show "住院部药房", which is not among the
    // items; disabled so it stays that way.
    ui.ComboBox1->setEditable(true);
    ui.ComboBox1->setCurrentIndex(-1);
    ui.ComboBox1->setEditText(QStringLiteral("住院部药房"));
    ui.ComboBox1->setEnabled(false);
    // Only the three captions are given, so the code boxes keep the default widths of 60 and the
    // prescription box 120.
    ui.search = LineSearchPanel::build(
        kit, {QStringLiteral("按照发药人员查询:"), QStringLiteral("按照部门进行查："),
              QStringLiteral("按照医生进行查：")});
    const LineSearchPanel& p = ui.search;
    // Each mode button is passed with the boxes that belong to that mode.
    kit.modeBoxes(p.clerkMode, {p.clerk});
    kit.modeBoxes(p.departmentMode, {p.departmentCode, p.department});
    kit.modeBoxes(p.doctorMode, {p.doctorCode, p.doctor});
    kit.modeBoxes(p.prescriptionMode, {p.prescription});
    kit.modeBoxes(p.drugMode, {p.drugCode, p.drugName});
    ui.Labeltotal = kit.panel("Labeltotal", 140);
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.SpeedButton1 = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("退出(&X)"));
    ui.SpeedButton3 = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 760, 260);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row(
        {kit.label("Label3", QStringLiteral("时间段：从")), ui.DateTimePicker1,
         kit.label("Label6", QStringLiteral("到")), ui.DateTimePicker2,
         kit.label("Label7", QStringLiteral("请选择药房：")), ui.ComboBox1, RowItem::stretch(),
         ui.bitbtnquery, ui.SpeedButton1, ui.SpeedButton2, ui.SpeedButton3}));
    // Three rows of two modes each, as LineSearchPanel::pairedRows places them.
    page->addLayout(ui.search.pairedRows());
    // One entry per field of the current line: caption, column and, where given, its display
    // format.
    page->addLayout(detailsGrid(this, ui.DBGrid1,
                                {{"发生日期：", "fydate", F::Date},
                                 {"登 记 员：", "outman"},
                                 {"处 方 号:", "fycode"},
                                 {"开单医生：", "fydoctor"},
                                 {"西药名称:", "fyname"},
                                 {"西药单价：", "fyprice", F::Money},
                                 {"发药数量：", "fynum", F::Integer}},
                                120, 4));
    // Stretch factor 1: the grid takes the height left over by the other rows.
    page->addWidget(ui.DBGrid1, 1);
    page->addLayout(FormKit::row({RowItem::stretch(), u"发出药品合计", ui.Labeltotal}));
    page->addWidget(kit.statusBar(QStringLiteral("门诊发药历史数据查询")));
    // The size is set once and then fixed, so the window cannot be resized.
    resize(900, 600);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
