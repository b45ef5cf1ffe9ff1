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

QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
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

const QString kOpenFailed = QStringLiteral("数据库打开出错!");

}  // namespace

Tfrm_tjpd::Tfrm_tjpd(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_tjpd"), QStringLiteral("药品调价盘点")),
      db_(db),
      ui_(buildForm()) {
    buildStockTakeSheet(QuickRep1_);
    kucun.shownIn(ui_.DBGrid2, lineColumns()).feeds(QuickRep1_);
    wireConditions();
    connect(ui_.bitbtnsave, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.preview, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.print, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_tjpd::wireConditions() {
    enableWith(ui_.CheckBox1, {ui_.pym});
    enableWith(ui_.CheckBox2, {ui_.name});
    enableWith(ui_.CheckBox3, {ui_.dalei_name});
    enableWith(ui_.CheckBox4, {ui_.code});
    // Enter only moves on; Enter on the focused query button presses it.
    onEnter(ui_.pym, [this] {
        focusFirstEnabled({ui_.name, ui_.dalei_name, ui_.code, ui_.bitbtnsave});
    });
    onEnter(ui_.name, [this] { focusFirstEnabled({ui_.dalei_name, ui_.code, ui_.bitbtnsave}); });
    onEnter(ui_.dalei_name, [this] { focusFirstEnabled({ui_.code, ui_.bitbtnsave}); });
    onEnter(ui_.code, [this] { focusFirstEnabled({ui_.bitbtnsave}); });
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui_.pym, ui_.name, ui_.dalei_name, ui_.code}) {
        colourOnFocus(w, kInfoBackground);
    }
}

void Tfrm_tjpd::FormShow() {
    applyDateDefault(DateDefault::SingleToday);
    WaitCursor wait;
    try {
        loadCategories();
    } catch (const std::exception& e) {
        wait.restore();
        conditionsOff();
        showDatabaseError(e);
    }
}

void Tfrm_tjpd::loadCategories() {
    const QStringList items = db_.query(categoryList())->columnTexts(0);
    if (items.isEmpty()) {
        conditionsOff();
        message(QStringLiteral("没有任何调价盘点药品!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.BitBtn2->setFocus();
        return;
    }
    fillCombo(ui_.dalei_name, items);
    ui_.dalei_name->setCurrentIndex(-1);
    ui_.CheckBox1->setChecked(true);
    for (QCheckBox* box : {ui_.CheckBox2, ui_.CheckBox3, ui_.CheckBox4}) {
        box->setChecked(false);
    }
    ui_.pym->setFocus();
    ui_.bitbtnsave->setEnabled(true);
}

void Tfrm_tjpd::conditionsOff() {
    for (QCheckBox* box : {ui_.CheckBox1, ui_.CheckBox2, ui_.CheckBox3, ui_.CheckBox4}) {
        box->setChecked(false);
    }
}

void Tfrm_tjpd::showDatabaseError(const std::exception& e) {
    const auto* dbError = dynamic_cast<const DbError*>(&e);
    message(kOpenFailed + u'\n' + (dbError ? dbError->detail() : QString::fromUtf8(e.what())),
            QStringLiteral("系统错误"), PromptIcon::None);
    ui_.BitBtn2->setFocus();
}

Filter Tfrm_tjpd::currentFilter() const {
    Filter f;
    f.day = startDay();
    f.byPym = ui_.CheckBox1->isChecked();
    f.pym = ui_.pym->text();
    f.byName = ui_.CheckBox2->isChecked();
    f.name = ui_.name->text();
    f.byCategory = ui_.CheckBox3->isChecked();
    f.category = ui_.dalei_name->currentText();
    f.byCode = ui_.CheckBox4->isChecked();
    f.code = ui_.code->text();
    return f;
}

void Tfrm_tjpd::bitbtnsaveClick() {
    ui_.print->setEnabled(false);
    ui_.preview->setEnabled(false);
    kucun.clear();
    try {
        listLines();
    } catch (const std::exception& e) {
        kucun.clear();
        showDatabaseError(e);
    }
}

void Tfrm_tjpd::listLines() {
    const Filter filter = currentFilter();
    if (kucun.reset(run(db_, filter)).isEmpty()) {
        kucun.clear();
        message(QStringLiteral("没有符合条件的数据!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.BitBtn2->setFocus();
        return;
    }
    ui_.print->setEnabled(true);
    ui_.preview->setEnabled(true);
    // A print is recorded with the day and the conditions the list was made with.
    QMap<QString, QString> used = warehouse::recordedConditions(filter);
    used.insert(QStringLiteral("start"), filter.day);
    QuickRep1_.setRecordContext(QStringLiteral("Tfrm_tjpd"), QStringLiteral("QuickRep1"), used);
}

bool Tfrm_tjpd::hasLines() const {
    return kucun && !kucun->isEmpty();
}

void Tfrm_tjpd::fillSheet() {
    const Session& session = Session::current();
    fillStockTakeSheet(QuickRep1_, session.hospitalName, session.operatorName);
}

// The buttons and the list stay as they are: the sheet can be printed again.
void Tfrm_tjpd::previewClick() {
    if (!hasLines()) {
        return;
    }
    guarded([this] {
        fillSheet();
        report::previewReport(this, QuickRep1_);
    });
}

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
