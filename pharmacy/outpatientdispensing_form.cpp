// The controls of the outpatient dispensing list and where they sit.
#include "pharmacy/outpatientdispensing.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmmz_xyf_ypout_query::Ui Tfrmmz_xyf_ypout_query::buildForm() {
    using F = GridColumn::Format;
    // No title-bar buttons: 退出 closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    for (DatePicker* picker : {ui.DateTimePicker1, ui.DateTimePicker2}) {
        picker->setDisplayFormat(QStringLiteral("yyyy'年'M'月'd'日'"));
    }
    ui.ComboBox1 = kit.combo("ComboBox1", 140);
    ui.ComboBox1->addItems({QStringLiteral("门诊药房"), {}, {}, {}, {}});
    ui.search = LineSearchPanel::build(
        kit, {QStringLiteral("按照发药人员查询:"), QStringLiteral("按照部门进行查："),
              QStringLiteral("按照医生进行查：")});
    ui.search.drugName->setReadOnly(true);
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&L)"));
    ui.SpeedButton1 = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("退出(&X)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 760, 260);
    // The picker's drop-down list: every column of its query, whole rows, no title row.
    ui.dgrid = kit.grid("dgrid", 420, 140);
    ui.dgrid->horizontalHeader()->hide();
    ui.dgrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui.dgrid->hide();

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({kit.label("Label3", QStringLiteral("时间段：从")), ui.DateTimePicker1,
                      kit.label("Label6", QStringLiteral("到")), ui.DateTimePicker2,
                      kit.label("Label7", QStringLiteral("请选择药房：")), ui.ComboBox1,
                      RowItem::stretch(), ui.bitbtnquery, ui.SpeedButton1, ui.SpeedButton2}));
    page->addLayout(ui.search.pairedRows());
    page->addWidget(ui.dgrid);
    page->addLayout(detailsGrid(this, ui.DBGrid1,
                                {{"发生日期：", "fydate", F::Date},
                                 {"登 记 员：", "outman"},
                                 {"处 方 号:", "fycode"},
                                 {"开单医生：", "fydoctor"},
                                 {"西药名称:", "fyname"},
                                 {"西药单价：", "fyprice", F::Money},
                                 {"发药数量：", "fynum", F::Integer}},
                                120, 4));
    page->addWidget(ui.DBGrid1, 1);
    page->addWidget(kit.statusBar(QStringLiteral("门诊发药历史数据查询")));
    resize(860, 600);
    setFixedSize(size());
    return ui;
}

}  // namespace orbista
