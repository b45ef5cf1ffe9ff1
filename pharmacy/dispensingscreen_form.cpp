// The controls of the dispensing lists and where they sit.
#include "pharmacy/dispensingscreen.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Runs inside the constructor's initialiser list, so it may use variant_ and this, but not ui_,
// which it is building.
DispensingScreen::Ui DispensingScreen::buildForm() {
    using F = GridColumn::Format;
    // No title-bar buttons: 退出 (and 关闭) close the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    // Value-initialised, so every optional control left unbuilt stays null; the constructor and
    // the layout below test for that.
    Ui ui{};
    ui.period = kit.dateRange();
    for (DatePicker* picker : {ui.period.first, ui.period.second}) {
        // Both ends of the period display only the date, never the time.
        picker->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    }
    ui.pharmacy = kit.combo("ComboBox1", 140);
    ui.pharmacy->addItems(variant_.pharmacies);
    // A fixed pharmacy is shown as edit text with no list entry selected, and the combo is
    // disabled, so currentText() always returns that text.
    if (!variant_.fixedPharmacy.isEmpty()) {
        ui.pharmacy->setEditable(true);
        ui.pharmacy->setCurrentIndex(-1);
        ui.pharmacy->setEditText(variant_.fixedPharmacy);
        ui.pharmacy->setEnabled(false);
    }
    ui.search = LineSearchPanel::build(
        kit, {QStringLiteral("按照发药人员查询:"), QStringLiteral("按照部门进行查："),
              QStringLiteral("按照医生进行查：")});
    const LineSearchPanel& p = ui.search;
    // With pickers, the drug name is read-only; otherwise each mode radio button is tied to its
    // entry boxes.
    if (variant_.pickers) {
        p.drugName->setReadOnly(true);
    } else {
        kit.modeBoxes(p.clerkMode, {p.clerk});
        kit.modeBoxes(p.departmentMode, {p.departmentCode, p.department});
        kit.modeBoxes(p.doctorMode, {p.doctorCode, p.doctor});
        kit.modeBoxes(p.prescriptionMode, {p.prescription});
        kit.modeBoxes(p.drugMode, {p.drugCode, p.drugName});
    }
    // The total panel exists only when the total is shown below the grid.
    if (variant_.totalBelowGrid) {
        ui.totalPanel = kit.panel("Labeltotal", 140);
    }
    ui.queryButton = kit.button("bitbtnquery", variant_.queryCaption);
    ui.printButton = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.exitButton = kit.button("SpeedButton2", QStringLiteral("退出(&X)"));
    if (variant_.closeButton) {
        ui.closeButton = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    }
    ui.linesGrid = kit.grid("DBGrid1", 760, 260);
    // Built only for the picker variant, and hidden until the picker opens it.
    if (variant_.pickers) {
        // The picker's drop-down list: every column of its query, whole rows, no title row.
        ui.pickerGrid = kit.grid("dgrid", 420, 140);
        ui.pickerGrid->horizontalHeader()->hide();
        ui.pickerGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
        ui.pickerGrid->hide();
    }

    QHBoxLayout* top =
        FormKit::row({kit.label("Label3", QStringLiteral("时间段：从")), ui.period.first,
                      kit.label("Label6", QStringLiteral("到")), ui.period.second,
                      kit.label("Label7", QStringLiteral("请选择药房：")), ui.pharmacy,
                      RowItem::stretch(), ui.queryButton, ui.printButton, ui.exitButton});
    // The optional close button goes after exit at the end of the top row.
    if (ui.closeButton) {
        top->addWidget(ui.closeButton);
    }
    auto* page = new QVBoxLayout(this);
    page->addLayout(top);
    page->addLayout(ui.search.pairedRows());
    if (ui.pickerGrid) {
        page->addWidget(ui.pickerGrid);
    }
    // The details above the grid show the current line's fields, outman among them, even though
    // the outpatient grid omits that column.
    page->addLayout(detailsGrid(this, ui.linesGrid,
                                {{"发生日期：", "fydate", F::Date},
                                 {"登 记 员：", "outman"},
                                 {"处 方 号:", "fycode"},
                                 {"开单医生：", "fydoctor"},
                                 {"西药名称:", "fyname"},
                                 {"西药单价：", "fyprice", F::Money},
                                 {"发药数量：", "fynum", F::Integer}},
                                120, 4));
    page->addWidget(ui.linesGrid, 1);
    if (ui.totalPanel) {
        page->addLayout(FormKit::row({RowItem::stretch(), u"发出药品合计", ui.totalPanel}));
    }
    page->addWidget(kit.statusBar(QStringLiteral("门诊发药历史数据查询")));
    // The width comes from the variant and the height is 600; the window is then locked at that
    // size.
    resize(variant_.width, 600);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
