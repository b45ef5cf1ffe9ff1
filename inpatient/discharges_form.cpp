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

Tfrmzy_query_out::Ui Tfrmzy_query_out::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.rb_dates = kit.mode("rb_dates", QStringLiteral("按出院日期："));
    std::tie(ui.out_date1, ui.out_date2) = kit.dateRange("out_date1", "out_date2");
    // Entering a picker selects the date filter, which then stays on; entering the filter
    // moves into the first picker.
    kit.modeBoxes(ui.rb_dates, {ui.out_date1, ui.out_date2});
    ui.cbx_zyin = kit.combo("cbx_zyin", 130);
    ui.cbx_depa = kit.combo("cbx_depa", 130);
    for (QComboBox* c : {ui.cbx_zyin, ui.cbx_depa}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
    }
    ui.cb_zycode =
        kit.checkFilter("cb_zycode", QStringLiteral("病 人 住 院 号："), ui.cbx_zyin, false);
    ui.cb_depa = kit.checkFilter("cb_depa", QStringLiteral("出  院  科  室："), ui.cbx_depa);
    ui.lb_sum = kit.panel("lb_sum", 90);
    ui.lb_sum->setText(QStringLiteral("共计:0人"));
    ui.btn_find = kit.button("btn_find", QStringLiteral("查询(&F)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("退出(&C)"));
    ui.Panel5 = kit.panel("Panel5", 500);
    ui.DBGrid1 = kit.grid("DBGrid1", 740, 260);

    auto* filters = new QGroupBox(QStringLiteral("查询条件"), this);
    auto* grid = new QGridLayout(filters);
    grid->addWidget(ui.rb_dates, 0, 0);
    grid->addLayout(FormKit::row({u"从", ui.out_date1, u"至", ui.out_date2, RowItem::stretch()}), 0,
                    1);
    grid->addWidget(ui.cb_zycode, 1, 0);
    grid->addLayout(FormKit::row({ui.cbx_zyin, RowItem::stretch()}), 1, 1);
    grid->addWidget(ui.cb_depa, 2, 0);
    grid->addLayout(FormKit::row({ui.cbx_depa, RowItem::stretch(), ui.lb_sum}), 2, 1);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({filters, ui.btn_find, ui.SpeedButton2}));
    page->addWidget(ui.Panel5);
    page->addWidget(ui.DBGrid1, 1);
    page->addWidget(
        kit.statusBar(QStringLiteral("〖病人出院情况查询〗"), QueryScreen::OperatorPanel::Empty));
    resize(760, 490);
    return ui;
}

}  // namespace orbista
