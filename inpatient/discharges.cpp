/*
 * Finds discharged patients by inpatient number, department and, when the dates mode is on, a day
 * range, and shows how many were found. For the grid's current row it shows the deposits, fee
 * total and remainder from discharges::balanceOf. The number list is refilled from the numbers
 * discharged within the picked days whenever its box takes focus. Moving through the grid
 * refreshes the balance line.
 */
#include "inpatient/discharges.h"

#include "common/codeentry.h"
#include "db/database.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

namespace {

// The caption of every prompt on this screen.
const QString kAsk = QStringLiteral("系统操作提示");

// Grid columns in display order; only the admission and discharge dates use the date format.
QList<GridColumn> dischargeColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("code"), QStringLiteral("住院号")},
            {QStringLiteral("name"), QStringLiteral("姓名")},
            {QStringLiteral("sex"), QStringLiteral("性别")},
            {QStringLiteral("age"), QStringLiteral("年龄")},
            {QStringLiteral("marry"), QStringLiteral("婚姻状况")},
            {QStringLiteral("indate"), QStringLiteral("入院日期"), F::Date},
            {QStringLiteral("outdate"), QStringLiteral("出院日期"), F::Date},
            {QStringLiteral("zhiye"), QStringLiteral("职业")},
            {QStringLiteral("nation"), QStringLiteral("民族")},
            {QStringLiteral("indepa"), QStringLiteral("入院科室")},
            {QStringLiteral("lxr"), QStringLiteral("联系人")},
            {QStringLiteral("tel"), QStringLiteral("联系电话")},
            {QStringLiteral("cwh"), QStringLiteral("床位号")},
            {QStringLiteral("outdepa"), QStringLiteral("出院科室")},
            {QStringLiteral("outthing"), QStringLiteral("出院情况")},
            {QStringLiteral("zhendan"), QStringLiteral("入院诊断")}};
}

}  // namespace

Tfrmzy_query_out::Tfrmzy_query_out(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_query_out"), QStringLiteral("出院情况查询")),
      db_(db),
      ui_(buildForm()) {
    adq_zy_out.shownIn(ui_.dischargesGrid, dischargeColumns());
    // Refilled on each focus, not once, so the list follows whatever days are picked at that
    // moment.
    onFocusIn(ui_.admission, [this] { cbx_zyinEnter(); });
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { btn_findClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.dischargesGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showBalance(); });
}

void Tfrmzy_query_out::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::TodayToday);
    guarded([this] {
        fillCombo(ui_.department,
                  fieldValues(db_, discharges::departmentsByCode(), QStringLiteral("name")));
        // The department box starts blank once its list is filled.
        ui_.department->setEditText({});
    });
    ui_.admission->clear();
    // Not the date filter: entering it (or a picker) turns the filter on for good.
    ui_.queryButton->setFocus();
}

void Tfrmzy_query_out::cbx_zyinEnter() {
    guarded([this] {
        const QString typed = ui_.admission->currentText();
        fillCombo(ui_.admission,
                  fieldValues(db_, discharges::numbersDischarged(startDay(), endDay()),
                              QStringLiteral("code")));
        ui_.admission->setEditText(typed);
    });
}

void Tfrmzy_query_out::btn_findClick() {
    // Day order is checked only when the range is in use; a failed check stops before any query
    // runs.
    if (ui_.datesMode->isChecked() &&
        !checkDateRange(RangeComparison::DayTexts,
                        QStringLiteral("出院日期范围查询的起始日期应该小于终止日期！"), kAsk,
                        PromptIcon::Question, ui_.datesMode)) {
        return;
    }
    guarded([this] { listDischarges(); }, true);
}

void Tfrmzy_query_out::listDischarges() {
    discharges::Filter f;
    f.number = ui_.admission->currentText();
    f.department = ui_.department->currentText();
    if (ui_.datesMode->isChecked()) {
        // Left unset otherwise, so the days play no part in the search.
        f.days = std::pair{startDay(), endDay()};
    }
    ResultSet& rows = adq_zy_out.reset(db_.query(discharges::dischargedPatients(f)));
    // Shown as "共计:N人". showBalance runs before the empty-result prompt, so the line already reads
    // zeros when the prompt appears.
    ui_.countPanel->setText(QStringLiteral("共计:") + QString::number(rows.recordCount()) +
                            QStringLiteral("人"));
    showBalance();
    if (rows.isEmpty()) {
        message(QStringLiteral("没有符合条件的出院病人信息！"), kAsk);
    }
}

void Tfrmzy_query_out::showBalance() {
    // Before the first search there is no result, and the line stays as it is.
    if (!adq_zy_out) {
        return;
    }
    // With no rows the balance is that of an empty number: zeros.
    const QString number =
        adq_zy_out->currentRow() >= 0 && !adq_zy_out->eof() ? adq_zy_out->text(u"code") : QString();
    // The number is read from the current row only while the cursor is on one; before the first
    // row or past the last it is empty.
    guarded([&] {
        const discharges::Balance b = discharges::balanceOf(db_, number);
        // Fixed runs of 7 and 6 spaces separate the three figures within the one label.
        ui_.balancePanel->setText(QStringLiteral("预交款:") + b.deposits.toGeneralString() +
                                  QString(7, u' ') + QStringLiteral("费用总计:") +
                                  b.fees.toGeneralString() + QString(6, u' ') +
                                  QStringLiteral("剩余费用:") + b.remaining.toGeneralString());
    });
}

}  // namespace orbista
