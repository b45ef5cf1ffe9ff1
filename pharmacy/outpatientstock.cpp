/*
 * Runs the outpatient stock query window. The constructor builds the controls, binds the chaxun
 * result to the stock grid and to QuickRep1_, and connects the buttons. The query and shortage
 * buttons both refill chaxun through run(); shortage_ records which of the two lists is showing,
 * so that fillLabels writes the matching title before a preview or print. pharmacyCode_ and
 * titlePrefix_ are reset when the window is activated and changed through the pharmacy combo box.
 */
#include "pharmacy/outpatientstock.h"

#include "common/resultgrid.h"
#include "db/database.h"
#include "report/report.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

using namespace outpatientstock;

namespace {

// One text serves both as the combo item that maps to code "01" and as the printed title's prefix.
const QString kOutpatient = QStringLiteral("门诊药房");

// The grid columns follow the query's column names; the two stock amounts show as integers.
QList<GridColumn> stockColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("药品编码")},
            {QStringLiteral("name"), QStringLiteral("药品名称")},
            {QStringLiteral("bigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("total_num"), QStringLiteral("库存数量"), F::Integer},
            {QStringLiteral("alarm_num"), QStringLiteral("库存警戒线"), F::Integer},
            {QStringLiteral("gg"), QStringLiteral("规格")}};
}

}  // namespace

Tfrm_kucuntotal::Tfrm_kucuntotal(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_kucuntotal"), QStringLiteral("库存量查询窗口")),
      db_(db),
      ui_(buildForm()) {
    buildStockList(QuickRep1_);
    chaxun.shownIn(ui_.stockGrid, stockColumns()).feeds(QuickRep1_);
    connect(ui_.pharmacy, &QComboBox::activated, this, [this] { ComboBox1Change(); });
    // Pressing Enter in the pinyin box runs the query button.
    runOnEnter(ui_.conditions.pinyin, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_LClick(); });
    connect(ui_.shortageButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_kucuntotal::~Tfrm_kucuntotal() = default;

void Tfrm_kucuntotal::FormActivate() {
    QueryScreen::FormActivate();
    // Each activation goes back to the first item and its code "01", whatever was chosen before.
    ui_.pharmacy->setCurrentIndex(0);
    pharmacyCode_ = QStringLiteral("01");
    titlePrefix_ = kOutpatient;
    // The categories are reloaded on each activation.
    guarded([this] { loadCategories(); });
    ui_.conditions.pinyin->setFocus();
}

void Tfrm_kucuntotal::ComboBox1Change() {
    titlePrefix_ = ui_.pharmacy->currentText();
    // Only the first item sets a code; choosing the empty item keeps the earlier pharmacyCode_,
    // while titlePrefix_ becomes empty.
    if (ui_.pharmacy->currentIndex() == 0) {
        pharmacyCode_ = QStringLiteral("01");
    }
    guarded([this] { loadCategories(); });
}

void Tfrm_kucuntotal::loadCategories() {
    auto rows = db_.query(categoryList());
    // Only the category names, taken from the "name" column, are offered, not their codes.
    ui_.conditions.offerCategories(rows->columnTexts(rows->columnIndex(u"name")));
}

void Tfrm_kucuntotal::btn_LClick() {
    // The text is trimmed, so a choice of only blanks is treated as no pharmacy.
    const QString pharmacy = ui_.pharmacy->currentText().trimmed();
    if (pharmacy.isEmpty()) {
        simpleMessage(QStringLiteral("请选择所属药房!"));
        return;
    }
    // Cleared before the query so that fillLabels picks the stock title and not the shortage one.
    shortage_ = false;
    const Filter f{pharmacy == kOutpatient ? QStringLiteral("01") : QString(),
                   ui_.conditions.pinyinFilter->isChecked(), ui_.conditions.pinyin->text(),
                   ui_.conditions.categoryFilter->isChecked(),
                   ui_.conditions.category->currentText()};
    guarded([&] {
        chaxun.clear();
        // An empty result shows the message and leaves the grid cleared.
        if (chaxun.reset(run(db_, f)).isEmpty()) {
            simpleMessage(QStringLiteral("没有符合条件的数据!"));
            chaxun.clear();
        }
    });
}

// The stock department code this list was written for is never set anywhere, which left it
// always empty; it reads the pharmacy chosen on the screen instead.
void Tfrm_kucuntotal::BitBtn1Click() {
    guarded([this] {
        chaxun.clear();
        Filter f;
        f.pharmacy = pharmacyCode_;
        // With belowAlarm set, run() uses the shortage statement and ignores the pinyin and
        // category conditions; unlike the query button, an empty result shows no message.
        f.belowAlarm = true;
        chaxun.reset(run(db_, f));
        shortage_ = true;
    });
}

void Tfrm_kucuntotal::fillLabels() {
    if (shortage_) {
        fillStockList(QuickRep1_, titlePrefix_ + QStringLiteral("库存量不足药品查询清单"), {});
        return;
    }
    const QString category = ui_.conditions.category->currentText();
    // Example: category filter on, pinyin filter off and category "抗生素" give the condition line
    // "药品大类: 抗生素"; any other mix of settings leaves the condition line empty.
    const bool byCategoryOnly = ui_.conditions.categoryFilter->isChecked() &&
                                !ui_.conditions.pinyinFilter->isChecked() && !category.isEmpty();
    fillStockList(QuickRep1_, titlePrefix_ + QStringLiteral("药品库存量查询清单"),
                  byCategoryOnly ? QStringLiteral("药品大类: ") + category : QString());
}

void Tfrm_kucuntotal::previewClick() {
    // Preview needs at least one row, while printing needs only a result.
    if (!chaxun || chaxun->isEmpty()) {
        return;
    }
    guarded([this] {
        fillLabels();
        report::previewReport(this, QuickRep1_);
    });
}

// An empty shortage list still prints: the title says there is nothing short.
void Tfrm_kucuntotal::printClick() {
    if (!chaxun) {
        return;
    }
    guarded([this] {
        fillLabels();
        // Tells the layout to print even when it has no rows, so an empty shortage list still
        // comes out with its title.
        QuickRep1_.printIfEmpty(true);
        report::printReport(this, QuickRep1_);
    });
}

}  // namespace orbista
