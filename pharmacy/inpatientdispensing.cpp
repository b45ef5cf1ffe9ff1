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
    buildInpatientList(QuickRep1_);
    // The grid is read-only: this client never changes a dispensed line.
    ADOQuerymz_ypout_x.shownIn(ui_.DBGrid1, lineColumns()).feeds(QuickRep1_);
    runOnEnter(ui_.editman, ui_.bitbtnquery);
    runOnEnter(ui_.Editfycode, ui_.bitbtnquery);
    onEnter(ui_.editdepacode, [this] { editdepacodeKeyPress(); });
    onEnter(ui_.Editdoctorcode, [this] { EditdoctorcodeKeyPress(); });
    onEnter(ui_.Editypcode, [this] { EditypcodeKeyPress(); });
    connect(ui_.bitbtnquery, &QPushButton::clicked, this, [this] { bitbtnqueryClick(); });
    connect(ui_.SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(ui_.SpeedButton2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_.SpeedButton3, &QPushButton::clicked, this, &QDialog::reject);
}

Tfrmxyf_ypout_query::~Tfrmxyf_ypout_query() = default;

void Tfrmxyf_ypout_query::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::TodayToday);
}

Mode Tfrmxyf_ypout_query::mode() const {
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

void Tfrmxyf_ypout_query::bitbtnqueryClick() {
    const Filter f{pharmacyCode(ui_.ComboBox1->currentText()),
                   startDay(),
                   endDay(),
                   mode(),
                   {ui_.editman->text(), ui_.Editdepa->text(), ui_.Editdoctor->text(),
                    ui_.Editfycode->text(), ui_.Editypname->text()}};
    guarded(
        [&] {
            ADOQuerymz_ypout_x.clear();
            auto lines = db_.query(inpatientLines(f));
            lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
            ResultSet& rows = ADOQuerymz_ypout_x.reset(std::move(lines));
            if (rows.isEmpty()) {
                message(QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
                ui_.editman->setFocus();
                ui_.Labeltotal->setText(QStringLiteral("0"));
                return;
            }
            ui_.Labeltotal->setText(sumOf(rows, u"fytotal").toGeneralString());
        },
        true);
}

bool Tfrmxyf_ypout_query::lookUp(const Statement& statement, QLineEdit* name,
                                 const QString& notFound, const QString& title) {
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
    if (!found) {
        message(notFound, title);
        return false;
    }
    bitbtnqueryClick();
    return true;
}

void Tfrmxyf_ypout_query::editdepacodeKeyPress() {
    if (!lookUp(departmentOfCode(ui_.editdepacode->text()), ui_.Editdepa,
                QStringLiteral("没有符合条件的科室！"), QStringLiteral("系统操作提示："))) {
        ui_.editdepacode->setFocus();
    }
}

void Tfrmxyf_ypout_query::EditdoctorcodeKeyPress() {
    ui_.rbdoctor->setChecked(true);
    lookUp(doctorOfCode(ui_.Editdoctorcode->text()), ui_.Editdoctor,
           QStringLiteral("没有符合条件的数据！"), QStringLiteral("系统操作提示："));
}

void Tfrmxyf_ypout_query::EditypcodeKeyPress() {
    if (!lookUp(drugOfMnemonic(ui_.Editypcode->text()), ui_.Editypname,
                QStringLiteral("没有符合条件的西药品"), QStringLiteral("系统操作提示:"))) {
        ui_.Editypcode->setFocus();
    }
}

// The list as it is, under its fixed title; with nothing listed there is nothing to print.
void Tfrmxyf_ypout_query::SpeedButton1Click() {
    if (!ADOQuerymz_ypout_x) {
        return;
    }
    if (ADOQuerymz_ypout_x->isEmpty()) {
        simpleMessage(QStringLiteral("没有符合条件的数据!"));
        return;
    }
    guarded([this] { report::previewReport(this, QuickRep1_); });
}

}  // namespace orbista
