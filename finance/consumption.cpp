/*
 * Runs the prescription consumption table. The constructor lays out QuickRep1_, feeds it from
 * adp_rep and wires the preview's drill-down. Each click on 提取 builds a Filter from the dates, the
 * drug class and the operator's grade, reads the rows and previews them. previewed_ keeps the
 * filter of the rows on show, so a drill-down asks for the lines of the same range, class and
 * department.
 */
#include "finance/consumption.h"

#include "common/session.h"
#include "db/database.h"
#include "finance/consumption_reports.h"
#include "finance/consumption_sql.h"
#include "report/report.h"
#include "screenkit/drilldown.h"

#include <QComboBox>
#include <QPushButton>

namespace orbista {

Tfrm_xiao_hao::Tfrm_xiao_hao(Database& db, QWidget* owner)
    : QueryScreen(owner, QStringLiteral("frm_xiao_hao"), QStringLiteral("处方消耗表")),
      db_(db),
      ui_(buildForm()) {
    consumption::buildConsumptionTable(QuickRep1_);
    adp_rep.feeds(QuickRep1_);
    drillFromPrintout(*this, QuickRep1_, db_,
                      {consumption::cellFigure(),
                       [this](const QVariantMap& group) -> std::optional<Statement> {
                           // No extraction has completed yet, so there is no filter to fetch the
                           // lines with, and the drill-down yields nothing.
                           if (!previewed_) {
                               return std::nullopt;
                           }
                           return consumption::cellLines(*previewed_, group);
                       },
                       {},
                       [] { return consumption::cellsOf(); }});
    connect(ui_.extractButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Tfrm_xiao_hao::FormActivate() {
    QueryScreen::FormActivate();
    applyDateDefault(DateDefault::TodayToday);
}

QString Tfrm_xiao_hao::chosenDrugClass() const {
    const QString text = ui_.drugKind->currentText();
    return ui_.drugKind->findText(text, Qt::MatchExactly) >= 0 ? text : QString();
}

void Tfrm_xiao_hao::BitBtn1Click() {
    const consumption::Filter filter{startDay(), endDay(), chosenDrugClass(),
                                     Session::current().operatorGrade};
    // Both are dropped before the new read. If the read stops before previewed_ is set again, the
    // drill-down finds no filter rather than the previous one sitting next to the new rows.
    adp_rep.clear();
    previewed_.reset();
    guarded(
        [&] {
            adp_rep.reset(consumption::run(db_, filter));
            // Set only after run has returned, so it always describes the rows now bound to
            // adp_rep.
            previewed_ = filter;
            consumption::fillConsumptionTable(QuickRep1_, filter.printedClass(), filter.startDay,
                                              filter.endDay);
            // Also an empty range: the headers and a line of empty sums.
            adp_rep->first();
            report::previewReport(this, QuickRep1_);
        },
        true);
}

}  // namespace orbista
