/*
 * Drives the takings screen. The constructor builds the reconciliation sheet, binds ado_zz to it,
 * and registers a drill from the sheet's fee figure to the fee lines behind a printed group.
 * total() runs the filter taken from the controls, fills and previews the sheet, and stores that
 * filter in totalled_ for the drill. BitBtn3Click only previews the sheet again.
 */
#include "outpatient/cashiertakings.h"

#include "common/session.h"
#include "db/database.h"
#include "outpatient/cashiertakings_reports.h"
#include "outpatient/cashiertakings_sql.h"
#include "report/report.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimeEdit>

namespace orbista {

Tfrm_recan_total::Tfrm_recan_total(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_recan_total"), QStringLiteral("门诊个人收款记录")),
      db_(db),
      ui_(buildForm()) {
    cashiertakings::buildReconciliationSheet(QuickRep1_);
    ado_zz.feeds(QuickRep1_);
    drillFromPrintout(
        *this, QuickRep1_, db_,
        {cashiertakings::feeFigure(), [this](const QVariantMap& group) -> std::optional<Statement> {
             // Before any total there is no filter to drill into, so no statement is given.
             if (!totalled_) {
                 return std::nullopt;
             }
             return cashiertakings::feeLines(*totalled_, group);
         }});
    connect(ui_.settleButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_recan_total::FormShow() {
    // Once, when the window first shows: the list, its first cashier and the two days.
    auto rows = db_.query(cashiertakings::cashierList());
    const QStringList names = rows->columnTexts(rows->columnIndex(u"name"));
    fillCombo(ui_.cashier, names);
    // The first cashier is preselected when the list has any.
    ui_.cashier->setCurrentIndex(names.isEmpty() ? -1 : 0);
    applyDateDefault(DateDefault::YesterdayToday);
}

void Tfrm_recan_total::BitBtn1Click() {
    guarded([this] { total(); });
}

void Tfrm_recan_total::total() {
    const cashiertakings::Filter filter{
        ui_.cashier->currentText(), QDateTime(ui_.startDate->value().date(), ui_.startTime->time()),
        QDateTime(ui_.endDate->value().date(), ui_.endTime->time())};
    // Cleared first, so an empty or failing run leaves no stale filter for the drill.
    totalled_.reset();
    if (ado_zz.reset(cashiertakings::run(db_, filter)).isEmpty()) {
        message(QStringLiteral("没有收费数据发生!"), QStringLiteral("门诊对帐"), PromptIcon::None);
        return;
    }
    // The sheet names the cashier and moments of this total, even if the controls change
    // before it is printed again.
    cashiertakings::fillReconciliationSheet(QuickRep1_, Session::current().hospitalName,
                                            filter.cashier, filter.start, filter.end);
    // Set only once the sheet is filled, so the drill matches the rows shown.
    totalled_ = filter;
    report::previewReport(this, QuickRep1_);
}

void Tfrm_recan_total::BitBtn3Click() {
    // ado_zz may hold no result yet, or the empty rows of the last total.
    if (!ado_zz || ado_zz->isEmpty()) {
        return;  // nothing totalled: nothing to print
    }
    guarded([this] { report::previewReport(this, QuickRep1_); });
}

}  // namespace orbista
