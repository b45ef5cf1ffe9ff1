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

Tfrm_cx_bs::Tfrm_cx_bs(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_cx_bs"), QStringLiteral("查询药品报损单")),
      db_(db),
      ui_(buildForm()) {
    buildLossList(QuickRep1_);
    kucun.shownIn(ui_.DBGrid1, lossColumns()).feeds(QuickRep1_);
    flow_ = std::make_unique<report::PrintedFlagFlow>(
        QuickRep1_, report::PrintedFlagFlow::Controls{ui_.print, ui_.preview, ui_.BitBtn2},
        [this] { closeResult(); });
    wireConditions();
    connect(ui_.bitbtnsave, &QPushButton::clicked, this, [this] { bitbtnsaveClick(); });
    connect(ui_.bitbtnprior, &QPushButton::clicked, this, [this] { bitbtnpriorClick(); });
    connect(ui_.bitbtnnext, &QPushButton::clicked, this, [this] { bitbtnnextClick(); });
    connect(ui_.preview, &QPushButton::clicked, this, [this] { previewClick(); });
    connect(ui_.print, &QPushButton::clicked, this, [this] { printClick(); });
    connect(ui_.BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrm_cx_bs::~Tfrm_cx_bs() = default;

void Tfrm_cx_bs::wireConditions() {
    enableWith(ui_.CheckBox1, {ui_.pym});
    enableWith(ui_.CheckBox2, {ui_.name});
    enableWith(ui_.CheckBox3, {ui_.dalei_name});
    enableWith(ui_.CheckBox4, {ui_.code});
    enableWith(ui_.CheckBox5, {ui_.DateTimePicker1, ui_.DateTimePicker2});

    // Enter only moves on; Enter on the focused query button presses it.
    onEnter(ui_.pym, [this] {
        focusFirstEnabled(
            {ui_.name, ui_.dalei_name, ui_.code, ui_.DateTimePicker1, ui_.bitbtnsave});
    });
    onEnter(ui_.name, [this] {
        focusFirstEnabled({ui_.dalei_name, ui_.code, ui_.DateTimePicker1, ui_.bitbtnsave});
    });
    onEnter(ui_.dalei_name, [this] {
        focusFirstEnabled({ui_.code, ui_.DateTimePicker1, ui_.bitbtnsave});
    });
    onEnter(ui_.code, [this] { focusFirstEnabled({ui_.DateTimePicker1, ui_.bitbtnsave}); });
    onEnter(ui_.DateTimePicker1, [this] { ui_.DateTimePicker2->setFocus(); });
    onEnter(ui_.DateTimePicker2, [this] { focusFirstEnabled({ui_.bitbtnsave}); });
    for (QWidget* w : std::initializer_list<QWidget*>{ui_.pym, ui_.name, ui_.dalei_name, ui_.code,
                                                      ui_.DateTimePicker1, ui_.DateTimePicker2}) {
        colourOnFocus(w, kInfoBackground);
    }
}

void Tfrm_cx_bs::FormShow() {
    WaitCursor wait;
    applyDateDefault(DateDefault::NowNow);
    ui_.CheckBox1->setChecked(true);
    for (QCheckBox* box : {ui_.CheckBox2, ui_.CheckBox3, ui_.CheckBox4, ui_.CheckBox5}) {
        box->setChecked(false);
    }
    ui_.pym->setFocus();
    ui_.bitbtnsave->setEnabled(true);
    const QStringList items = db_.query(categoryList())->columnTexts(0);
    fillCombo(ui_.dalei_name, items);
    ui_.dalei_name->setCurrentIndex(-1);
    if (items.isEmpty()) {
        ui_.CheckBox3->setChecked(false);  // it can still be checked again by hand
        ui_.dalei_name->setEnabled(false);
    }
}

Filter Tfrm_cx_bs::currentFilter() const {
    Filter f;
    f.byPym = ui_.CheckBox1->isChecked();
    f.pym = ui_.pym->text();
    f.byName = ui_.CheckBox2->isChecked();
    f.name = ui_.name->text();
    f.byCategory = ui_.CheckBox3->isChecked();
    f.category = ui_.dalei_name->currentText();
    f.byCode = ui_.CheckBox4->isChecked();
    f.code = ui_.code->text();
    f.byDate = ui_.CheckBox5->isChecked();
    f.startDay = startDay();
    f.endDay = endDay();
    return f;
}

void Tfrm_cx_bs::bitbtnsaveClick() {
    // Checked whether or not the date condition is on; with the pickers disabled the focus
    // goes to the date condition's box instead.
    QWidget* focus = ui_.DateTimePicker1->isEnabled() ? static_cast<QWidget*>(ui_.DateTimePicker1)
                                                      : ui_.CheckBox5;
    if (!checkDateRange(RangeComparison::DayTexts,
                        QStringLiteral("要查询的起始日期超过了终止日期!"),
                        QStringLiteral("系统提示"), PromptIcon::None, focus)) {
        return;
    }
    closeResult();
    guarded([this] { search(); });
}

void Tfrm_cx_bs::search() {
    const Filter filter = currentFilter();
    if (kucun.reset(run(db_, filter)).isEmpty()) {
        closeResult();
        message(QStringLiteral("没有要查询的报损药品!"), QStringLiteral("提示信息"),
                PromptIcon::None);
        ui_.BitBtn2->setFocus();
        return;
    }
    for (QPushButton* b : {ui_.bitbtnprior, ui_.bitbtnnext, ui_.print, ui_.preview}) {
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
    for (QPushButton* b : {ui_.bitbtnprior, ui_.bitbtnnext, ui_.print, ui_.preview}) {
        b->setEnabled(false);
    }
}

void Tfrm_cx_bs::bitbtnpriorClick() {
    if (!kucun) {
        message(QStringLiteral("数据库没有打开，无法移动！"), QStringLiteral("系统操作提示："));
        return;
    }
    if (kucun->bof()) {
        ui_.bitbtnprior->setEnabled(false);
        return;
    }
    kucun->prior();
    ui_.DBGrid1->followCursor();
    ui_.bitbtnnext->setEnabled(true);
}

void Tfrm_cx_bs::bitbtnnextClick() {
    if (!kucun) {
        message(QStringLiteral("数据库没有打开，无法移动！"), QStringLiteral("系统操作提示："));
        return;
    }
    if (kucun->eof()) {
        ui_.bitbtnnext->setEnabled(false);
        return;
    }
    kucun->next();
    ui_.DBGrid1->followCursor();
    ui_.bitbtnprior->setEnabled(true);
}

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
