/*
 * Runs the pharmacy loss query window. The constructor binds one result, adq_chaxun, to both the
 * grid and the QuickRep1 layout, so a single query fills the screen and the printout together.
 * Each activation sets today as the default day and refills the category and origin lists from the
 * database. A query click builds a Filter from the boxes, replaces the bound result with run()'s
 * rows and records the values used under the names the printout accepts. Preview and print act
 * only once the result holds rows; they then set the title and the day-and-maker line before
 * showing the layout.
 */
#include "pharmacy/pharmacyloss.h"

#include "common/resultgrid.h"
#include "db/database.h"
#include "report/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace orbista {

using namespace pharmacyloss;

namespace {

// Grid columns in screen order, each naming the result column it shows; the loss date is formatted
// as a date, the quantity as an integer and both prices as money.
QList<GridColumn> lossColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("bsdate"), QStringLiteral("报损日期"), F::Date},
            {QStringLiteral("pinming"), QStringLiteral("药品名称")},
            {QStringLiteral("danwei"), QStringLiteral("药品单位")},
            {QStringLiteral("guige"), QStringLiteral("药品规格")},
            {QStringLiteral("num"), QStringLiteral("报损数量"), F::Integer},
            {QStringLiteral("lsprice"), QStringLiteral("零售价"), F::Money},
            {QStringLiteral("pfprice"), QStringLiteral("批发价"), F::Money},
            {QStringLiteral("ph"), QStringLiteral("批号")},
            {QStringLiteral("address"), QStringLiteral("产地")},
            {QStringLiteral("ypyxq"), QStringLiteral("有效期")},
            {QStringLiteral("ypbigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("yptype"), QStringLiteral("药品类型")},
            {QStringLiteral("bs_reason"), QStringLiteral("报损原因")},
            {QStringLiteral("recman"), QStringLiteral("登记员")},
            {QStringLiteral("ypcode"), QStringLiteral("药品国标码")}};
}

// Gathers the "name" column of every row in order, for filling a combo; an empty result gives an
// empty list.
QStringList names(ResultSet& rows) {
    QStringList items;
    const int column = rows.columnIndex(u"name");
    for (int row = 0; row < rows.recordCount(); ++row) {
        items << rows.text(row, column);
    }
    return items;
}

}  // namespace

// buildForm runs from the initializer list; db_ is declared before ui_, so it is already set, and
// ui_ is const, so the widget pointers stay fixed afterwards.
Tfrm_yfyp_bsquery::Tfrm_yfyp_bsquery(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_yfyp_bsquery"), QStringLiteral("药房药品报损查询")),
      db_(db),
      ui_(buildForm()) {
    // The layout's bands and columns are created before the result is bound to feed it.
    buildLossList(QuickRep1_);
    // The grid is read-only: this client never changes a pharmacy's loss records.
    adq_chaxun.shownIn(ui_.lossesGrid, lossColumns()).feeds(QuickRep1_);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_findClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { btn_previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_yfyp_bsquery::~Tfrm_yfyp_bsquery() = default;

void Tfrm_yfyp_bsquery::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::SingleToday);
    // Wrapped in guarded, like every database step on this screen.
    guarded([this] { loadLists(); });
}

// The lists are filled again; what the operator typed or chose stays in the boxes.
void Tfrm_yfyp_bsquery::loadLists() {
    // Both combos are filled the same way, with one query each: the typed text is read before
    // fillCombo replaces the items and is put back afterwards, so it survives the refill.
    for (const auto& [combo, statement] :
         {std::pair{ui_.category, categoryList()}, std::pair{ui_.origin, originList()}}) {
        auto rows = db_.query(statement);
        const QString typed = combo->currentText();
        fillCombo(combo, names(*rows));
        combo->setEditText(typed);
    }
}

void Tfrm_yfyp_bsquery::btn_findClick() {
    // The day counts only when its box is checked; the category and origin are always passed as
    // typed prefixes.
    Filter f;
    f.category = ui_.category->currentText();
    f.origin = ui_.origin->currentText();
    f.byDay = ui_.dateFilter->isChecked();
    f.day = startDay();
    guarded([&] {
        // Cleared first, so if run() fails the grid does not keep the previous search's rows.
        adq_chaxun.clear();
        adq_chaxun.reset(run(db_, f));
        // The values used, under the names printouts() takes; "start" goes in only when the day is
        // checked, matching Filter::from, which treats a missing start as every day.
        QMap<QString, QString> used{{QStringLiteral("bigtype"), f.category},
                                    {QStringLiteral("addr"), f.origin}};
        if (f.byDay) {
            used.insert(QStringLiteral("start"), f.day);
        }
        QuickRep1_.setRecordContext(QStringLiteral("Tfrm_yfyp_bsquery"),
                                    QStringLiteral("QuickRep1"), used);
    });
}

bool Tfrm_yfyp_bsquery::hasRows() const {
    // False both before the first query, when no result is bound, and after a query that found
    // nothing.
    return adq_chaxun && !adq_chaxun->isEmpty();
}

void Tfrm_yfyp_bsquery::btn_previewClick() {
    // Without rows, preview and print return at once with no message.
    if (!hasRows()) {
        return;
    }
    guarded([this] {
        fillLossList(QuickRep1_, QStringLiteral("药房"));
        report::previewReport(this, QuickRep1_);
    });
}

void Tfrm_yfyp_bsquery::btn_printClick() {
    if (!hasRows()) {
        return;
    }
    guarded([this] {
        fillLossList(QuickRep1_, QStringLiteral("西药房"));
        report::printReport(this, QuickRep1_);
    });
}

}  // namespace orbista
