// The controls of the fee lock and unlock queries and where they sit.
#include "inpatient/feelocks.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orbista {

namespace {

// Nine labelled fields follow the patient grid's current row. The lock window shows the fee state
// (status1) and the admission time to the minute. The unlock window shows the phone number instead
// of the state, orders the fields differently and gives the admission date as a full date and
// time.
QGridLayout* patientDetails(QWidget* page, ResultGrid* grid, bool locks) {
    using F = GridColumn::Format;
    if (locks) {
        return detailsGrid(page, grid,
                           {{"入院日期：", "indate", F::Minutes},
                            {"状态：", "status1"},
                            {"入院ID号：", "code"},
                            {"姓    名：", "name"},
                            {"入院科室：", "indepa"},
                            {"床 位 号：", "cwh"},
                            {"性    别：", "sex"},
                            {"家庭地址：", "address"},
                            {"诊断医生：", "doctor"}},
                           110, 3);
    }
    return detailsGrid(page, grid,
                       {{"入院日期：", "indate", F::DateTime},
                        {"入院科室：", "indepa"},
                        {"入院ID号：", "code"},
                        {"诊断医生：", "doctor"},
                        {"姓    名：", "name"},
                        {"家庭地址：", "address"},
                        {"性    别：", "sex"},
                        {"联系电话：", "tel"},
                        {"床 位 号：", "cwh"}},
                       110, 3);
}

}  // namespace

// Page 1 holds the patient query buttons, the detail fields and the patient grid; page 2 holds the
// number box with its buttons above the log grid.
FeeLockScreen::Ui FeeLockScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.pages = named(new QTabWidget(this), "PageControl1");

    auto* patients = new QWidget(ui.pages);
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.patientsGrid = kit.grid("DBGrid2", 500, 160);
    auto* first = new QVBoxLayout(patients);
    first->addLayout(FormKit::row({RowItem::stretch(), ui.queryButton, ui.closeButton}));
    // locks() reads variant_. The header declares variant_ before ui_, so variant_ is already set
    // when the constructor's initializer calls buildForm.
    first->addLayout(patientDetails(patients, ui.patientsGrid, locks()));
    first->addWidget(ui.patientsGrid, 1);

    auto* log = new QWidget(ui.pages);
    ui.admission = kit.combo("ComboBoxin", 140);
    ui.admission->setEditable(true);
    // Typed numbers are accepted, but NoInsert keeps them out of the list that FormActivate fills.
    ui.admission->setInsertPolicy(QComboBox::NoInsert);
    ui.logQueryButton = kit.button("query", QStringLiteral("查询(&Q)"));
    ui.logCloseButton = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    ui.logGrid = kit.grid("DBGrid1", 500, 200);
    // Only the unlock log selects whole rows; the lock log keeps the grid's own selection
    // behaviour.
    if (!locks()) {
        ui.logGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    auto* second = new QVBoxLayout(log);
    second->addLayout(FormKit::row({u"请输入住院ID号：", ui.admission, ui.logQueryButton,
                                    ui.logCloseButton, RowItem::stretch()}));
    second->addWidget(ui.logGrid, 1);

    ui.pages->addTab(patients, variant_.patientsPage);
    ui.pages->addTab(log, variant_.logPage);
    // The window opens on the log page, index 1, with focus in the log grid.
    ui.pages->setCurrentIndex(1);
    ui.logGrid->setFocus();

    auto* page = new QVBoxLayout(this);
    page->addWidget(ui.pages, 1);
    page->addWidget(kit.statusBar(variant_.statusTitle, QueryScreen::OperatorPanel::NameOnly));
    // The two windows differ in size by a few pixels, chosen by kind.
    resize(locks() ? QSize(536, 357) : QSize(538, 363));
    return ui;
}

}  // namespace orbista
