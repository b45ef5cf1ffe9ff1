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

Tfrmzy_query_fyinman::Ui Tfrmzy_query_fyinman::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.DateTimePicker1, ui.DateTimePicker2) = kit.dateRange();
    ui.ComboBoxin = kit.combo("ComboBoxin", 140);
    ui.ComboBoxin->setEditable(true);
    ui.ComboBoxin->setInsertPolicy(QComboBox::NoInsert);
    ui.bitbtnquery = kit.button("bitbtnquery", QStringLiteral("查询(&F)"));
    ui.SpeedButton1 = kit.button("SpeedButton1", QStringLiteral("打印(&P)"));
    ui.SpeedButton1->setEnabled(false);
    ui.Edityjk = kit.edit("Edityjk", 110);
    ui.Edituse = kit.edit("Edituse", 110);
    ui.Edit1 = kit.edit("Edit1", 110);
    ui.Editye = kit.edit("Editye", 110);
    for (QLineEdit* e : {ui.Edityjk, ui.Edituse, ui.Editye}) {
        e->setReadOnly(true);
    }
    ui.DBGrid2 = kit.grid("DBGrid2", 520, 300);
    std::tie(ui.bitbtnprior, ui.bitbtnnext) =
        kit.recordButtons("bitbtnprior", "bitbtnnext", ui.DBGrid2);
    ui.SpeedButton4 = kit.button("SpeedButton4", QStringLiteral("关闭(&C)"));

    auto* conditions = new QGroupBox(QStringLiteral("请定义查询条件"), this);
    auto* left = new QVBoxLayout(conditions);
    left->addWidget(new QLabel(QStringLiteral("时间段:从"), conditions));
    left->addWidget(ui.DateTimePicker1);
    left->addWidget(ui.DateTimePicker2);
    left->addWidget(new QLabel(QStringLiteral("病人住院ID号"), conditions));
    left->addWidget(ui.ComboBoxin);
    left->addLayout(FormKit::row({ui.bitbtnquery, ui.SpeedButton1}));
    left->addLayout(FormKit::row({u"预交款:", ui.Edityjk}));
    left->addLayout(FormKit::row({u"已用费:", ui.Edituse}));
    left->addLayout(FormKit::row({u"时间段", RowItem::stretch()}));
    left->addLayout(FormKit::row({u"内用费:", ui.Edit1}));
    left->addLayout(FormKit::row({u"余额：", ui.Editye}));
    left->addStretch(1);

    auto* results = new QGroupBox(QStringLiteral("查询结果反馈"), this);
    (new QVBoxLayout(results))->addWidget(ui.DBGrid2);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({conditions, results}), 1);
    page->addLayout(detailsGrid(this, ui.DBGrid2,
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
        FormKit::row({RowItem::stretch(), ui.bitbtnprior, ui.bitbtnnext, ui.SpeedButton4}));
    page->addWidget(
        kit.statusBar(QStringLiteral("〖查询病人费用〗"), QueryScreen::OperatorPanel::Empty));
    // No close box: the window closes through "关闭(&C)".
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(724, 448);
    return ui;
}

}  // namespace orbista
