// The controls of the inpatient one-day list and where they sit.
#include "inpatient/inpatientday.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace orbista {

Tfrmzy_cost_day::Ui Tfrmzy_cost_day::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.day_date = kit.singleDate("day_date");
    ui.cbx_depa = kit.combo("cbx_depa", 150);
    ui.cbx_depa->setEditable(true);
    ui.cbx_depa->setInsertPolicy(QComboBox::NoInsert);
    ui.cb_depa = named(new QCheckBox(this), "cb_depa");
    ui.btn_query = kit.button("btn_query", QStringLiteral("查询(&Q)"));
    ui.btn_view = kit.button("btn_view", QStringLiteral("打印预览(&V)"));
    ui.btn_print = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.btn_close = kit.button("btn_close", QStringLiteral("退出(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 700, 380);

    auto* page = new QVBoxLayout(this);
    page->addLayout(
        FormKit::row({u"日期:", ui.day_date, u"部门:", ui.cbx_depa, ui.cb_depa, RowItem::stretch(),
                      ui.btn_query, ui.btn_view, ui.btn_print, ui.btn_close}));
    page->addWidget(ui.DBGrid1, 1);
    resize(728, 515);
    return ui;
}

}  // namespace orbista
