/*
 * A query window that lists a chosen pharmacy's dispensed outpatient lines over a date range,
 * narrowed by the search box of the chosen mode, and prints them. The constructor builds the form,
 * attaches LookupPicker to the department, doctor and drug boxes, and connects the date pickers
 * and buttons. bitbtnqueryClick and EditfycodeChange both run queries built by filter() and
 * display them through showLines. showLines records the period of each non-empty result, and
 * SpeedButton1Click prints with that recorded period, not with the dates now on the pickers.
 */
#include "pharmacy/outpatientdispensing.h"

#include "common/resultgrid.h"
#include "common/textroutines.h"
#include "db/database.h"
#include "report/report.h"
#include "screenkit/lookuppicker.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace orbista {

using namespace dispensing;

namespace {

// The hidden 登记员 (outman) column is left out of the grid; the details show it.
QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    return {{QStringLiteral("fy_date"), QStringLiteral("发生日期")},
            {QStringLiteral("fycode"), QStringLiteral("费用单号")},
            {QStringLiteral("fybigtype"), QStringLiteral("药品大类")},
            {QStringLiteral("fyname"), QStringLiteral("药品名称")},
            {QStringLiteral("fynum"), QStringLiteral("发药数量"), F::Integer},
            {QStringLiteral("fyprice"), QStringLiteral("药品单价"), F::Money},
            {QStringLiteral("fydepa"), QStringLiteral("费用科室")},
            {QStringLiteral("fydoctor"), QStringLiteral("费用医生")}};
}

// Shown when Enter is pressed in an empty clerk or prescription box, and when EditfycodeChange
// finds the prescription box empty.
const QString kEmptyBox = QStringLiteral("数值为空，无法查询");

}  // namespace

Tfrmmz_xyf_ypout_query::Tfrmmz_xyf_ypout_query(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_xyf_ypout_query"),
                  QStringLiteral("药房发药清单查询")),
      db_(db),
      ui_(buildForm()),
      picker_(new LookupPicker(this, db, ui_.dgrid, ui_.bitbtnquery)) {
    // QuickRep1_ is laid out before the query is set to feed it.
    buildOutpatientList(QuickRep1_);
    // The grid is read-only: this client never changes a dispensed line.
    ADOQuerymz_ypout_x.shownIn(ui_.DBGrid1, lineColumns()).feeds(QuickRep1_);
    picker_->addBox(LookupPicker::Kind::Department, ui_.search.departmentMode,
                    ui_.search.departmentCode, ui_.search.department);
    picker_->addBox(LookupPicker::Kind::Doctor, ui_.search.doctorMode, ui_.search.doctorCode,
                    ui_.search.doctor);
    picker_->addBox(LookupPicker::Kind::Drug, ui_.search.drugMode, ui_.search.drugCode,
                    ui_.search.drugName);
    wireModes();
    for (DatePicker* picker : {ui_.DateTimePicker1, ui_.DateTimePicker2}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { DateTimePickerChange(); });
    }
    connect(ui_.bitbtnquery, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // SpeedButton2 closes the window through reject.
    connect(ui_.SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmmz_xyf_ypout_query::~Tfrmmz_xyf_ypout_query() = default;

// The picker boxes check their modes themselves when entered (the picker loads its list).
void Tfrmmz_xyf_ypout_query::wireModes() {
    // Focusing a mode button moves focus to its box. For the department and drug modes, focus goes
    // to their code boxes.
    const std::pair<QRadioButton*, QLineEdit*> moves[] = {
        {ui_.search.clerkMode, ui_.search.clerk},
        {ui_.search.departmentMode, ui_.search.departmentCode},
        {ui_.search.prescriptionMode, ui_.search.prescription},
        {ui_.search.drugMode, ui_.search.drugCode}};
    for (const auto& [mode, box] : moves) {
        onFocusIn(mode, [box] { box->setFocus(); });
    }
    // Entering the clerk box selects the clerk mode and empties the box, so each visit starts from
    // blank.
    onFocusIn(ui_.search.clerk, [this] {
        ui_.search.clerkMode->setChecked(true);
        ui_.search.clerk->clear();
    });
    // Entering the prescription box hides the picker's grid, selects the prescription mode and
    // clears the drug code. The prescription box keeps its own text.
    onFocusIn(ui_.search.prescription, [this] {
        ui_.dgrid->hide();
        ui_.search.prescriptionMode->setChecked(true);
        ui_.search.drugCode->clear();
    });
    connect(ui_.search.prescription, &QLineEdit::textChanged, this, [this] { EditfycodeChange(); });
    onEnter(ui_.search.clerk, [this] { runIfFilled(ui_.search.clerk); });
    onEnter(ui_.search.prescription, [this] { runIfFilled(ui_.search.prescription); });
}

void Tfrmmz_xyf_ypout_query::FormActivate() {
    QueryScreen::FormActivate();
    // The pharmacy combo returns to its first entry on each activation.
    ui_.ComboBox1->setCurrentIndex(0);
    // Both pickers' signals stay blocked while the default dates are applied, so
    // DateTimePickerChange does not warn during the reset. The blockers are released when the
    // function returns.
    const QSignalBlocker start(ui_.DateTimePicker1);
    const QSignalBlocker end(ui_.DateTimePicker2);
    applyDateDefault(DateDefault::NowNow);
}

// A warning only: the window stays open and the query refuses the range until it is mended.
void Tfrmmz_xyf_ypout_query::DateTimePickerChange() {
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始时间不能大于终止时间!"));
    }
}

void Tfrmmz_xyf_ypout_query::runIfFilled(QLineEdit* box) {
    if (box->text().isEmpty()) {
        message(kEmptyBox, QStringLiteral("系统操作提示"));
        box->setFocus();
        return;
    }
    bitbtnqueryClick();
}

// The pharmacy code comes from the combo's trimmed text. The mode is whichever radio button is
// chosen, or Mode::None when none is. The texts of all five boxes go into the filter.
Filter Tfrmmz_xyf_ypout_query::filter() const {
    return {outpatientPharmacyCode(ui_.ComboBox1->currentText().trimmed()),
            startDay(),
            endDay(),
            ui_.search.chosen(Mode::None),
            {ui_.search.clerk->text(), ui_.search.department->text(), ui_.search.doctor->text(),
             ui_.search.prescription->text(), ui_.search.drugName->text()}};
}

// On an empty result the query is cleared, and the period and total from the earlier result are
// left as they were. Only a non-empty result records its period and total for printing.
bool Tfrmmz_xyf_ypout_query::showLines(Listed listed, const Filter& f) {
    if (ADOQuerymz_ypout_x.reset(std::move(listed.lines)).isEmpty()) {
        ADOQuerymz_ypout_x.clear();
        return false;
    }
    shownStart_ = f.startDay;
    shownEnd_ = f.endDay;
    setOutpatientTotal(QuickRep1_, listed.total);
    return true;
}

void Tfrmmz_xyf_ypout_query::bitbtnqueryClick() {
    // The query is refused while no pharmacy is chosen or while the start time is later than the
    // end time.
    if (ui_.ComboBox1->currentText().trimmed().isEmpty()) {
        simpleMessage(QStringLiteral("请选择所属药房!"));
        return;
    }
    if (isInverted(dateRange(), RangeComparison::WholeValues)) {
        simpleMessage(QStringLiteral("起始时间不能大于终止时间!"));
        return;
    }
    const Filter f = filter();
    guarded(
        [&] {
            // The old lines are cleared before the query runs, so they are not left on screen if
            // the query fails.
            ADOQuerymz_ypout_x.clear();
            if (!showLines(listOutpatient(db_, f), f)) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
            }
        },
        true);
}

// Searches the pharmacy chosen on the window as the number is typed.
void Tfrmmz_xyf_ypout_query::EditfycodeChange() {
    const QString typed = ui_.search.prescription->text();
    // Text that is not numeric is reported and cleared with the box's signals blocked, so the
    // clear does not call this handler again. This check comes before the mode check, so it
    // applies whichever mode is chosen.
    if (!isDecimalNumericText(typed)) {
        message(QStringLiteral("录入为非法数值！"), QStringLiteral("系统错误提示："));
        const QSignalBlocker quiet(ui_.search.prescription);
        ui_.search.prescription->clear();
        return;
    }
    if (!ui_.search.prescriptionMode->isChecked()) {
        return;
    }
    if (typed.isEmpty()) {
        message(kEmptyBox, QStringLiteral("系统操作提示"));
        return;
    }
    // Prescription mode and the typed text are forced onto the filter, whatever the radio buttons
    // and box contents say.
    Filter f = filter();
    f.mode = Mode::Prescription;
    f.boxes.prescription = typed;
    guarded([&] {
        ADOQuerymz_ypout_x.clear();
        if (!showLines(searchPrescription(db_, f), f)) {
            simpleMessage(QStringLiteral("没有符合条件的数据!"));
        }
    });
}

void Tfrmmz_xyf_ypout_query::SpeedButton1Click() {
    // The query holds no result until a query has run, so the button does nothing before then.
    if (!ADOQuerymz_ypout_x) {
        return;
    }
    if (ADOQuerymz_ypout_x->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    guarded([this] {
        // The print uses the period that showLines recorded for the lines now shown.
        fillOutpatientList(QuickRep1_, shownStart_, shownEnd_);
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
