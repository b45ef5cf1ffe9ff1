// The controls of the outpatient doctor income and where they sit.
#include "outpatient/doctorincome.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmmz_query_cost_doctor::Ui Tfrmmz_query_cost_doctor::buildForm() {
    FormKit kit(this);
    // Value-initialised, so any pointer not assigned below stays null.
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    // The code edit and the name list come as a pair.
    const CodeNameCombo doctor = kit.codeNameCombo("Editdoctorcode", "editdoctor");
    ui.doctorCode = doctor.code;
    ui.doctorList = doctor.list;
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&C)"));
    ui.summaryButton = kit.button("SpeedButton1", QStringLiteral("全部医生汇总表"));
    ui.chargesGrid = kit.grid("DBGrid1", 760, 360);
    ui.doctorsGrid = kit.grid("DBGrid2", 760, 360);
    // The charge grid shows first; listCharges and totalByDoctor swap the two grids later.
    ui.doctorsGrid->hide();
    // These buttons step through the charge grid only and are not kept in Ui, since nothing else
    // refers to them.
    auto [bitbtnprior, bitbtnnext] = kit.recordButtons("bitbtnprior", "bitbtnnext", ui.chargesGrid);
    ui.chartButton = kit.button("chartButton", QStringLiteral("图表"));
    // Enabled again by listCharges, or by totalByDoctor when the summary has rows.
    ui.chartButton->setEnabled(false);  // until a list or summary has run
    ui.closeButton = kit.button("bitbtnclose", QStringLiteral("返回(&X)"));
    ui.countPanel = kit.panel("Panel2");
    ui.totalPanel = kit.panel("Panel4");

    auto* page = new QVBoxLayout(this);
    page->addWidget(kit.box({}, {u"从:", ui.startDate, u"到：", ui.endDate, u"医生姓名:",
                                 ui.doctorCode, ui.doctorList, RowItem::stretch()}));
    page->addLayout(
        FormKit::row({ui.countPanel, ui.totalPanel, RowItem::stretch(), ui.queryButton,
                      ui.summaryButton, bitbtnprior, bitbtnnext, ui.chartButton, ui.closeButton}));
    // Both grids take the same stretch and sit one above the other. Because one is always hidden,
    // the visible one fills the space.
    page->addWidget(ui.chargesGrid, 1);
    page->addWidget(ui.doctorsGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("〖门诊医生费用查询〗")));
    return ui;
}

}  // namespace orbista
