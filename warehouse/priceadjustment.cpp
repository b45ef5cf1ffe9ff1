/*
 * The price-adjustment stock-take screen builds its form and its stock-take sheet once in the
 * constructor, then binds one result set (kucun) to both the lines grid and the sheet. When the
 * screen is shown it loads the categories and sets the default conditions. A query turns the
 * controls into a Filter and runs it. Print and preview are enabled only when lines come back, and
 * the conditions used are recorded with the sheet. Preview and print refill the sheet's title
 * labels from the current session each time and reuse the same bound lines. Any database failure
 * is shown as the open-failed text plus its detail.
 */
#include "warehouse/priceadjustment.h"

#include "common/session.h"
#include "common/waitcursor.h"
#include "db/database.h"
#include "report/report.h"
#include "warehouse/conditions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

using namespace priceadjustment;

namespace {

// The grid columns as field, title and optional format. The price and value columns all share the
// Money format through the lambda below.
QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    // Field names are plain Latin-1 text, while the titles are UTF-8 literals and are decoded as
    // such.
    const auto money = [](const char* field, const char* title) {
        return GridColumn(QString::fromLatin1(field), QString::fromUtf8(title), F::Money);
    };
    return {{QStringLiteral("ypcode"), QStringLiteral("药品编码")},
            {QStringLiteral("pym"), QStringLiteral("拼音码")},
            {QStringLiteral("pinming"), QStringLiteral("药品名称")},
            {QStringLiteral("guige"), QStringLiteral("药品规格")},
            {QStringLiteral("danwei"), QStringLiteral("单位")},
            {QStringLiteral("num"), QStringLiteral("库存量"), F::Integer},
            {QStringLiteral("pd_date"), QStringLiteral("调价盘点日期"), F::Date},
            {QStringLiteral("ypbigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("ypcode"), QStringLiteral("药品编码")},
            money("p_oldprice", "原批发价"),
            money("p_oldjine", "原批发金额"),
            money("p_newprice", "新批发价"),
            money("p_newjine", "新批发金额"),
            money("p_zen", "批增"),
            money("p_jian", "批减"),
            money("l_oldprice", "原零售价"),
            money("l_oldjine", "原零售金额"),
            money("l_newprice", "新零售价"),
            money("l_newjine", "新零售金额"),
            money("l_zen", "零增"),
            money("l_jian", "零减")};
}

// Prefix of every database error shown by showDatabaseError, with the error's own detail on the
// next line.
const QString kOpenFailed = QStringLiteral("数据库打开出错!");

}  // namespace

// Members are initialised in declaration order: db_, ui_, QuickRep1_, kucun. So buildForm runs
// before QuickRep1_ and kucun exist, and it must not touch them.
Tfrm_tjpd::Tfrm_tjpd(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_tjpd"), QStringLiteral("药品调价盘点")),
      db_(db),
      ui_(buildForm()) {
    // The sheet layout is built before kucun is told to feed it, so the bound lines have a layout
    // to go into.
    buildStockTakeSheet(QuickRep1_);
    kucun.shownIn(ui_.linesGrid, lineColumns()).feeds(QuickRep1_);
    wireConditions();
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { printClick(); });
    // Close only rejects the dialog. Nothing is saved, because the screen only reads.
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Each check box governs its input control, and Enter walks forward through the condition controls
// to the query button.
void Tfrm_tjpd::wireConditions() {
    enableWith(ui_.pinyinFilter, {ui_.pinyin});
    enableWith(ui_.nameFilter, {ui_.drugName});
    enableWith(ui_.categoryFilter, {ui_.category});
    enableWith(ui_.codeFilter, {ui_.drugCode});
    // Enter only moves on; Enter on the focused query button presses it.
    onEnter(ui_.pinyin, [this] {
        // focusFirstEnabled takes the first enabled control in the list. For example, with name
        // and category off but code on, Enter in the pinyin box lands in the code box.
        focusFirstEnabled({ui_.drugName, ui_.category, ui_.drugCode, ui_.queryButton});
    });
    onEnter(ui_.drugName, [this] {
        focusFirstEnabled({ui_.category, ui_.drugCode, ui_.queryButton});
    });
    onEnter(ui_.category, [this] { focusFirstEnabled({ui_.drugCode, ui_.queryButton}); });
    onEnter(ui_.drugCode, [this] { focusFirstEnabled({ui_.queryButton}); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.pinyin, ui_.drugName, ui_.category, ui_.drugCode}) {
        // Only the four condition inputs change colour on focus, not the date or the buttons.
        colourOnFocus(w, kInfoBackground);
    }
}

// The day defaults to today before anything is read from the database, so the date is set even if
// loading the categories fails.
void Tfrm_tjpd::FormShow() {
    applyDateDefault(DateDefault::SingleToday);
    WaitCursor wait;
    try {
        loadCategories();
    } catch (const std::exception& e) {
        // The cursor is restored before the message appears. WaitCursor's destructor then does
        // nothing more, because restore() has already cleared its flag.
        wait.restore();
        conditionsOff();
        showDatabaseError(e);
    }
}

// Fills the category combo from the first column of categoryList(). With no categories, every
// condition is switched off and the user is pointed at the close button.
void Tfrm_tjpd::loadCategories() {
    const QStringList items = db_.query(categoryList())->columnTexts(0);
    if (items.isEmpty()) {
        conditionsOff();
        message(QStringLiteral("没有任何调价盘点药品!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.closeButton->setFocus();
        return;
    }
    fillCombo(ui_.category, items);
    // Index -1 leaves the editable combo blank, so no category is preselected.
    ui_.category->setCurrentIndex(-1);
    // Defaults after a successful load: search by pinyin code only.
    ui_.pinyinFilter->setChecked(true);
    for (QCheckBox* box : {ui_.nameFilter, ui_.categoryFilter, ui_.codeFilter}) {
        box->setChecked(false);
    }
    ui_.pinyin->setFocus();
    ui_.queryButton->setEnabled(true);
}

void Tfrm_tjpd::conditionsOff() {
    for (QCheckBox* box : {ui_.pinyinFilter, ui_.nameFilter, ui_.categoryFilter, ui_.codeFilter}) {
        box->setChecked(false);
    }
}

// A DbError gives its detail(). Any other exception gives what(), decoded as UTF-8.
void Tfrm_tjpd::showDatabaseError(const std::exception& e) {
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    message(kOpenFailed + u'\n' + (dbError ? dbError->detail() : QString::fromUtf8(e.what())),
            QStringLiteral("系统错误"), PromptIcon::None);
    ui_.closeButton->setFocus();
}

// Every text is read whether or not its box is checked. The by* flags alone decide which of them
// narrow the query.
Filter Tfrm_tjpd::currentFilter() const {
    Filter f;
    f.day = startDay();
    f.byPym = ui_.pinyinFilter->isChecked();
    f.pym = ui_.pinyin->text();
    f.byName = ui_.nameFilter->isChecked();
    f.name = ui_.drugName->text();
    f.byCategory = ui_.categoryFilter->isChecked();
    f.category = ui_.category->currentText();
    f.byCode = ui_.codeFilter->isChecked();
    f.code = ui_.drugCode->text();
    return f;
}

// Print and preview are disabled and the list is cleared before querying. This way a failed or
// empty query never leaves earlier lines printable.
void Tfrm_tjpd::bitbtnsaveClick() {
    ui_.printButton->setEnabled(false);
    ui_.previewButton->setEnabled(false);
    kucun.clear();
    try {
        listLines();
    } catch (const std::exception& e) {
        // Clearing again after a throw keeps the grid and the sheet empty, whatever point the
        // query reached.
        kucun.clear();
        showDatabaseError(e);
    }
}

void Tfrm_tjpd::listLines() {
    const Filter filter = currentFilter();
    // reset binds the new result and hands it back for the emptiness test. On no rows the list is
    // cleared and print and preview stay disabled.
    if (kucun.reset(run(db_, filter)).isEmpty()) {
        kucun.clear();
        message(QStringLiteral("没有符合条件的数据!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.closeButton->setFocus();
        return;
    }
    ui_.printButton->setEnabled(true);
    ui_.previewButton->setEnabled(true);
    // A print is recorded with the day and the conditions the list was made with.
    QMap<QString, QString> used = warehouse::recordedConditions(filter);
    // The day is stored under "start", the same name the printout's filter reads its day from.
    used.insert(QStringLiteral("start"), filter.day);
    // The record context names this screen and its sheet, so a later print can be tied to the
    // conditions above.
    QuickRep1_.setRecordContext(QStringLiteral("Tfrm_tjpd"), QStringLiteral("QuickRep1"), used);
}

// kucun may hold no result at all, for example before the first query, so it is tested before
// isEmpty is called.
bool Tfrm_tjpd::hasLines() const {
    return kucun && !kucun->isEmpty();
}

// The session is read at each preview or print, so the current hospital and operator names are
// used, and the date label shows the day of printing.
void Tfrm_tjpd::fillSheet() {
    const Session& session = Session::current();
    fillStockTakeSheet(QuickRep1_, session.hospitalName, session.operatorName);
}

// The buttons and the list stay as they are: the sheet can be printed again.
void Tfrm_tjpd::previewClick() {
    // Guards against running without lines, even though both buttons are disabled in that case.
    if (!hasLines()) {
        return;
    }
    guarded([this] {
        fillSheet();
        report::previewReport(this, QuickRep1_);
    });
}

// Same steps as preview, but the sheet goes to the printer. The list and the buttons are left as
// they are, so the sheet can be printed again.
void Tfrm_tjpd::printClick() {
    if (!hasLines()) {
        return;
    }
    guarded([this] {
        fillSheet();
        report::printReport(this, QuickRep1_);
    });
}

}  // namespace orbista
