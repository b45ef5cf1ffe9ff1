/*
 * Ward pharmacy dispensing list as a stand-alone screen: the period is reset to today on every
 * activation, codes are looked up when Enter is pressed, and the lines' fytotal values are summed
 * into the label under the grid. Each query builds a Filter from the combo and the search panel,
 * runs listInpatient and binds the rows to both the grid and the report. A found department,
 * doctor or drug code fills in its name and reruns the query. Printing shows the report as it is,
 * with no period filled in.
 */
#include "pharmacy/inpatientdispensing.h"

#include "common/resultgrid.h"
#include "db/database.h"
#include "report/report.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace orbista {

using namespace dispensing;

namespace {

// The result has no jzman: the column titled 登记员 shows the dispensing clerk (outman).
QList<GridColumn> lineColumns() {
    using F = GridColumn::Format;
    // The same nine columns as the ward variant in the shared dispensing screen.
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

// The column index is looked up once; with no rows, the loop never runs and the default Money is
// returned.
Money sumOf(ResultSet& rows, QStringView column) {
    Money total;
    const int c = rows.columnIndex(column);
    for (int row = 0; row < rows.recordCount(); ++row) {
        total += rows.money(row, c);
    }
    return total;
}

}  // namespace

Tfrmxyf_ypout_query::Tfrmxyf_ypout_query(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frmxyf_ypout_query"), QStringLiteral("药房发药清单查询")),
      db_(db),
      ui_(buildForm()) {
    // The list layout is built before the bound result is set to feed it.
    buildInpatientList(QuickRep1_);
    // The grid is read-only: this client never changes a dispensed line.
    ADOQuerymz_ypout_x.shownIn(ui_.DBGrid1, lineColumns()).feeds(QuickRep1_);
    // Enter on the clerk or prescription box presses the query button even when the box is empty.
    runOnEnter(ui_.search.clerk, ui_.bitbtnquery);
    runOnEnter(ui_.search.prescription, ui_.bitbtnquery);
    onEnter(ui_.search.departmentCode, [this] { editdepacodeKeyPress(); });
    onEnter(ui_.search.doctorCode, [this] { EditdoctorcodeKeyPress(); });
    onEnter(ui_.search.drugCode, [this] { EditypcodeKeyPress(); });
    connect(ui_.bitbtnquery, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Both exit buttons close the window the same way.
    connect(ui_.SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmxyf_ypout_query::~Tfrmxyf_ypout_query() = default;

void Tfrmxyf_ypout_query::FormActivate() {
    QueryScreen::FormActivate();
    // The period resets to today on every activation.
    applyDateDefault(DateDefault::TodayToday);
}

void Tfrmxyf_ypout_query::bitbtnqueryClick() {
    const Filter f{
        pharmacyCode(ui_.ComboBox1->currentText()),
        startDay(),
        endDay(),
        ui_.search.chosen(Mode::None),
        {ui_.search.clerk->text(), ui_.search.department->text(), ui_.search.doctor->text(),
         ui_.search.prescription->text(), ui_.search.drugName->text()}};
    guarded(
        [&] {
            // Cleared first, so a failed query leaves no stale lines on screen.
            ADOQuerymz_ypout_x.clear();
            ResultSet& rows = ADOQuerymz_ypout_x.reset(listInpatient(db_, f));
            // On an empty result the message comes first, then the focus moves to the clerk box
            // and the total becomes 0.
            if (rows.isEmpty()) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
                ui_.search.clerk->setFocus();
                ui_.Labeltotal->setText(QStringLiteral("0"));
                return;
            }
            // The amount is summed from the rows' own fytotal values, for example 12.50 and 7.50
            // giving 20.
            ui_.Labeltotal->setText(sumOf(rows, u"fytotal").toGeneralString());
        },
        true);
}

bool Tfrmxyf_ypout_query::lookUp(const Statement& statement, QLineEdit* name,
                                 const QString& notFound, const QString& title) {
    bool found = false;
    // found is written inside the guarded block; read is false when that block fails.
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
    // An unknown code shows the caller's message; a failed read and an unknown code both return
    // false.
    if (!found) {
        message(notFound, title);
        return false;
    }
    bitbtnqueryClick();
    return true;
}

void Tfrmxyf_ypout_query::editdepacodeKeyPress() {
    // On failure, the focus goes back to the department code.
    if (!lookUp(departmentOfCode(ui_.search.departmentCode->text()), ui_.search.department,
                QStringLiteral("没有符合条件的科室！"), QStringLiteral("系统操作提示："))) {
        ui_.search.departmentCode->setFocus();
    }
}

void Tfrmxyf_ypout_query::EditdoctorcodeKeyPress() {
    // Doctor mode is selected before the lookup; on failure the focus stays where it is.
    ui_.search.doctorMode->setChecked(true);
    lookUp(doctorOfCode(ui_.search.doctorCode->text()), ui_.search.doctor,
           QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
}

void Tfrmxyf_ypout_query::EditypcodeKeyPress() {
    // On failure, the focus goes back to the drug code.
    if (!lookUp(drugOfMnemonic(ui_.search.drugCode->text()), ui_.search.drugName,
                QStringLiteral("没有符合条件的西药品"), QStringLiteral("系统操作提示:"))) {
        ui_.search.drugCode->setFocus();
    }
}

// The list as it is, under its fixed title; with nothing listed there is nothing to print.
void Tfrmxyf_ypout_query::SpeedButton1Click() {
    // With no result bound, the button does nothing and shows no message.
    if (!ADOQuerymz_ypout_x) {
        return;
    }
    if (ADOQuerymz_ypout_x->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    // Previewed as it is: no period or total is filled in before printing.
    guarded([this] { report::previewReport(this, QuickRep1_); });
}

}  // namespace orbista
