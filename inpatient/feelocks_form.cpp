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

FeeLockScreen::Ui FeeLockScreen::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.PageControl1 = named(new QTabWidget(this), "PageControl1");

    auto* patients = new QWidget(ui.PageControl1);
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.DBGrid2 = kit.grid("DBGrid2", 500, 160);
    auto* first = new QVBoxLayout(patients);
    first->addLayout(FormKit::row({RowItem::stretch(), ui.bitbtnquery, ui.SpeedButton2}));
    first->addLayout(patientDetails(patients, ui.DBGrid2, locks()));
    first->addWidget(ui.DBGrid2, 1);

    auto* log = new QWidget(ui.PageControl1);
    ui.ComboBoxin = kit.combo("ComboBoxin", 140);
    ui.ComboBoxin->setEditable(true);
    ui.ComboBoxin->setInsertPolicy(QComboBox::NoInsert);
    ui.query = kit.button("query", QStringLiteral("查询(&Q)"));
    ui.SpeedButton3 = kit.button("SpeedButton3", QStringLiteral("关闭(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 500, 200);
    if (!locks()) {
        ui.DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    auto* second = new QVBoxLayout(log);
    second->addLayout(FormKit::row(
        {u"请输入住院ID号：", ui.ComboBoxin, ui.query, ui.SpeedButton3, RowItem::stretch()}));
    second->addWidget(ui.DBGrid1, 1);

    ui.PageControl1->addTab(patients, variant_.patientsPage);
    ui.PageControl1->addTab(log, variant_.logPage);
    ui.PageControl1->setCurrentIndex(1);
    ui.DBGrid1->setFocus();

    auto* page = new QVBoxLayout(this);
    page->addWidget(ui.PageControl1, 1);
    page->addWidget(kit.statusBar(variant_.statusTitle, QueryScreen::OperatorPanel::NameOnly));
    resize(locks() ? QSize(536, 357) : QSize(538, 363));
    return ui;
}

}  // namespace orbista
