// The controls of the priced-not-dispensed query and where they sit.
#include "pharmacy/pricedlines.h"

#include "screenkit/formkit.h"

#include <QComboBox>
#include <QGridLayout>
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
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    ui.ComboBox1 = kit.combo("ComboBox1", 140);
    ui.ComboBox1->addItems(pricedlines::pharmacyItems());

    ui.rbman = kit.mode("rbman", QStringLiteral("按照批价人员进行查询："));
    ui.editman = kit.edit("editman", 120);
    ui.RadioButton1 = kit.mode("RadioButton1", QStringLiteral("查询全部数据"));
    ui.rbdepa = kit.mode("rbdepa", QStringLiteral("按照部门进行查询："));
    ui.editdepacode = kit.edit("editdepacode", 70);
    ui.Editdepa = kit.edit("Editdepa", 120);
    ui.Editdepa->setReadOnly(true);
    ui.rbdoctor = kit.mode("rbdoctor", QStringLiteral("按照医生进行查询："));
    ui.Editdoctorcode = kit.edit("Editdoctorcode", 70);
    ui.Editdoctor = kit.edit("Editdoctor", 120);
    ui.rbfycode = kit.mode("rbfycode", QStringLiteral("按照处方号查询:"));
    ui.Editfycode = kit.edit("Editfycode", 90);
    ui.Editfycode->setMaxLength(7);
    ui.rbyp = kit.mode("rbyp", QStringLiteral("按照药品名称查询:"));
    ui.Editypcode = kit.edit("Editypcode", 70);
    ui.Editypname = kit.edit("Editypname", 160);
    ui.Editypname->setReadOnly(true);
    kit.modeBoxes(ui.rbman, {ui.editman});
    kit.modeBoxes(ui.rbdepa, {ui.editdepacode});
    kit.modeBoxes(ui.rbdoctor, {ui.Editdoctorcode});
    kit.modeBoxes(ui.rbfycode, {ui.Editfycode});
    kit.modeBoxes(ui.rbyp, {ui.Editypcode});

    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&L)"));
    ui.SpeedButton1 = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.SpeedButton3 = kit.button("SpeedButton3", QStringLiteral("退出(&X)"));
    // The picker's grid, then the result: a pick hides the picker and the focus moves on
    // into the result, never into a filter box that would empty what was just picked.
    ui.dgrid = kit.grid("dgrid", 300, 150);
    ui.dgrid->horizontalHeader()->hide();
    ui.DBGrid2 = kit.grid("DBGrid2", 760, 260);

    auto* modes = new QGroupBox(this);
    auto* grid = new QGridLayout(modes);
    grid->addWidget(ui.rbman, 0, 0);
    grid->addWidget(ui.editman, 0, 1, 1, 2);
    grid->addWidget(ui.RadioButton1, 0, 3);
    grid->addWidget(ui.rbdepa, 1, 0);
    grid->addWidget(ui.editdepacode, 1, 1);
    grid->addWidget(ui.Editdepa, 1, 2);
    grid->addWidget(ui.rbdoctor, 2, 0);
    grid->addWidget(ui.Editdoctorcode, 2, 1);
    grid->addWidget(ui.Editdoctor, 2, 2);
    grid->addWidget(ui.rbfycode, 3, 0);
    grid->addWidget(ui.Editfycode, 3, 1, 1, 2);
    grid->addWidget(ui.rbyp, 4, 0);
    grid->addWidget(ui.Editypcode, 4, 1);
    grid->addWidget(ui.Editypname, 4, 2, 1, 2);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ui.bitbtnquery);
    buttons->addWidget(ui.SpeedButton1);
    buttons->addWidget(ui.SpeedButton3);
    buttons->addStretch();

    auto* filters = new QHBoxLayout;
    filters->addWidget(modes);
    filters->addWidget(ui.dgrid, 1);
    filters->addLayout(buttons);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row(
        {kit.label("Label3", QStringLiteral("时间段：从")), ui.DateTimePicker1,
         kit.label("Label6", QStringLiteral("到")), ui.DateTimePicker2, RowItem::stretch(),
         kit.label("Label7", QStringLiteral("请选择药房：")), ui.ComboBox1}));
    page->addLayout(filters);
    page->addWidget(ui.DBGrid2, 1);
    page->addWidget(kit.statusBar(QStringLiteral("批价未发出药查询")));
    resize(980, 620);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
