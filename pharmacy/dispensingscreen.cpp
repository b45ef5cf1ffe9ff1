/*
 * Builds both dispensing-list windows from one screen class that reads all of its differences from
 * a DispensingVariant; the outpatient and ward variants are static constants handed over by the
 * two subclass constructors. The constructor lays out the form, lets the variant build the printed
 * list, binds the result to the grid and the report, and wires either the picker-driven or the
 * Enter-driven search boxes. Every query goes through filter() to build a Filter, then the
 * variant's list function (or searchPrescription for the live search), then showLines to put the
 * lines and their amount on screen. Printing reads the same bound result, and
 * shownStart_/shownEnd_ keep the period of the last non-empty result for the outpatient printout.
 */
#include "pharmacy/dispensingscreen.h"

#include "common/textroutines.h"
#include "db/database.h"
#include "pharmacy/inpatientdispensing_reports.h"
#include "pharmacy/outpatientdispensing_reports.h"
#include "report/report.h"
#include "screenkit/lookuppicker.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace orbista {

using namespace dispensing;

namespace {

// Shared warning for a box that must hold text before it can start a query; used by runIfFilled
// and by the live prescription search.
const QString kEmptyBox = QStringLiteral("数值为空，无法查询");

// The hidden 登记员 (outman) column is left out of the grid; the details show it.
QList<GridColumn> outpatientColumns() {
    using F = GridColumn::Format;
    // The date comes from fy_date with no date format, unlike the ward list's fydate, which is
    // shown as a date-time.
    return {{QStringLiteral("fy_date"), QStringLiteral("发生日期")},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fybigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("fyname"), QStringLiteral("药品名称")},
            {QStringLiteral("fynum"), QStringLiteral("发药数量"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("药品单价"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用科室")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")}};
}

// The result has no jzman: the column titled 登记员 shows the dispensing clerk (outman).
QList<GridColumn> wardColumns() {
    using F = GridColumn::Format;
    // Nine columns; the last one, outman, is the only one the outpatient list lacks.
    return {{QStringLiteral("fydate"), QStringLiteral("发生日期"), F::DateTime},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fybigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("fyname"), QStringLiteral("药品名称")},
            {QStringLiteral("fynum"), QStringLiteral("发药数量"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("药品单价"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用科室")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
            {QStringLiteral("outman"), QStringLiteral("登记员")}};
}

// A function-local static, so it is built once and outlives every screen, which keeps only a
// reference to it. Fields in struct order: no fixed pharmacy (the combo stays open), no close
// button, NowNow dates, pickers on, the total sent to the printout rather than shown below the
// grid, and a width of 860.
const DispensingVariant& outpatientList() {
    static const DispensingVariant v{QStringLiteral("frmmz_xyf_ypout_query"),
                                     {QStringLiteral("门诊药房"), {}, {}, {}, {}},
                                     {},
                                     QStringLiteral("查询(&L)"),
                                     false,
                                     DateDefault::NowNow,
                                     true,
                                     false,
                                     outpatientColumns(),
                                     listOutpatient,
                                     buildOutpatientList,
                                     860};
    return v;
}

// Fixed on the ward pharmacy: the list offers the outpatient ones but cannot be opened.
const DispensingVariant& wardList() {
    // Ward variant: a fixed pharmacy text shuts the combo, a close button, TodayToday dates,
    // Enter-driven lookups instead of pickers, the total shown below the grid, and a width of 900.
    static const DispensingVariant v{
        QStringLiteral("frmxyf_ypout_query"),
        {QStringLiteral("一门诊西药房"), QStringLiteral("一门诊中药房"),
         QStringLiteral("二门诊西药房"), QStringLiteral("二门诊中药房"),
         QStringLiteral("三门诊药房")},
        QStringLiteral("住院部药房"),
        QStringLiteral("查询(&T)"),
        true,
        DateDefault::TodayToday,
        false,
        true,
        wardColumns(),
        listInpatient,
        buildInpatientList,
        900};
    return v;
}

}  // namespace

// ui_ is built in the initialiser list by buildForm, which reads variant_; this works only because
// variant_ is declared before ui_, and members are initialised in declaration order.
DispensingScreen::DispensingScreen(Database& db, const DispensingVariant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, QStringLiteral("药房发药清单查询")),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    // The variant fills the report layout here, before the bound result is set to feed it.
    variant_.buildList(QuickRep1_);
    // The grid is read-only: this client never changes a dispensed line.
    ADOQuerymz_ypout_x.shownIn(ui_.linesGrid, variant_.columns).feeds(QuickRep1_);
    // Exactly one of the two wiring styles is used, chosen by the variant's pickers flag.
    if (variant_.pickers) {
        wirePickers();
    } else {
        wireLookUps();
    }
    connect(ui_.queryButton, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.exitButton, &QPushButton::clicked, this, &QDialog::reject);
    // closeButton stays null unless the variant asks for it, because buildForm value-initialises
    // the Ui.
    if (ui_.closeButton) {
        connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
    }
}

DispensingScreen::~DispensingScreen() = default;

// The picker boxes check their modes themselves when entered (the picker loads its list).
void DispensingScreen::wirePickers() {
    // p is copied into the lambdas below; only its control pointers are used, so each copy reaches
    // the same widgets.
    const LineSearchPanel& p = ui_.search;
    // The picker shares the query button and shows its list in the picker grid.
    picker_ = new LookupPicker(this, db_, ui_.pickerGrid, ui_.queryButton);
    picker_->addBox(LookupPicker::Kind::Department, p.departmentMode, p.departmentCode,
                    p.department);
    picker_->addBox(LookupPicker::Kind::Doctor, p.doctorMode, p.doctorCode, p.doctor);
    picker_->addBox(LookupPicker::Kind::Drug, p.drugMode, p.drugCode, p.drugName);
    // Focusing a mode radio button passes the focus straight on to that mode's entry box.
    const std::pair<QRadioButton*, QLineEdit*> moves[] = {{p.clerkMode, p.clerk},
                                                          {p.departmentMode, p.departmentCode},
                                                          {p.prescriptionMode, p.prescription},
                                                          {p.drugMode, p.drugCode}};
    for (const auto& [mode, box] : moves) {
        onFocusIn(mode, [box] { box->setFocus(); });
    }
    // Entering the clerk box selects clerk mode and empties the box, so each visit starts a fresh
    // name.
    onFocusIn(p.clerk, [p] {
        p.clerkMode->setChecked(true);
        p.clerk->clear();
    });
    // Entering the prescription box hides any open picker list, selects prescription mode and
    // clears the drug code, not the prescription itself.
    onFocusIn(p.prescription, [this, p] {
        ui_.pickerGrid->hide();
        p.prescriptionMode->setChecked(true);
        p.drugCode->clear();
    });
    connect(p.prescription, &QLineEdit::textChanged, this, [this] { EditfycodeChange(); });
    // Enter on these boxes queries only when they hold text, unlike the lookup wiring, which
    // presses the query button regardless.
    onEnter(p.clerk, [this, p] { runIfFilled(p.clerk); });
    onEnter(p.prescription, [this, p] { runIfFilled(p.prescription); });
    // Each edit to either end of the period is checked at once for an inverted range.
    for (DatePicker* picker : {ui_.period.first, ui_.period.second}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { DateTimePickerChange(); });
    }
}

void DispensingScreen::wireLookUps() {
    // In this wiring, Enter on the clerk or prescription box presses the query button even when
    // the box is empty.
    runOnEnter(ui_.search.clerk, ui_.queryButton);
    runOnEnter(ui_.search.prescription, ui_.queryButton);
    // Enter on a code box looks up its name and, when found, runs the query.
    onEnter(ui_.search.departmentCode, [this] { editdepacodeKeyPress(); });
    onEnter(ui_.search.doctorCode, [this] { EditdoctorcodeKeyPress(); });
    onEnter(ui_.search.drugCode, [this] { EditypcodeKeyPress(); });
}

void DispensingScreen::FormActivate() {
    QueryScreen::FormActivate();
    if (variant_.fixedPharmacy.isEmpty()) {
        // The open combo goes back to its first entry on every activation; a fixed pharmacy keeps
        // the text buildForm put in.
        ui_.pharmacy->setCurrentIndex(0);
    }
    // The blockers last until the function returns, so applying the default dates does not fire
    // DateTimePickerChange and its warning.
    const QSignalBlocker start(ui_.period.first);
    const QSignalBlocker end(ui_.period.second);
    applyDateDefault(variant_.dates);
}

// A warning only: the window stays open and the query refuses the range until it is mended.
void DispensingScreen::DateTimePickerChange() {
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始时间不能大于终止时间!"));
    }
}

// An empty box gets a warning and the focus back; nothing is queried.
void DispensingScreen::runIfFilled(QLineEdit* box) {
    if (box->text().isEmpty()) {
        message(kEmptyBox, QStringLiteral("系统操作提示"));
        box->setFocus();
        return;
    }
    bitbtnqueryClick();
}

Filter DispensingScreen::filter() const {
    const LineSearchPanel& p = ui_.search;
    const QString pharmacy = ui_.pharmacy->currentText().trimmed();
    // An open combo's text is mapped by outpatientPharmacyCode, a fixed pharmacy's text by
    // pharmacyCode; the text is trimmed in both cases.
    return {variant_.fixedPharmacy.isEmpty() ? outpatientPharmacyCode(pharmacy)
                                             : pharmacyCode(pharmacy),
            startDay(),
            endDay(),
            p.chosen(Mode::None),
            {p.clerk->text(), p.department->text(), p.doctor->text(), p.prescription->text(),
             p.drugName->text()}};
}

bool DispensingScreen::showLines(Listed listed, const Filter& f) {
    // reset binds the new lines and returns them; an empty result shows a zero total on the ward
    // list and is unbound on the outpatient list.
    if (ADOQuerymz_ypout_x.reset(std::move(listed.lines)).isEmpty()) {
        if (variant_.totalBelowGrid) {
            ui_.totalPanel->setText(QStringLiteral("0"));
        } else {
            ADOQuerymz_ypout_x.clear();
        }
        // Returning before the next two assignments keeps the period of the last non-empty result
        // for printing.
        return false;
    }
    shownStart_ = f.startDay;
    shownEnd_ = f.endDay;
    // The ward list shows the amount under the grid; the outpatient list hands it to the printed
    // summary instead.
    if (variant_.totalBelowGrid) {
        ui_.totalPanel->setText(listed.total.toGeneralString());
    } else {
        setOutpatientTotal(QuickRep1_, listed.total);
    }
    return true;
}

void DispensingScreen::bitbtnqueryClick() {
    // A blank pharmacy blocks the query; on the ward list this cannot happen, since the combo
    // holds the fixed text.
    if (ui_.pharmacy->currentText().trimmed().isEmpty()) {
        simpleMessage(QStringLiteral("请选择所属药房!"));
        return;
    }
    // Only the picker variant refuses an inverted period here; the lookup variant queries it as it
    // is.
    if (variant_.pickers && isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始时间不能大于终止时间!"));
        return;
    }
    const Filter f = filter();
    guarded(
        [&] {
            // Cleared first, so a query that fails leaves no stale lines on screen.
            ADOQuerymz_ypout_x.clear();
            if (!showLines(variant_.list(db_, f), f)) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
                // Only the ward list sends the focus to the clerk box after an empty result.
                if (variant_.totalBelowGrid) {
                    ui_.search.clerk->setFocus();
                }
            }
        },
        true);
}

// Searches the pharmacy chosen on the window as the number is typed.
void DispensingScreen::EditfycodeChange() {
    QLineEdit* box = ui_.search.prescription;
    const QString typed = box->text();
    // Input that is not a decimal number is wiped; the blocker stops the clearing from re-entering
    // this handler.
    if (!isDecimalNumericText(typed)) {
        message(QStringLiteral("录入为非法数值！"), QStringLiteral("系统错误提示："));
        const QSignalBlocker quiet(box);
        box->clear();
        return;
    }
    // Typing is still checked for digits in any mode, but it searches only while prescription mode
    // is selected.
    if (!ui_.search.prescriptionMode->isChecked()) {
        return;
    }
    if (typed.isEmpty()) {
        message(kEmptyBox, QStringLiteral("系统操作提示"));
        return;
    }
    Filter f = filter();
    // Forced to prescription mode whatever chosen() reports, and run through searchPrescription
    // rather than the variant's list function.
    f.mode = Mode::Prescription;
    guarded([&] {
        ADOQuerymz_ypout_x.clear();
        if (!showLines(searchPrescription(db_, f), f)) {
            simpleMessage(QStringLiteral("没有符合条件的数据!"));
        }
    });
}

bool DispensingScreen::lookUp(const Statement& statement, QLineEdit* name, const QString& notFound,
                              const QString& title) {
    // found is written inside the guarded block; read is false when that block fails, and then no
    // message is shown here.
    bool found = false;
    const bool read = guarded([&] {
        const auto rows = db_.query(statement);
        found = !rows->isEmpty();
        if (found) {
            name->setText(rows->text(u"name"));
        }
    });
    if (!read) {
        return false;
    }
    // Returns false both on a failed read and on an unknown code, so callers can send the focus
    // back in either case.
    if (!found) {
        message(notFound, title);
        return false;
    }
    // A found code fills its name box and then runs the whole query.
    bitbtnqueryClick();
    return true;
}

void DispensingScreen::editdepacodeKeyPress() {
    if (!lookUp(departmentOfCode(ui_.search.departmentCode->text()), ui_.search.department,
                QStringLiteral("没有符合条件的科室！"), QStringLiteral("系统操作提示："))) {
        // An unknown or unreadable department code sends the focus back for another try.
        ui_.search.departmentCode->setFocus();
    }
}

void DispensingScreen::EditdoctorcodeKeyPress() {
    // Doctor mode is selected before the lookup; on failure the focus stays where it is.
    ui_.search.doctorMode->setChecked(true);
    lookUp(doctorOfCode(ui_.search.doctorCode->text()), ui_.search.doctor,
           QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
}

void DispensingScreen::EditypcodeKeyPress() {
    if (!lookUp(drugOfMnemonic(ui_.search.drugCode->text()), ui_.search.drugName,
                QStringLiteral("没有符合条件的西药品"), QStringLiteral("系统操作提示:"))) {
        // An unknown or unreadable drug mnemonic sends the focus back to the code box.
        ui_.search.drugCode->setFocus();
    }
}

// The outpatient list names the period of the lines shown; the ward's prints as it is. With
// nothing listed there is nothing to print.
void DispensingScreen::SpeedButton1Click() {
    // With no result bound, the button does nothing and shows no message.
    if (!ADOQuerymz_ypout_x) {
        return;
    }
    if (ADOQuerymz_ypout_x->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    guarded([this] {
        if (!variant_.totalBelowGrid) {
            // The printed period is the one saved by the last non-empty query, not the pickers'
            // current values.
            fillOutpatientList(QuickRep1_, shownStart_, shownEnd_);
        }
        report::previewReport(this, QuickRep1_);
    });
}

// Both subclasses differ only in the variant they pass on.
Tfrmmz_xyf_ypout_query::Tfrmmz_xyf_ypout_query(Database& db, QWidget* owner)
    : DispensingScreen(db, outpatientList(), owner) {}

Tfrmxyf_ypout_query::Tfrmxyf_ypout_query(Database& db, QWidget* owner)
    : DispensingScreen(db, wardList(), owner) {}

}  // namespace orbista
