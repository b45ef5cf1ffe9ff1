// The controls of the department and doctor fee queries and where they sit.
#include "inpatient/orderedfees.h"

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

// byDoctor() reads variant_, which is declared, and so initialised, before ui_. buildForm can run
// in ui_'s initialiser only because of that order.
OrderedFeesScreen::Ui OrderedFeesScreen::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    std::tie(ui.startDate, ui.endDate) = kit.dateRange();
    // In the department window doctorCode stays null from Ui{}. The constructor and FormActivate
    // touch it only when byDoctor() is true.
    if (byDoctor()) {
        ui.doctorCode = kit.edit("Edit1", 70);
        ui.list = kit.combo("ComboBoxdoctor", 120);
        ui.list->setEditable(true);
        ui.list->setInsertPolicy(QComboBox::NoInsert);
    } else {
        ui.list = kit.combo("ComboBoxdepa", 150);  // pick only
    }
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询(&F)"));
    ui.total = kit.edit("total", 110);
    ui.cy = kit.edit("cy", 110);
    ui.zy = kit.edit("zy", 110);
    ui.linesGrid = kit.grid("DBGrid2", 520, 300);
    // The prior and next buttons step through the rows of linesGrid.
    std::tie(ui.priorButton, ui.nextButton) =
        kit.recordButtons("bitbtnprior", "bitbtnnext", ui.linesGrid);
    ui.closeButton = kit.button("SpeedButton4", QStringLiteral("关闭(&C)"));

    auto* conditions = new QGroupBox(QStringLiteral("请定义查询条件"), this);
    auto* left = new QVBoxLayout(conditions);
    left->addWidget(new QLabel(byDoctor() ? QStringLiteral("时间段") : QStringLiteral("时间段:从"),
                               conditions));
    left->addWidget(ui.startDate);
    left->addWidget(ui.endDate);
    if (byDoctor()) {
        left->addWidget(new QLabel(QStringLiteral("请选医生"), conditions));
        left->addLayout(FormKit::row({ui.doctorCode, ui.list}));
    } else {
        left->addWidget(new QLabel(QStringLiteral("请选择科室:"), conditions));
        left->addWidget(ui.list);
    }
    left->addWidget(ui.queryButton);
    left->addLayout(FormKit::row({u"费用合计:", ui.total}));
    left->addLayout(FormKit::row({u"出院病人费用:", ui.cy}));
    left->addLayout(FormKit::row({u"在院病人费用:", ui.zy}));
    left->addStretch(1);

    auto* results = new QGroupBox(QStringLiteral("查询结果反馈"), this);
    (new QVBoxLayout(results))->addWidget(ui.linesGrid);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({conditions, results}), 1);
    // These panels follow the current fee line. fytotal is the column the screen adds after the
    // query, not a column of zy_cost.
    auto* bottom = detailsGrid(this, ui.linesGrid,
                               {{"发生日期：", "fydate", F::DateTime},
                                {byDoctor() ? "登记员：" : "登 记 员：", "recman"},
                                {"费用代码：", "fybigtype"},
                                {"单 据 号：", "fycode"},
                                {"费用名称：", "fyname"},
                                {"费用价格：", "fyprice", F::Money},
                                {"发生次数：", "fynum"},
                                {"总计：", "fytotal", F::Money}},
                               110);
    page->addLayout(bottom);
    page->addLayout(
        FormKit::row({RowItem::stretch(), ui.priorButton, ui.nextButton, ui.closeButton}));
    // The status bar title comes from the variant row, and the operator panel stays empty.
    page->addWidget(kit.statusBar(variant_.statusTitle, QueryScreen::OperatorPanel::Empty));
    // The two windows open at slightly different sizes.
    resize(byDoctor() ? QSize(723, 445) : QSize(728, 440));
    return ui;
}

}  // namespace orbista
