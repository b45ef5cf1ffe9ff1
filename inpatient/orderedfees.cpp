/*
 * One screen class serves the fee query by ordering department and the fee query by doctor; the
 * Variant row decides the widgets, grid columns, name list and wiring. FormActivate fills the name
 * list from data_depa or data_doctor. A query builds an orderedfees::Filter from the list text and
 * the day range, shows the fee lines with a computed fytotal column, and only when lines were
 * found fills the three totals. Editing the dates, the list or the doctor code clears the totals,
 * so they never stand beside conditions they were not computed for.
 */
#include "inpatient/orderedfees.h"

#include "common/codeentry.h"
#include "db/database.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace orbista {

using orderedfees::By;

namespace {

// Both variants use the same columns but in different orders. The department view shows fydate to
// the minute and titles fynum 费用次数; the doctor view shows full date and time and titles it 次数.
QList<GridColumn> lineColumns(By by) {
    using F = GridColumn::Format;
    const GridColumn code{QStringLiteral("code"), QStringLiteral("住院ID号")};
    const GridColumn fydepa{QStringLiteral("fydepa"), QStringLiteral("费用部门")};
    const GridColumn fycode{QStringLiteral("fycode"), QStringLiteral("费用单号")};
    const GridColumn fyname{QStringLiteral("fyname"), QStringLiteral("费用名称")};
    const GridColumn fyprice{QStringLiteral("fyprice"), QStringLiteral("费用价格"), F::Money};
    const GridColumn fybigtype{QStringLiteral("fybigtype"), QStringLiteral("费用大类")};
    const GridColumn fydoctor{QStringLiteral("fydoctor"), QStringLiteral("费用医生")};
    const GridColumn recman{QStringLiteral("recman"), QStringLiteral("登记员")};
    if (by == By::Department) {
        return {code,     {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::Minutes},
                fycode,   fydepa,
                fyname,   {QStringLiteral("fynum"), QStringLiteral("费用次数"), F::Integer},
                fyprice,  fybigtype,
                fydoctor, recman};
    }
    return {code,     {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::DateTime},
            fydoctor, fycode,
            fyname,   {QStringLiteral("fynum"), QStringLiteral("次数"), F::Integer},
            fyprice,  fydepa,
            recman,   fybigtype};
}

}  // namespace

// A function-local static, so each row stays at one address; the screens and the registry
// factories keep references into it.
const QList<OrderedFeesScreen::Variant>& OrderedFeesScreen::variants() {
    static const QList<Variant> table{
        {QStringLiteral("Tfrmzy_query_fydepa"), QStringLiteral("frmzy_query_fydepa"),
         QStringLiteral("按照科室进行费用查询"), By::Department,
         QStringLiteral("〖按照科室查询费用〗")},
        {QStringLiteral("Tfrmzy_query_fydoctor"), QStringLiteral("frmzy_query_fydoctor"),
         QStringLiteral("医生收入查询"), By::Doctor, QStringLiteral("住院医生费用查询")},
    };
    return table;
}

// An unknown class name does not fail: it falls back to the first row, the department view.
const OrderedFeesScreen::Variant& OrderedFeesScreen::variant(const QString& className) {
    for (const Variant& v : variants()) {
        if (v.className == className) {
            return v;
        }
    }
    return variants().front();
}

OrderedFeesScreen::OrderedFeesScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    ADOQueryzy_cost.shownIn(ui_.linesGrid, lineColumns(variant.by));
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    // In the department window the list is pick-only and never emits editTextChanged, so only a
    // change of the picked row clears the totals there.
    runOnEnter(ui_.list, ui_.queryButton);
    for (DatePicker* picker : {ui_.startDate, ui_.endDate}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { clearTotals(); });
    }
    // The doctor window's list is editable, so both typed text and a name set by the code lookup
    // clear the totals through editTextChanged.
    if (byDoctor()) {
        onEnter(ui_.doctorCode, [this] { Edit1KeyPress(); });
        connect(ui_.doctorCode, &QLineEdit::textChanged, this, [this] { clearTotals(); });
        connect(ui_.list, &QComboBox::editTextChanged, this, [this] { clearTotals(); });
    } else {
        connect(ui_.list, &QComboBox::currentIndexChanged, this, [this] { clearTotals(); });
    }
}

void OrderedFeesScreen::FormActivate() {
    QueryScreen::FormActivate();
    // Each activation resets the period to today through today.
    applyDateDefault(DateDefault::TodayToday);
    guarded([this] {
        const Statement names =
            byDoctor() ? Statement{QStringLiteral("select * from data_doctor"), {}}
                       : Statement{QStringLiteral("select * from data_depa\norder by code"), {}};
        fillCombo(ui_.list, fieldValues(db_, names, QStringLiteral("name")));
    });
    // Leaves no name chosen, so an immediate query runs with an empty name, which matches all
    // departments or doctors. The doctor window also clears the edit text, which the editable box
    // would otherwise keep, and puts focus on the code box.
    ui_.list->setCurrentIndex(-1);
    if (byDoctor()) {
        ui_.list->setEditText({});
        ui_.doctorCode->setFocus();
    } else {
        ui_.list->setFocus();
    }
}

void OrderedFeesScreen::clearTotals() {
    ui_.total->clear();
    ui_.cy->clear();
    ui_.zy->clear();
}

// Looks the code up exactly in data_doctor. When it is found, the doctor's name goes into the
// list's edit text, which clears the totals, and the query runs at once. When it is not found, a
// message is shown and the list is left as it was.
void OrderedFeesScreen::Edit1KeyPress() {
    guarded([this] {
        const auto doctor = db_.query(orderedfees::doctorOfCode(ui_.doctorCode->text()));
        if (doctor->isEmpty()) {
            message(QStringLiteral("没有符合条件的数据!"), QStringLiteral("系统提示:"));
            return;
        }
        ui_.list->setEditText(doctor->text(u"name"));
        bitbtnqueryClick();
    });
}

void OrderedFeesScreen::bitbtnqueryClick() {
    guarded([this] { listFees(); }, true);
}

void OrderedFeesScreen::listFees() {
    // The record buttons are enabled again on each query.
    ui_.priorButton->setEnabled(true);
    ui_.nextButton->setEnabled(true);
    const orderedfees::Filter f{variant_.by, ui_.list->currentText(), startDay(), endDay()};
    auto lines = db_.query(orderedfees::feeLines(f));
    // Adds fytotal, fynum × fyprice as money, to every row; the details panel shows it as 总计. For
    // example 3 × 12.50 gives 37.50.
    lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    ResultSet& rows = ADOQueryzy_cost.reset(std::move(lines));
    // With no lines the totals are not queried, so the three fields keep whatever they held.
    if (rows.isEmpty()) {
        message(QStringLiteral("在选择时间段内没有对病人进行开单！"), QStringLiteral("系统提示"));
        ui_.list->setFocus();
        return;
    }
    // Two more queries, one for all the lines and one for in-hospital lines only. The discharged
    // figure is their difference, e.g. 1234.5 − 1000.0 = 234.5.
    const orderedfees::Totals t = orderedfees::totals(db_, f);
    ui_.total->setText(t.all.toGeneralString());
    ui_.cy->setText(t.discharged().toGeneralString());
    ui_.zy->setText(t.inHospital.toGeneralString());
}

}  // namespace orbista
