/*
 * Implements the priced-not-dispensed window. The constructor builds the form, binds
 * ADOQuerymz_xy_hj to the grid and the layout, and registers the department, doctor and drug boxes
 * with LookupPicker. Every search goes through filterOfMode() into open(), which replaces the
 * shown lines only when rows come back and then records the filter and pharmacy name in shown_ and
 * shownPharmacy_. Printing reads those fields, so the printed header matches the lines on screen
 * even after the boxes change. The settingDates_ and clearingFycode_ flags silence the date
 * warning and the live search while the window changes those controls itself.
 */
#include "pharmacy/pricedlines.h"

#include "common/resultgrid.h"
#include "common/session.h"
#include "common/textroutines.h"
#include "db/database.h"
#include "pharmacy/pricedlines_reports.h"
#include "report/report.h"
#include "screenkit/lookuppicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

using namespace pricedlines;

namespace {

// These texts are shared by the Enter handlers, the live search and the query button whenever a
// required value is empty.
const QString kEmptyValue = QStringLiteral("数值为空，无法查询");
const QString kEmptyValueTitle = QStringLiteral("系统操作提示");
const QString kReversed = QStringLiteral("起始时间不能大于终止时间!");

// The pricing clerk (登记员) is carried in the rows but not shown.
QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    // The keys match the columns the lines statement returns.
    return {{QStringLiteral("fyname"), QStringLiteral("药品名称")},
            {QStringLiteral("fynum"), QStringLiteral("数量"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("药品单价"), F::Money},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fy_date"), QStringLiteral("发生日期")},
            {QStringLiteral("fydepa"), QStringLiteral("费用部门")}};
}

}  // namespace

Tfrmzy_xyf_yphj_query1::Tfrmzy_xyf_yphj_query1(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmzy_xyf_yphj_query1"),
                  QStringLiteral("批价未发药数据查询")),
      db_(db),
      ui_(buildForm()),
      picker_(new LookupPicker(this, db, ui_.pickerGrid, ui_.queryButton)) {
    buildPricedList(QuickRep1_);
    // The grid is read-only: this client never changes a pharmacy's prescription lines.
    ADOQuerymz_xy_hj.shownIn(ui_.linesGrid, lineColumns()).feeds(QuickRep1_);
    picker_->addBox(LookupPicker::Kind::Department, ui_.search.departmentMode,
                    ui_.search.departmentCode, ui_.search.department);
    picker_->addBox(LookupPicker::Kind::Doctor, ui_.search.doctorMode, ui_.search.doctorCode,
                    ui_.search.doctor);
    picker_->addBox(LookupPicker::Kind::Drug, ui_.search.drugMode, ui_.search.drugCode,
                    ui_.search.drugName);
    // This is called once here so that the picker's drug filter matches the first pharmacy before
    // any change signal arrives.
    ComboBox1Change();

    // A change in either picker runs the reversed-range check.
    for (DatePicker* picker : {ui_.startDate, ui_.endDate}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { DateTimePickerChange(); });
    }
    connect(ui_.pharmacy, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    // Moving into the clerk box hides the picker grid, which only serves the code boxes.
    onFocusIn(ui_.search.clerk, [this] { ui_.pickerGrid->hide(); });
    onEnter(ui_.search.clerk, [this] { editmanKeyPress(); });
    // Focusing the doctor box selects the doctor mode.
    onFocusIn(ui_.search.doctor, [this] { ui_.search.doctorMode->setChecked(true); });
    onFocusIn(ui_.search.prescription, [this] { EditfycodeEnter(); });
    connect(ui_.search.prescription, &QLineEdit::textChanged, this, [this] { EditfycodeChange(); });
    onEnter(ui_.search.prescription, [this] { EditfycodeKeyPress(); });
    runOnEnter(ui_.search.prescriptionMode, ui_.queryButton);
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmzy_xyf_yphj_query1::~Tfrmzy_xyf_yphj_query1() = default;

void Tfrmzy_xyf_yphj_query1::FormActivate() {
    QueryScreen::FormActivate();
    // Qt emits currentIndexChanged only when the index really changes, so ComboBox1Change runs
    // here only if another pharmacy was selected.
    ui_.pharmacy->setCurrentIndex(0);
    // No warning while the pickers move to today one after the other (the start may pass the
    // old end for a moment); today to today is never reversed.
    settingDates_ = true;
    applyDateDefault(DateDefault::TodayToday);
    settingDates_ = false;
}

bool Tfrmzy_xyf_yphj_query1::rangeReversed() const {
    return isInverted(dateRange(), RangeComparison::WholeValues);
}

// A warning only; the window stays open and the query refuses the range.
void Tfrmzy_xyf_yphj_query1::DateTimePickerChange() {
    if (!settingDates_ && rangeReversed()) {
        simpleMessage(kReversed);
    }
}

// The pharmacy decides which drugs the picker offers.
void Tfrmzy_xyf_yphj_query1::ComboBox1Change() {
    picker_->setDrugKindFilter(LookupPicker::drugKindFilterOf(ui_.pharmacy->currentText()));
}

void Tfrmzy_xyf_yphj_query1::editmanKeyPress() {
    // Enter with text clicks the query button, so it takes the same checks as a click.
    if (ui_.search.clerk->text().isEmpty()) {
        message(kEmptyValue, kEmptyValueTitle);
        return;
    }
    ui_.queryButton->click();
}

// The screen empties the box itself: no search runs for that.
void Tfrmzy_xyf_yphj_query1::clearFycodeQuietly() {
    // clear() emits textChanged, which would otherwise run EditfycodeChange on the emptied box.
    clearingFycode_ = true;
    ui_.search.prescription->clear();
    clearingFycode_ = false;
}

void Tfrmzy_xyf_yphj_query1::EditfycodeEnter() {
    ui_.pickerGrid->hide();
    // Each visit starts a new number: the box is emptied and the prescription mode is selected.
    clearFycodeQuietly();
    ui_.search.prescriptionMode->setChecked(true);
}

void Tfrmzy_xyf_yphj_query1::EditfycodeChange() {
    if (clearingFycode_) {
        return;
    }
    const QString typed = ui_.search.prescription->text();
    // The numeric check comes before the mode check, so non-numeric text is removed whatever mode
    // is chosen.
    if (!isDecimalNumericText(typed)) {
        message(QStringLiteral("录入为非法数值！"), QStringLiteral("系统错误提示："));
        clearFycodeQuietly();
        return;
    }
    if (!ui_.search.prescriptionMode->isChecked()) {
        return;
    }
    if (typed.isEmpty()) {
        message(kEmptyValue, kEmptyValueTitle);
        return;
    }
    // The live search uses the same filter as the button, so the period and the pharmacy also
    // apply.
    if (open(filterOfMode()) == Opened::Empty) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
    }
}

void Tfrmzy_xyf_yphj_query1::EditfycodeKeyPress() {
    if (ui_.search.prescription->text().isEmpty()) {
        message(kEmptyValue, kEmptyValueTitle);
        return;
    }
    ui_.queryButton->click();
}

Filter Tfrmzy_xyf_yphj_query1::filterOfMode() const {
    Filter f;
    f.pharmacy = pharmacyCodeOf(ui_.pharmacy->currentText());
    f.startDay = startDay();
    f.endDay = endDay();
    f.mode = ui_.search.chosen(Mode::All);
    f.value = ui_.search.chosenText();
    return f;
}

Tfrmzy_xyf_yphj_query1::Opened Tfrmzy_xyf_yphj_query1::open(const Filter& f) {
    // The result stays Failed if guarded stops the block before an assignment. The callers react
    // only to Empty.
    Opened opened = Opened::Failed;
    guarded([&] {
        // Clearing first leaves no old lines after an empty or failed search, while shown_ keeps
        // the last search that had rows.
        ADOQuerymz_xy_hj.clear();
        auto rows = run(db_, f);
        if (rows->isEmpty()) {
            opened = Opened::Empty;
            return;
        }
        // shown_ and shownPharmacy_ are updated only here, together with the rows they describe.
        ADOQuerymz_xy_hj.reset(std::move(rows));
        shown_ = f;
        shownPharmacy_ = ui_.pharmacy->currentText();
        opened = Opened::Rows;
    });
    return opened;
}

void Tfrmzy_xyf_yphj_query1::bitbtnqueryClick() {
    if (rangeReversed()) {
        simpleMessage(kReversed);
        return;
    }
    const Filter f = filterOfMode();
    // Only the clerk and prescription modes are refused here for an empty value; the other modes
    // go to open() as they are.
    if ((f.mode == Mode::Clerk || f.mode == Mode::Prescription) && f.value.isEmpty()) {
        message(kEmptyValue, kEmptyValueTitle);
        if (f.mode == Mode::Prescription) {
            ui_.search.prescription->setFocus();
        }
        return;
    }
    if (open(f) == Opened::Empty) {
        message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
    }
}

// Prints at once, with the pharmacy and the period the shown lines were searched with.
void Tfrmzy_xyf_yphj_query1::SpeedButton1Click() {
    // The range is checked against the current pickers, although the printout shows the period in
    // shown_.
    if (rangeReversed()) {
        simpleMessage(kReversed);
        return;
    }
    // This returns when no result has been bound yet.
    if (!ADOQuerymz_xy_hj) {
        return;
    }
    if (ADOQuerymz_xy_hj->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    guarded([this] {
        // The header takes the hospital name from the session and the pharmacy as the name that
        // was displayed, not its code.
        fillPricedList(QuickRep1_, Session::current().hospitalName, shownPharmacy_, shown_.startDay,
                       shown_.endDay);
        QMap<QString, QString> used{{QStringLiteral("depa"), shown_.pharmacy}};
        // In the All mode the record context holds only depa. Any other mode adds start, end and
        // value; for example, a prescription search for 12345 stores value = 12345.
        if (shown_.mode != Mode::All) {
            used.insert(QStringLiteral("start"), shown_.startDay);
            used.insert(QStringLiteral("end"), shown_.endDay);
            used.insert(QStringLiteral("value"), shown_.value);
        }
        QuickRep1_.setRecordContext(QStringLiteral("Tfrmzy_xyf_yphj_query1"),
                                    QStringLiteral("QuickRep1"), used);
        report::printReport(this, QuickRep1_);
    });
}

}  // namespace orbista
