/*
 * Runs the drug loss query screen. The condition boxes and inputs are read into a Filter, the
 * losses statement runs on the database, and kucun binds the rows both to the grid and to the
 * QuickRep1 layout. A search first drops any earlier result. It then either reports that nothing
 * was found or enables stepping, preview and print, and it records the conditions used on the
 * layout. Preview and print refill the title and printing day and hand over to the printed-flag
 * flow, which was given closeResult as its way to drop the result.
 */
#include "warehouse/lossquery.h"

#include "common/session.h"
#include "common/waitcursor.h"
#include "db/database.h"
#include "warehouse/conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

using namespace lossquery;

namespace {

QList<GridColumn> lossColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("bsdate"), QStringLiteral("报损日期")},
            {QStringLiteral("ypbigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("ypname"), QStringLiteral("药品名称")},
            {QStringLiteral("ypgg"), QStringLiteral("药品规格")},
            {QStringLiteral("ypunit"), QStringLiteral("单位")},
            {QStringLiteral("ph"), QStringLiteral("批号")},
            {QStringLiteral("number"), QStringLiteral("数量"), F::Integer},
            {QStringLiteral("price"), QStringLiteral("单价"), F::Money},
            {QStringLiteral("address"), QStringLiteral("产地")},
            {QStringLiteral("reason"), QStringLiteral("报损原因")}};
}

}  // namespace

// Members are built in declaration order, so buildForm runs before the layout, kucun and flow_
// exist. The layout is laid out before kucun feeds it.
Tfrm_cx_bs::Tfrm_cx_bs(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_cx_bs"), QStringLiteral("查询药品报损单")),
      db_(db),
      ui_(buildForm()) {
    buildLossList(QuickRep1_);
    kucun.shownIn(ui_.lossesGrid, lossColumns()).feeds(QuickRep1_);
    flow_ = std::make_unique<report::PrintedFlagFlow>(
        QuickRep1_,
        report::PrintedFlagFlow::Controls{ui_.printButton, ui_.previewButton, ui_.closeButton},
        [this] { closeResult(); });
    wireConditions();
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.priorButton, &QPushButton::clicked, this, [this] { bitbtnpriorClick(); });
    connect(ui_.nextButton, &QPushButton::clicked, this, [this] { bitbtnnextClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_cx_bs::~Tfrm_cx_bs() = default;

void Tfrm_cx_bs::wireConditions() {
    enableWith(ui_.pinyinFilter, {ui_.pinyin});
    enableWith(ui_.nameFilter, {ui_.drugName});
    enableWith(ui_.categoryFilter, {ui_.category});
    enableWith(ui_.codeFilter, {ui_.drugCode});
    enableWith(ui_.dateFilter, {ui_.startDate, ui_.endDate});

    // Enter only moves on; Enter on the focused query button presses it.
    onEnter(ui_.pinyin, [this] {
        // With only the pinyin box checked, Enter here skips the disabled name, category, code and
        // start date and reaches the query button.
        focusFirstEnabled(
            {ui_.drugName, ui_.category, ui_.drugCode, ui_.startDate, ui_.queryButton});
    });
    onEnter(ui_.drugName, [this] {
        focusFirstEnabled({ui_.category, ui_.drugCode, ui_.startDate, ui_.queryButton});
    });
    onEnter(ui_.category, [this] {
        focusFirstEnabled({ui_.drugCode, ui_.startDate, ui_.queryButton});
    });
    onEnter(ui_.drugCode, [this] { focusFirstEnabled({ui_.startDate, ui_.queryButton}); });
    // Both pickers follow the one date box, so the end date is enabled whenever the start date is.
    onEnter(ui_.startDate, [this] { ui_.endDate->setFocus(); });
    onEnter(ui_.endDate, [this] { focusFirstEnabled({ui_.queryButton}); });
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.pinyin, ui_.drugName, ui_.category,
                                                      ui_.drugCode, ui_.startDate, ui_.endDate}) {
        colourOnFocus(w, kInfoBackground);
    }
}

// Resets the conditions on every show. Each setChecked that changes a box emits toggled, and
// enableWith then turns the matching inputs on or off. The pinyin box is checked already, so its
// input stays enabled.
void Tfrm_cx_bs::FormShow() {
    WaitCursor wait;
    applyDateDefault(DateDefault::NowNow);
    ui_.pinyinFilter->setChecked(true);
    for (QCheckBox* box : {ui_.nameFilter, ui_.categoryFilter, ui_.codeFilter, ui_.dateFilter}) {
        box->setChecked(false);
    }
    ui_.pinyin->setFocus();
    ui_.queryButton->setEnabled(true);
    // The choices are the distinct categories in yp_bs. Index -1 leaves the editable combo blank
    // instead of preselecting the first one.
    const QStringList items = db_.query(categoryList())->columnTexts(0);
    fillCombo(ui_.category, items);
    ui_.category->setCurrentIndex(-1);
    // With no categories both the box and the combo go off; checking the box again enables the
    // combo through enableWith.
    if (items.isEmpty()) {
        ui_.categoryFilter->setChecked(false);  // it can still be checked again by hand
        ui_.category->setEnabled(false);
    }
}

// Texts are read even for unchecked boxes, and losses ignores those. The category is the combo's
// current text, so a typed category that is not in the list is searched as well.
Filter Tfrm_cx_bs::currentFilter() const {
    Filter f;
    f.byPym = ui_.pinyinFilter->isChecked();
    f.pym = ui_.pinyin->text();
    f.byName = ui_.nameFilter->isChecked();
    f.name = ui_.drugName->text();
    f.byCategory = ui_.categoryFilter->isChecked();
    f.category = ui_.category->currentText();
    f.byCode = ui_.codeFilter->isChecked();
    f.code = ui_.drugCode->text();
    f.byDate = ui_.dateFilter->isChecked();
    f.startDay = startDay();
    f.endDay = endDay();
    return f;
}

void Tfrm_cx_bs::bitbtnsaveClick() {
    // Checked whether or not the date condition is on; with the pickers disabled the focus
    // goes to the date condition's box instead.
    QWidget* focus =
        ui_.startDate->isEnabled() ? static_cast<QWidget*>(ui_.startDate) : ui_.dateFilter;
    if (!checkDateRange(RangeComparison::DayTexts,
                        QStringLiteral("要查询的起始日期超过了终止日期!"),
                        QStringLiteral("系统提示"), PromptIcon::None, focus)) {
        return;
    }
    // The earlier result is dropped only once the range check passes. From here, a search that
    // finds nothing leaves stepping and printing off.
    closeResult();
    guarded([this] { search(); });
}

void Tfrm_cx_bs::search() {
    const Filter filter = currentFilter();
    // An empty result from reset means no loss record met the conditions.
    if (kucun.reset(run(db_, filter)).isEmpty()) {
        closeResult();
        message(QStringLiteral("没有要查询的报损药品!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.closeButton->setFocus();
        return;
    }
    for (QPushButton* b : {ui_.priorButton, ui_.nextButton, ui_.printButton, ui_.previewButton}) {
        b->setEnabled(true);
    }
    // A print is recorded with the conditions the list was searched with.
    QMap<QString, QString> used = warehouse::recordedConditions(filter);
    if (filter.byDate) {
        used.insert(QStringLiteral("start"), filter.startDay);
        used.insert(QStringLiteral("end"), filter.endDay);
    }
    QuickRep1_.setRecordContext(QStringLiteral("Tfrm_cx_bs"), QStringLiteral("QuickRep1"), used);
}

void Tfrm_cx_bs::closeResult() {
    kucun.clear();
    for (QPushButton* b : {ui_.priorButton, ui_.nextButton, ui_.printButton, ui_.previewButton}) {
        b->setEnabled(false);
    }
}

// Stepping needs a bound result. At the beginning the button turns itself off instead of moving,
// and each move back re-enables the next button.
void Tfrm_cx_bs::bitbtnpriorClick() {
    if (!kucun) {
        message(QStringLiteral("数据库没有打开，无法移动！"), QStringLiteral("系统操作提示："));
        return;
    }
    if (kucun->bof()) {
        ui_.priorButton->setEnabled(false);
        return;
    }
    kucun->prior();
    ui_.lossesGrid->followCursor();
    ui_.nextButton->setEnabled(true);
}

// At the end the next button turns itself off; each move on re-enables the prior button.
void Tfrm_cx_bs::bitbtnnextClick() {
    if (!kucun) {
        message(QStringLiteral("数据库没有打开，无法移动！"), QStringLiteral("系统操作提示："));
        return;
    }
    if (kucun->eof()) {
        ui_.nextButton->setEnabled(false);
        return;
    }
    kucun->next();
    ui_.lossesGrid->followCursor();
    ui_.priorButton->setEnabled(true);
}

// The title and printing day are filled at each preview or print, so the day shown is the day of
// printing, not of the search.
void Tfrm_cx_bs::previewClick() {
    if (!kucun) {
        return;
    }
    fillLossList(QuickRep1_, Session::current().hospitalName);
    flow_->previewThenSettle(this);
}

void Tfrm_cx_bs::printClick() {
    if (!kucun) {
        return;
    }
    fillLossList(QuickRep1_, Session::current().hospitalName);
    flow_->printThenSettle(this);
}

}  // namespace orbista
