// The controls of the inpatient fee query and where they sit.
#include "inpatient/inpatientfees.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

// Creates the controls for the const ui_ and places them. The condition group holds the period,
// number, buttons and figures; it sits beside the result grid and above a details grid for the
// current line, the record buttons and the status bar.
Tfrmzy_query_fyinman::Ui Tfrmzy_query_fyinman::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    ui.admission = kit.combo("ComboBoxin", 140);
    ui.admission->setEditable(true);
    ui.admission->setInsertPolicy(QComboBox::NoInsert);
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&F)"));
    ui.printButton = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    // Print starts disabled; listFees enables it only after a query returns lines.
    ui.printButton->setEnabled(false);
    ui.deposits = kit.edit("Edityjk", 110);
    ui.used = kit.edit("Edituse", 110);
    ui.inPeriod = kit.edit("Edit1", 110);
    ui.balance = kit.edit("Editye", 110);
    for (QLineEdit* e : {ui.deposits, ui.used, ui.balance}) {
        e->setReadOnly(true);
    }
    ui.linesGrid = kit.grid("DBGrid2", 520, 300);
    // The prior and next buttons step through linesGrid, and listFees enables both again on each
    // query.
    std::tie(ui.priorButton, ui.nextButton) =
        kit.recordButtons("bitbtnprior", "bitbtnnext", ui.linesGrid);
    ui.closeButton = kit.button("SpeedButton4", QStringLiteral("关闭(&C)"));

    auto* conditions = new QGroupBox(QStringLiteral("请定义查询条件"), this);
    auto* left = new QVBoxLayout(conditions);
    left->addWidget(new QLabel(QStringLiteral("时间段:从"), conditions));
    left->addWidget(ui.startDate);
    left->addWidget(ui.endDate);
    left->addWidget(new QLabel(QStringLiteral("病人住院ID号"), conditions));
    left->addWidget(ui.admission);
    left->addLayout(FormKit::row({ui.queryButton, ui.printButton}));
    left->addLayout(FormKit::row({u"预交款:", ui.deposits}));
    left->addLayout(FormKit::row({u"已用费:", ui.used}));
    // The label "时间段" stands on its own row above "内用费:", so the two read as one caption for the
    // inPeriod figure.
    left->addLayout(FormKit::row({u"时间段", RowItem::stretch()}));
    left->addLayout(FormKit::row({u"内用费:", ui.inPeriod}));
    left->addLayout(FormKit::row({u"余额：", ui.balance}));
    left->addStretch(1);

    auto* results = new QGroupBox(QStringLiteral("查询结果反馈"), this);
    (new QVBoxLayout(results))->addWidget(ui.linesGrid);

    auto* page = new QVBoxLayout(this);
    // Stretch 1 gives the row of conditions and results all the spare height.
    page->addLayout(FormKit::row({conditions, results}), 1);
    // The details follow the grid's current line. Their fytotal entry shows the column that run()
    // adds, which the fee SQL itself does not return.
    page->addLayout(detailsGrid(this, ui.linesGrid,
                                {{"发生日期：", "fydate", F::Date},
                                 {"登记员：", "recman"},
                                 {"费用代码：", "fybigtype"},
                                 {"单 据 号：", "fycode"},
                                 {"费用名称：", "fyname"},
                                 {"费用价格：", "fyprice", F::Money},
                                 {"发生次数：", "fynum"},
                                 {"小计：", "fytotal", F::Money}},
                                110));
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.priorButton, ui.nextButton, ui.closeButton}));
    page->addWidget(
        kit.statusBar(QStringLiteral("〖查询病人费用〗"), QueryScreen::OperatorPanel::Empty));
    // No close box: the window closes through "关闭(&C)".
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(724, 448);
    return ui;
}

}  // namespace orbista
