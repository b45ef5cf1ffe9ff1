// The controls of the department transfer query and where they sit.
#include "inpatient/transfers.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmzy_query_changedepa::Ui Tfrmzy_query_changedepa::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    ui.rbdate = kit.mode("rbdate", QStringLiteral("按日期查询："), true);
    ui.DateTimePicker1 = kit.singleDate("DateTimePicker1");
    ui.rbcode = kit.mode("rbcode", QStringLiteral("按住院ID号查询："));
    ui.ComboBoxin = kit.combo("ComboBoxin", 140);
    ui.ComboBoxin->setEditable(true);
    ui.ComboBoxin->setInsertPolicy(QComboBox::NoInsert);
    kit.modeBoxes(ui.rbdate, {ui.DateTimePicker1});
    kit.modeBoxes(ui.rbcode, {ui.ComboBoxin});
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.SpeedButton2 = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.DBGrid1 = kit.grid("DBGrid1", 500, 180);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({ui.rbdate, ui.DateTimePicker1, RowItem::stretch()}));
    page->addLayout(FormKit::row(
        {ui.rbcode, ui.ComboBoxin, RowItem::stretch(), ui.bitbtnquery, ui.SpeedButton2}));
    page->addLayout(detailsGrid(this, ui.DBGrid1,
                                {{"住院ID号：", "code"},
                                 {"转科日期：", "changedate", F::DateTime},
                                 {"原科室：", "olddepa"},
                                 {"新科室：", "newdepa"}},
                                110, 2));
    page->addWidget(ui.DBGrid1, 1);
    page->addWidget(kit.statusBar(QStringLiteral("住院转科查询")));
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(536, 363);
    return ui;
}

}  // namespace orbista
