/*
 * Refund query window over mz_tk. The constructor binds ADOQuerymz_tk to the grid, wires the
 * number box and buttons, and loads every refund at once. Each later query replaces the bound
 * result with the refunds of the typed number, and the details panel is built from the same grid.
 */
#include "outpatient/refundquery.h"

#include "db/database.h"
#include "outpatient/refundquery_sql.h"

#include <QLineEdit>
#include <QPushButton>

namespace orbista {

namespace {

// Each mz_tk column name is paired with its caption. Only fydate and fyprice get a format.
QList<GridColumn> refundColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("门诊ID号")},
            {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::DateTime},
            {QStringLiteral("reason"), QStringLiteral("患者姓名")},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fyname"), QStringLiteral("费用名称")},
            {QStringLiteral("fyprice"), QStringLiteral("费用总价"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("jzman"), QStringLiteral("登记员")}};
}

}  // namespace

Tfrmmz_query_cost_tk::Tfrmmz_query_cost_tk(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_query_cost_tk"), QStringLiteral("门诊退款查询")),
      db_(db),
      ui_(buildForm()) {
    // Closed with its own button only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    ADOQuerymz_tk.shownIn(ui_.refundsGrid, refundColumns());
    // Pressing Enter in the number box is routed to the query button.
    runOnEnter(ui_.chargeNumber, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // Every refund is listed from the start.
    guarded([this] { ADOQuerymz_tk.reset(db_.query(refundquery::allRefunds())); });
}

void Tfrmmz_query_cost_tk::FormActivate() {
    // The base activation runs first, then focus goes to the number box so a number can be typed
    // at once.
    QueryScreen::FormActivate();
    ui_.chargeNumber->setFocus();
}

void Tfrmmz_query_cost_tk::bitbtnqueryClick() {
    guarded([this] { listRefunds(); });
}

void Tfrmmz_query_cost_tk::listRefunds() {
    ResultSet& rows =
        ADOQuerymz_tk.reset(db_.query(refundquery::refunds(ui_.chargeNumber->text())));
    // The empty result stays bound, and focus returns to the box so the number can be retyped.
    if (rows.isEmpty()) {
        message(QStringLiteral("没有该费用号码的退款记录"), QStringLiteral("系统操作提示："));
        ui_.chargeNumber->setFocus();
    }
}

}  // namespace orbista
