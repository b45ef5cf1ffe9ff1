/*
 * Searches the drug catalogue by pinyin prefix: each text change, and Enter, in the mnemonic box
 * runs druginfo::drugs and binds the new rows to the grid. The details beside the list follow the
 * grid's current row.
 */
#include "pharmacy/druginfo.h"

#include "common/resultgrid.h"
#include "db/database.h"
#include "pharmacy/druginfo_sql.h"

#include <QLineEdit>
#include <QPushButton>

namespace orbista {

namespace {

// The ypcj margin computed by the statement is not a grid column; only the details show it.
QList<GridColumn> drugColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("药品国标")},
            {QStringLiteral("name"), QStringLiteral("药品名称")},
            {QStringLiteral("pym"), QStringLiteral("注记码")},
            {QStringLiteral("gg"), QStringLiteral("规格")},
            {QStringLiteral("bigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("type"), QStringLiteral("药品类型")},
            {QStringLiteral("pfprice"), QStringLiteral("批发价格"), F::Money},
            {QStringLiteral("lsprice"), QStringLiteral("零售价"), F::Money},
            {QStringLiteral("recman"), QStringLiteral("登记员")}};
}

}  // namespace

Tfrmmz_xyf_ypinfo::Tfrmmz_xyf_ypinfo(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_xyf_ypinfo"), QStringLiteral("药品基础信息查询")),
      db_(db),
      ui_(buildForm()) {
    ADOQueryyp_x.shownIn(ui_.drugsGrid, drugColumns());
    connect(ui_.mnemonic, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    // Enter searches again and then moves the focus into the results.
    onEnter(ui_.mnemonic, [this] {
        Edit1Change();
        ui_.drugsGrid->setFocus();
    });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmmz_xyf_ypinfo::~Tfrmmz_xyf_ypinfo() = default;

// Only the base activation; there is no period or list to reset.
void Tfrmmz_xyf_ypinfo::FormActivate() {
    QueryScreen::FormActivate();
}

// Every change of the text searches again; the details show the first match.
void Tfrmmz_xyf_ypinfo::Edit1Change() {
    guarded([this] {
        // Cleared first, so a failed query leaves an empty grid rather than the previous matches.
        ADOQueryyp_x.clear();
        ADOQueryyp_x.reset(db_.query(druginfo::drugs(ui_.mnemonic->text())));
    });
}

}  // namespace orbista
