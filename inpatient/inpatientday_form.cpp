// The controls of the inpatient one-day list and where they sit.
#include "inpatient/inpatientday.h"

#include "screenkit/formkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QVBoxLayout>

namespace orbista {

// Returns every control in one Ui value, which the header keeps as the const ui_, so none of these
// pointers can be reassigned after construction.
Tfrmzy_cost_day::Ui Tfrmzy_cost_day::buildForm() {
    FormKit kit(this);
    Ui ui{};
    ui.day = kit.singleDate("day_date");
    ui.department = kit.combo("cbx_depa", 150);
    // The department box takes typed text for the query, but NoInsert keeps typed names out of its
    // drop-down list.
    ui.department->setEditable(true);
    ui.department->setInsertPolicy(QComboBox::NoInsert);
    ui.departmentFilter = named(new QCheckBox(this), "cb_depa");
    ui.queryButton = kit.button("btn_query", QStringLiteral("查询(&Q)"));
    ui.previewButton = kit.button("btn_view", QStringLiteral("打印预览(&V)"));
    ui.printButton = kit.button("btn_print", QStringLiteral("打印(&P)"));
    ui.closeButton = kit.button("btn_close", QStringLiteral("退出(&C)"));
    ui.linesGrid = kit.grid("DBGrid1", 700, 380);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({u"日期:", ui.day, u"部门:", ui.department, ui.departmentFilter,
                                  RowItem::stretch(), ui.queryButton, ui.previewButton,
                                  ui.printButton, ui.closeButton}));
    // Stretch factor 1 gives the grid all the height that the button row does not need.
    page->addWidget(ui.linesGrid, 1);
    resize(728, 515);
    return ui;
}

}  // namespace orbista
