/*
 * Lists the deposit payments of the inpatient number in the box, with their total. The number list
 * is refilled each time the screen is activated. The query button runs listDeposits, which binds
 * the rows to the grid, totals price and leaves the cursor on the last payment.
 */
#include "inpatient/depositquery.h"

#include "common/codeentry.h"
#include "db/database.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace orbista {

Tfrmzy_query_yjk::Tfrmzy_query_yjk(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_query_yjk"), QStringLiteral("预交款查询")),
      db_(db),
      ui_(buildForm()) {
    using F = GridColumn::Format;
    ADOQueryzy_yjk.shownIn(ui_.depositsGrid,
                           {{QStringLiteral("code"), QStringLiteral("住院ID号")},
                            {QStringLiteral("num"), QStringLiteral("交款号")},
                            {QStringLiteral("indate"), QStringLiteral("发生日期"), F::Date},
                            {QStringLiteral("type"), QStringLiteral("交款类型")},
                            {QStringLiteral("price"), QStringLiteral("交款金额"), F::Money},
                            {QStringLiteral("typememo"), QStringLiteral("交款备注")},
                            {QStringLiteral("memo"), QStringLiteral("付款备注")},
                            {QStringLiteral("recman"), QStringLiteral("登记员")}});
    runOnEnter(ui_.admission, ui_.queryButton);
    // Any edit zeroes the total; the grid keeps its rows until the next query.
    connect(ui_.admission, &QComboBox::editTextChanged, this,
            [this] { ui_.totalLabel->setText(QStringLiteral("0.00")); });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrmzy_query_yjk::FormActivate() {
    QueryScreen::FormActivate();
    ui_.admission->setFocus();
    guarded([this] {
        // The typed number is kept across the refill and put back afterwards.
        const QString typed = ui_.admission->currentText();
        fillCombo(ui_.admission,
                  fieldValues(db_, depositquery::numbersInHospital(), QStringLiteral("code")));
        ui_.admission->setEditText(typed);
    });
}

void Tfrmzy_query_yjk::bitbtnqueryClick() {
    guarded([this] { listDeposits(); }, true);
}

void Tfrmzy_query_yjk::listDeposits() {
    ResultSet& rows =
        ADOQueryzy_yjk.reset(db_.query(depositquery::depositsOf(ui_.admission->currentText())));
    if (rows.isEmpty()) {
        message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
        // Focus goes back to the box for another number; the total label is left as it was.
        ui_.admission->setFocus();
        return;
    }
    // Added up exactly; the pass ends on the last payment, which stays current.
    Money total;
    const int n = rows.recordCount();
    // The column is looked up once; each row's price is then read by index and added as Money.
    const int price = rows.columnIndex(u"price");
    for (int row = 0; row < n; ++row) {
        total += rows.money(row, price);
    }
    rows.last();
    ui_.depositsGrid->followCursor();
    ui_.totalLabel->setText(total.toGeneralString());
}

}  // namespace orbista
