/*
 * Runs the stock-take query screen: it lists one pharmacy's counted lines for a category and day
 * in a grid, and builds the stock-take sheet from the stored procedure for preview or printing.
 * The constructor builds the form and the sheet layout, binds one result to the grid and another
 * to the sheet. A query stores the pharmacy code that the sheet later reuses, while the sheet
 * reads the category and day afresh each time. Activating the screen sets today's date and reloads
 * the category list.
 */
#include "pharmacy/stocktake.h"

#include "db/database.h"
#include "report/report.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

using namespace stocktake;

namespace {

const QString kNothing = QStringLiteral("数据库中没有符合条件的数据!");
const QString kNoCategory = QStringLiteral("请先选择药品大类!");

QList<GridColumn> stockTakeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("ypbigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("pym"), QStringLiteral("拼音码")},
            {QStringLiteral("ypname"), QStringLiteral("药品名称")},
            {QStringLiteral("ypgg"), QStringLiteral("药品规格")},
            {QStringLiteral("ypunit"), QStringLiteral("单位")},
            {QStringLiteral("zmcount"), QStringLiteral("帐面盘存数"), F::Integer},
            {QStringLiteral("pccount"), QStringLiteral("实点盘存数"), F::Integer},
            {QStringLiteral("lsprice"), QStringLiteral("零售价"), F::Money},
            {QStringLiteral("pfprice"), QStringLiteral("批发价"), F::Money},
            {QStringLiteral("ph"), QStringLiteral("批号")}};
}

}  // namespace

Tfrm_pchaxun::Tfrm_pchaxun(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_pchaxun"), QStringLiteral("药品盘存查询")),
      db_(db),
      ui_(buildForm()) {
    // The layout is built once here; each showing only refills the captions and the data.
    buildSheet(QuickRep1_);
    adq_pc_rep.feeds(QuickRep1_);
    adq_pancun.shownIn(ui_.linesGrid, stockTakeColumns());
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_zmpcClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_pchaxun::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::SingleToday);
    // Categories are reloaded on every activation, inside guarded like the other database calls.
    guarded([this] { loadCategories(); });
}

void Tfrm_pchaxun::loadCategories() {
    auto rows = db_.query(categoryList());
    const QStringList names = rows->columnTexts(rows->columnIndex(u"name"));
    // Refilling replaces the items, so the text in the editable combo is saved first and put back
    // afterwards.
    const QString typed = ui_.category->currentText();
    fillCombo(ui_.category, names);
    ui_.category->setCurrentText(typed);
}

void Tfrm_pchaxun::btn_zmpcClick() {
    // The code is cleared before any check, so a query that stops early leaves the sheet no code
    // from an earlier query.
    pharmacy_.clear();
    const QString pharmacyText = ui_.pharmacy->currentText().trimmed();
    if (pharmacyText.isEmpty()) {
        simpleMessage(QStringLiteral("请选择所属药房!"));
        return;
    }
    pharmacy_ = pharmacyCode(pharmacyText);
    const QString category = ui_.category->currentText();
    if (category.isEmpty()) {
        simpleMessage(kNoCategory);
        return;
    }
    const QString day = startDay();
    guarded([&] {
        adq_pancun.clear();
        // The grid is emptied before the query, so a failing query leaves no old lines; an empty
        // result is cleared again and reported.
        if (adq_pancun.reset(db_.query(countedLines(pharmacy_, category, day))).isEmpty()) {
            adq_pancun.clear();
            simpleMessage(kNothing);
        }
    });
}

void Tfrm_pchaxun::showSheet(bool preview) {
    const QString category = ui_.category->currentText();
    if (category.isEmpty()) {
        simpleMessage(kNoCategory);
        return;
    }
    // The pharmacy is the one the lines were last listed for.
    const Filter filter{pharmacy_, category, startDay()};
    guarded([&] {
        adq_pc_rep.clear();
        if (adq_pc_rep.reset(run(db_, filter)).isEmpty()) {
            adq_pc_rep.clear();
            simpleMessage(kNothing);
            return;
        }
        fillSheet(QuickRep1_);
        // depa and bigtype are the names Filter::table reads, so the record context carries the
        // same values the printout path takes.
        QuickRep1_.setRecordContext(QStringLiteral("Tfrm_pchaxun"), QStringLiteral("QuickRep1"),
                                    {{QStringLiteral("start"), filter.day},
                                     {QStringLiteral("depa"), filter.pharmacy},
                                     {QStringLiteral("bigtype"), filter.category}});
        if (preview) {
            report::previewReport(this, QuickRep1_);
        } else {
            report::printReport(this, QuickRep1_);
        }
        // Once previewed or printed, the sheet's rows are cleared.
        adq_pc_rep.clear();
    });
}

// Preview and print share showSheet, which differs only in where the report goes.
void Tfrm_pchaxun::previewClick() {
    showSheet(true);
}

void Tfrm_pchaxun::printClick() {
    showSheet(false);
}

}  // namespace orbista
