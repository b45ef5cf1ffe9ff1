/*
 * Implements the stock query window: it builds the form, binds one result set to both the grid and
 * the print layout, and wires the filter boxes and buttons. A query copies the checkboxes and
 * texts into a Filter, runs it through run(), and on rows stores the conditions it used in the
 * layout's record context. Preview and print only refill the title before handing the layout to
 * the report module, so they act only after a query that returned rows. Categories are reloaded
 * each time the window is activated.
 */
#include "pharmacy/pharmacystock.h"

#include "common/resultgrid.h"
#include "db/database.h"
#include "report/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

using namespace pharmacystock;

namespace {

// The keys match the column names the stock statement selects; pym, gg and type are fetched but
// not shown.
QList<GridColumn> stockColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("药品编码")},
            {QStringLiteral("name"), QStringLiteral("药品名称")},
            {QStringLiteral("bigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("total_num"), QStringLiteral("库存数量"), F::Integer},
            {QStringLiteral("alarm_num"), QStringLiteral("库存警戒线"), F::Integer}};
}

}  // namespace

Tfrmzy_kucuntotal::Tfrmzy_kucuntotal(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_kucuntotal"), QStringLiteral("库存量查询窗口")),
      db_(db),
      ui_(buildForm()) {
    // The layout is built before the binding below, so the bound result has a layout to feed.
    buildStockList(QuickRep1_);
    // The single bound result supplies both the grid and QuickRep1_, so each query refreshes the
    // list and the report together.
    chaxun.shownIn(ui_.stockGrid, stockColumns()).feeds(QuickRep1_);
    // The prefix box stays empty unless its condition is checked.
    connect(ui_.conditions.pinyin, &QLineEdit::textChanged, this, [this] {
        // Checking for text stops the loop: clear() raises textChanged again, but the box is then
        // empty.
        if (!ui_.conditions.pinyinFilter->isChecked() && !ui_.conditions.pinyin->text().isEmpty()) {
            ui_.conditions.pinyin->clear();
        }
    });
    // An unchecked prefix box is kept empty, so Enter there runs a query only when the condition
    // is on.
    onEnter(ui_.conditions.pinyin, [this] {
        if (ui_.conditions.pinyinFilter->isChecked()) {
            btn_LClick();
        }
    });
    runOnEnter(ui_.conditions.category, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_LClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmzy_kucuntotal::~Tfrmzy_kucuntotal() = default;

void Tfrmzy_kucuntotal::FormActivate() {
    QueryScreen::FormActivate();
    ui_.conditions.pinyin->setFocus();
    // The focus is set first, so the prefix box has it even when loading the categories fails
    // inside guarded.
    guarded([this] { loadCategories(); });
}

// Filled again on every activation; the pick is lost with the old items.
void Tfrmzy_kucuntotal::loadCategories() {
    auto rows = db_.query(categoryList());
    // Only the names are offered; the category condition matches them as a prefix of the drug's
    // bigtype.
    ui_.conditions.offerCategories(rows->columnTexts(rows->columnIndex(u"name")));
}

void Tfrmzy_kucuntotal::btn_LClick() {
    // The conditions are captured once, so the query and the record context below use the same
    // values.
    const Filter f{ui_.conditions.pinyinFilter->isChecked(), ui_.conditions.pinyin->text(),
                   ui_.conditions.categoryFilter->isChecked(),
                   ui_.conditions.category->currentText()};
    guarded([&] {
        // Clearing first means a failed query leaves an empty grid rather than the previous rows.
        chaxun.clear();
        if (chaxun.reset(run(db_, f)).isEmpty()) {
            simpleMessage(QStringLiteral("没有符合条件的数据!"));
            // The empty result is dropped, so preview and print return at once until a query finds
            // rows.
            chaxun.clear();
            return;
        }
        // The keys match the printout's filter names. For example, with only the category checked
        // and the text "西", the context is {bigtype: 西}.
        QMap<QString, QString> used;
        if (f.byPym) {
            used.insert(QStringLiteral("pym"), f.pym);
        }
        if (f.byCategory) {
            used.insert(QStringLiteral("bigtype"), f.category);
        }
        QuickRep1_.setRecordContext(QStringLiteral("Tfrmzy_kucuntotal"),
                                    QStringLiteral("QuickRep1"), used);
    });
}

void Tfrmzy_kucuntotal::previewClick() {
    // Nothing is bound before the first query with rows, or after one that found none.
    if (!chaxun || chaxun->isEmpty()) {
        return;
    }
    guarded([this] {
        // The title caption is rewritten before each output.
        fillStockList(QuickRep1_);
        report::previewReport(this, QuickRep1_);
    });
}

void Tfrmzy_kucuntotal::printClick() {
    if (!chaxun || chaxun->isEmpty()) {
        return;
    }
    guarded([this] {
        fillStockList(QuickRep1_);
        report::printReport(this, QuickRep1_);
    });
}

}  // namespace orbista
