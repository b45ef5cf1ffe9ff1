// The controls of the deposit query and where they sit.
#include "inpatient/depositquery.h"

#include "screenkit/formkit.h"
#include "screenkit/recordpanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace orbista {

Tfrmzy_query_yjk::Ui Tfrmzy_query_yjk::buildForm() {
    using F = GridColumn::Format;
    FormKit kit(this);
    Ui ui{};
    ui.admissionMode = kit.mode("rbcode", QStringLiteral("患者预交款查询："), true);
    ui.admission = kit.combo("ComboBoxin", 140);
    // Editable so any number can be typed; NoInsert keeps typed numbers out of the list that
    // FormActivate refills.
    ui.admission->setEditable(true);
    ui.admission->setInsertPolicy(QComboBox::NoInsert);
    kit.modeBoxes(ui.admissionMode, {ui.admission});
    ui.queryButton = kit.button("bitbtnquery", QStringLiteral("查询"));
    ui.closeButton = kit.button("SpeedButton2", QStringLiteral("关闭(&C)"));
    ui.totalLabel = kit.label("Labeltoal", QStringLiteral("0.00"));
    ui.depositsGrid = kit.grid("DBGrid1", 500, 180);

    // The remark of the current payment, several lines long.
    auto* memo = named(new QPlainTextEdit(this), "memo");
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    ResultGrid* grid = ui.depositsGrid;
    // Shows the memo of the grid's current row. With no result the row is -1, so the bounds test
    // stops before rows is used. Any row outside the fetched rows clears the box.
    const auto showMemo = [grid, memo] {
        ResultSet* rows = grid->resultModel()->result();
        const int row = rows ? rows->currentRow() : -1;
        memo->setPlainText(row >= 0 && row < rows->fetchedCount()
                               ? rows->text(row, rows->columnIndex(u"memo"))
                               : QString());
    };
    // A new query (model reset) and moving between payments both refresh the memo; with memo as
    // context, the connections go when it does.
    connect(grid->resultModel(), &QAbstractItemModel::modelReset, memo, showMemo);
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, memo, showMemo);

    auto* page = new QVBoxLayout(this);
    page->addLayout(FormKit::row({ui.admissionMode, ui.admission, ui.queryButton, ui.closeButton,
                                  RowItem::stretch(), u"交款总计", ui.totalLabel}));
    // A record panel for the current payment: date, number, clerk, method, amount and remark.
    page->addLayout(detailsGrid(this, ui.depositsGrid,
                                {{"交款日期：", "indate", F::Date},
                                 {"付款号码：", "code"},
                                 {"登记员", "recman"},
                                 {"付款方式：", "type"},
                                 {"付款金额：", "price", F::Money},
                                 {"付款备注", "typememo"}},
                                110, 3));
    page->addLayout(FormKit::row({u"预交款备注：", memo}));
    // Stretch 1 gives the grid all spare height.
    page->addWidget(ui.depositsGrid, 1);
    page->addWidget(
        kit.statusBar(QStringLiteral("【住院预交款查询】"), QueryScreen::OperatorPanel::Operation));
    // With no close button in the title bar, the screen is left through SpeedButton2.
    setWindowFlags(windowFlags() & ~Qt::WindowCloseButtonHint);
    resize(535, 368);
    return ui;
}

}  // namespace orbista
