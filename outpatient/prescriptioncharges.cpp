/*
 * Runs the prescription and non-prescription charge statistics for the login department. The count
 * button lists the period's charges of the chosen kind into a grid, which also feeds the report.
 * The print button previews that report. The filter is stored in listed_ only after run has
 * returned and the rows are in place, so the printout describes the rows on show. Printing before
 * any listing only shows a prompt.
 */
#include "outpatient/prescriptioncharges.h"

#include "common/session.h"
#include "db/database.h"
#include "outpatient/prescriptioncharges_reports.h"
#include "report/report.h"

#include <QPushButton>
#include <QRadioButton>

namespace orbista {

using prescriptioncharges::Kind;

namespace {

QList<GridColumn> chargeColumns() {
    using F = GridColumn::Format;
    QList<GridColumn> columns{{QStringLiteral("code"), QStringLiteral("发票号码")},
                              {QStringLiteral("fycode"), QStringLiteral("费用代码")},
                              {QStringLiteral("fydate"), QStringLiteral("发生日期"), F::DateTime},
                              {QStringLiteral("fydepa"), QStringLiteral("费用发生科室")},
                              {QStringLiteral("fydoctor"), QStringLiteral("费用医生")},
                              {QStringLiteral("fyname"), QStringLiteral("费用名称")},
                              {QStringLiteral("fyprice"), QStringLiteral("费用金额"), F::Money},
                              {QStringLiteral("zman"), QStringLiteral("患者姓名")}};
    // Every column is centred, the money column included.
    for (GridColumn& c : columns) {
        c.alignment = Qt::AlignCenter;
    }
    return columns;
}

}  // namespace

Tcf_form::Tcf_form(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("cf_form"), QStringLiteral("处方非处方费用统计")),
      db_(db),
      ui_(buildForm()) {
    // The report layout is built once here, before aq_tj is set to feed it, so later listings only
    // change its data.
    prescriptioncharges::buildChargeList(QuickRep1_);
    aq_tj.shownIn(ui_.chargesGrid, chargeColumns()).feeds(QuickRep1_);
    // "统计数据" is the window's default button: Enter anywhere runs the query.
    ui_.countButton->setDefault(true);
    connect(ui_.countButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tcf_form::FormShow() {
    applyDateDefault(DateDefault::NowNow);
}

void Tcf_form::BitBtn1Click() {
    guarded([this] { listCharges(); });
}

void Tcf_form::listCharges() {
    const prescriptioncharges::Filter f{
        ui_.prescriptionMode->isChecked() ? Kind::Prescription : Kind::Other, startDay(), endDay(),
        Session::current().loginDepartmentCode};
    // If run throws, neither the rows nor listed_ change, so the earlier filter and rows stay
    // paired.
    aq_tj.reset(prescriptioncharges::run(db_, f));  // an empty grid says it all
    listed_ = f;
}

void Tcf_form::BitBtn2Click() {
    if (!listed_) {
        simpleMessage(QStringLiteral("请先查询要统计的数据"));
        return;
    }
    guarded([this] {
        // The total comes from the rows aq_tj holds now, which are the last listing. It is written
        // together with the operator's name and the filter kept from that listing.
        prescriptioncharges::fillChargeList(QuickRep1_, *listed_, Session::current().operatorName,
                                            prescriptioncharges::totalOf(*aq_tj.get()));
        report::previewReport(this, QuickRep1_);
    });
}

}  // namespace orbista
