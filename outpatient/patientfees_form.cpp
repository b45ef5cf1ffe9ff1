// The controls of the patient fee query and where they sit.
#include "outpatient/patientfees.h"

#include "screenkit/formkit.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Lays out four parts from top to bottom: the criteria row, then the total panel on the left with
// the buttons on the right, then the grid, then the status bar. Only the grid gets stretch factor
// 1, so it takes all the spare height.
Tfrmmz_query_cost_human::Ui Tfrmmz_query_cost_human::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.nameMode = kit.mode("rb_hzname", QStringLiteral("按患者姓名查询"), true);
    ui.idMode = kit.mode("rb_hzid", QStringLiteral("按患者ID号查询"));
    ui.day = kit.singleDate("DateTimePicker1");
    ui.patient = kit.edit("Editcode", 110);
    // Seven characters is the cap on the typed value in both the name mode and the ID mode.
    ui.patient->setMaxLength(7);
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&C)"));
    ui.chargesGrid = kit.grid("DBGrid1", 820, 340);
    // The previous and next buttons are tied to the grid when they are built. They appear only in
    // the layout and are not kept in Ui.
    auto [bitbtnprior, bitbtnnext] = kit.recordButtons("bitbtnprior", "bitbtnnext", ui.chargesGrid);
    ui.closeButton = kit.button("bitbtnclose", QStringLiteral("返回(&X)"));
    ui.totalPanel = kit.panel("Panel6");

    auto* page = new QVBoxLayout(this);
    page->addWidget(kit.box({}, {ui.nameMode, ui.idMode, u"请选择查询日期：", ui.day,
                                 u"请输入查询值：", ui.patient, RowItem::stretch()}));
    page->addLayout(FormKit::row({ui.totalPanel, RowItem::stretch(), ui.queryButton, bitbtnprior,
                                  bitbtnnext, ui.closeButton}));
    page->addWidget(ui.chargesGrid, 1);
    QStatusBar* status = kit.statusBar(QStringLiteral("〖门诊患者费用查询〗"));
    // Centres the first QLabel child found in the status bar, if there is one.
    if (auto* title = status->findChild<QLabel*>()) {
        title->setAlignment(Qt::AlignCenter);
    }
    page->addWidget(status);
    return ui;
}

}  // namespace orbista
