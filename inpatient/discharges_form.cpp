// The controls of the discharged patients query and where they sit.
#include "inpatient/discharges.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Fills and returns the controls by value so that ui_ can stay const; a field this function never
// sets stays null because Ui{} value-initialises every pointer.
Tfrmzy_query_out::Ui Tfrmzy_query_out::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.datesMode = kit.mode("rb_dates", QStringLiteral("按出院日期："));
    std::tie(ui.startDate, ui.endDate) = kit.dateRange("out_date1", "out_date2");
    // Entering a picker selects the date filter, which then stays on; entering the filter
    // moves into the first picker.
    kit.modeBoxes(ui.datesMode, {ui.startDate, ui.endDate});
    ui.admission = kit.combo("cbx_zyin", 130);
    ui.department = kit.combo("cbx_depa", 130);
    // Both boxes accept typed text, and NoInsert keeps anything typed from being added to their
    // drop-down lists.
    for (QComboBox* c : {ui.admission, ui.department}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    ui.admissionFilter =
        kit.checkFilter("cb_zycode", QStringLiteral("病 人 住 院 号："), ui.admission, false);
    ui.departmentFilter =
        kit.checkFilter("cb_depa", QStringLiteral("出  院  科  室："), ui.department);
    ui.countPanel = kit.panel("lb_sum", 90);
    // The count starts at zero people until a query reports a number.
    ui.countPanel->setText(QStringLiteral("共计:0人"));
    ui.queryButton = kit.button("btn_find", QStringLiteral("查询(&F)"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("退出(&C)"));
    ui.balancePanel = kit.panel("Panel5", 500);
    ui.dischargesGrid = kit.grid("DBGrid1", 740, 260);

    // The filter box is a three-row grid with the check or radio control in column 0 and its
    // inputs in column 1: dates on row 0, number on row 1, department on row 2.
    auto* filters = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(ui.datesMode, 0, 0);
    grid->addLayout(FormKit::row({u"从", ui.startDate, u"至", ui.endDate, RowItem::stretch()}), 0,
                    1);
    grid->addWidget(ui.admissionFilter, 1, 0);
    grid->addLayout(FormKit::row({ui.admission, RowItem::stretch()}), 1, 1);
    grid->addWidget(ui.departmentFilter, 2, 0);
    // A stretch pushes the count panel to the right end of the department row.
    grid->addLayout(FormKit::row({ui.department, RowItem::stretch(), ui.countPanel}), 2, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({filters, ui.queryButton, ui.closeButton}));
    page->addWidget(ui.balancePanel);
    // Only the grid has stretch factor 1, so on resize it takes the extra height while the balance
    // panel and status bar keep theirs.
    page->addWidget(ui.dischargesGrid, 1);
    page->addWidget(
        kit.statusBar(QStringLiteral("〖病人出院情况查询〗"), QueryScreen::OperatorPanel::Empty));
    resize(760, 490);
    return ui;
}

}  // namespace orbista
