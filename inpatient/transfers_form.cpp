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
    // The day mode starts checked, so a query made without touching the modes searches by day.
    ui.dayMode = kit.mode("rbdate", QStringLiteral("按日期查询："), true);
    ui.day = kit.singleDate("DateTimePicker1");
    ui.admissionMode = kit.mode("rbcode", QStringLiteral("按住院ID号查询："));
    ui.admission = kit.combo("ComboBoxin", 140);
    // The box is editable so that a number outside the list can be typed. NoInsert keeps typed
    // text out of the list, which then holds only the in-hospital numbers loaded on activation.
    ui.admission->setEditable(true);
    ui.admission->setInsertPolicy(QComboBox::NoInsert);
    kit.modeBoxes(ui.dayMode, {ui.day});
    kit.modeBoxes(ui.admissionMode, {ui.admission});
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&T)"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.transfersGrid = kit.grid("DBGrid1", 500, 180);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({ui.dayMode, ui.day, RowItem::stretch()}));
    page->addLayout(FormKit::row(
        {ui.admissionMode, ui.admission, RowItem::stretch(), ui.queryButton, ui.closeButton}));
    // The panel shows the current grid row's fields. Here the transfer time has both date and
    // time, while the grid's column shows only the date.
    page->addLayout(detailsGrid(this, ui.transfersGrid,
                                {{"住院ID号：", "code"},
                                 {"转科日期：", "changedate", F::DateTime},
                                 {"原科室：", "olddepa"},
                                 {"新科室：", "newdepa"}},
                                110, 2));
    page->addWidget(ui.transfersGrid, 1);
    page->addWidget(kit.statusBar(QStringLiteral("住院转科查询")));
    // Removing the title-bar close button leaves the close button, which rejects the dialog, as
    // the way out.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(536, 363);
    return ui;
}

}  // namespace orbista
