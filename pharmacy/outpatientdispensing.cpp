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

const QString kEmptyBox = QStringLiteral("数值为空，无法查询");

}  // namespace

Tfrmmz_xyf_ypout_query::Tfrmmz_xyf_ypout_query(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmmz_xyf_ypout_query"),
                  QStringLiteral("药房发药清单查询")),
      db_(db),
      ui_(buildForm()),
      picker_(new LookupPicker(this, db, ui_.dgrid, ui_.bitbtnquery)) {
    buildOutpatientList(QuickRep1_);
    // The grid is read-only: this client never changes a dispensed line.
    ADOQuerymz_ypout_x.shownIn(ui_.DBGrid1, lineColumns()).feeds(QuickRep1_);
    picker_->addBox(LookupPicker::Kind::Department, ui_.rbdepa, ui_.editdepacode, ui_.Editdepa);
    picker_->addBox(LookupPicker::Kind::Doctor, ui_.rbdoctor, ui_.Editdoctorcode, ui_.Editdoctor);
    picker_->addBox(LookupPicker::Kind::Drug, ui_.rbyp, ui_.Editypcode, ui_.Editypname);
    wireModes();
    for (DatePicker* picker : {ui_.DateTimePicker1, ui_.DateTimePicker2}) {
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this] { DateTimePickerChange(); });
    }
    connect(ui_.bitbtnquery, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmmz_xyf_ypout_query::~Tfrmmz_xyf_ypout_query() = default;

// The picker boxes check their modes themselves when entered (the picker loads its list).
void Tfrmmz_xyf_ypout_query::wireModes() {
    const std::pair<QRadioButton*, QLineEdit*> moves[] = {{ui_.rbman, ui_.editman},
                                                          {ui_.rbdepa, ui_.editdepacode},
                                                          {ui_.rbfycode, ui_.Editfycode},
                                                          {ui_.rbyp, ui_.Editypcode}};
    for (const auto& [mode, box] : moves) {
        onFocusIn(mode, [box] { box->setFocus(); });
    }
    onFocusIn(ui_.editman, [this] {
        ui_.rbman->setChecked(true);
        ui_.editman->clear();
    });
    onFocusIn(ui_.Editfycode, [this] {
        ui_.dgrid->hide();
        ui_.rbfycode->setChecked(true);
        ui_.Editypcode->clear();
    });
    connect(ui_.Editfycode, &QLineEdit::textChanged, this, [this] { EditfycodeChange(); });
    onEnter(ui_.editman, [this] { runIfFilled(ui_.editman); });
    onEnter(ui_.Editfycode, [this] { runIfFilled(ui_.Editfycode); });
}

void Tfrmmz_xyf_ypout_query::FormActivate() {
    QueryScreen::FormActivate();
    ui_.ComboBox1->setCurrentIndex(0);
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

Mode Tfrmmz_xyf_ypout_query::mode() const {
    const std::pair<QRadioButton*, Mode> modes[] = {
        {ui_.RadioButton1, Mode::All},      {ui_.rbman, Mode::Clerk},
        {ui_.rbdepa, Mode::Department},     {ui_.rbdoctor, Mode::Doctor},
        {ui_.rbfycode, Mode::Prescription}, {ui_.rbyp, Mode::Drug}};
    for (const auto& [button, m] : modes) {
        if (button->isChecked()) {
            return m;
        }
    }
    return Mode::None;
}

Filter Tfrmmz_xyf_ypout_query::filter() const {
    return {outpatientPharmacyCode(ui_.ComboBox1->currentText().trimmed()),
            startDay(),
            endDay(),
            mode(),
            {ui_.editman->text(), ui_.Editdepa->text(), ui_.Editdoctor->text(),
             ui_.Editfycode->text(), ui_.Editypname->text()}};
}

bool Tfrmmz_xyf_ypout_query::showLines(std::unique_ptr<ResultSet> rows, const Filter& f) {
    rows->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    if (ADOQuerymz_ypout_x.reset(std::move(rows)).isEmpty()) {
        ADOQuerymz_ypout_x.clear();
        return false;
    }
    shownStart_ = f.startDay;
    shownEnd_ = f.endDay;
    setOutpatientTotal(QuickRep1_, dispensedTotal(db_, f));
    return true;
}

void Tfrmmz_xyf_ypout_query::bitbtnqueryClick() {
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
            ADOQuerymz_ypout_x.clear();
            if (!showLines(db_.query(outpatientLines(f)), f)) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
            }
        },
        true);
}

// Searches the pharmacy chosen on the window as the number is typed.
void Tfrmmz_xyf_ypout_query::EditfycodeChange() {
    const QString typed = ui_.Editfycode->text();
    if (!isDecimalNumericText(typed)) {
        message(QStringLiteral("录入为非法数值！"), QStringLiteral("系统错误提示："));
        const QSignalBlocker quiet(ui_.Editfycode);
        ui_.Editfycode->clear();
        return;
    }
    if (!ui_.rbfycode->isChecked()) {
        return;
    }
    if (typed.isEmpty()) {
        message(kEmptyBox, QStringLiteral("系统操作提示"));
        return;
    }
    Filter f = filter();
    f.mode = Mode::Prescription;
    guarded([&] {
        ADOQuerymz_ypout_x.clear();
        if (!showLines(db_.query(prescriptionSearch(f.pharmacy, typed, f.startDay, f.endDay)), f)) {
            simpleMessage(QStringLiteral("没有符合条件的数据!"));
        }
    });
}

void Tfrmmz_xyf_ypout_query::SpeedButton1Click() {
    if (!ADOQuerymz_ypout_x) {
        return;
    }
    if (ADOQuerymz_ypout_x->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    guarded([this] {
        fillOutpatientList(QuickRep1_, shownStart_, shownEnd_);
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
