/*
 * Runs the pharmacy sales window. A department or doctor button builds a Filter from the two
 * pickers, runs the variant's procedure into adp1 and previews QuickRep1 filled from those rows.
 * shown_ records the filter behind adp1's rows only once a run has found some. The preview's
 * drill-down and the chart button both read shown_, so neither acts on a cleared or empty result.
 */
#include "pharmacy/pharmacysales.h"

#include "db/database.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"

#include <QPushButton>

namespace orbista {

using namespace pharmacysales;

// The layout is built and bound to adp1 once here; each run only rebinds the rows and refills the
// period and heading captions.
PharmacySalesScreen::PharmacySalesScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.className.mid(1), variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    buildSales(QuickRep1_, variant_);
    adp1.feeds(QuickRep1_);
    drillFromPrintout(*this, QuickRep1_, db_,
                      {cellFigure(),
                       [this](const QVariantMap& group) -> std::optional<Statement> {
                           // A double-click before any successful run, or after an empty one,
                           // opens nothing, since there is no filter to rebuild the lines from.
                           if (!shown_) {
                               return std::nullopt;
                           }
                           return cellLines(variant_, *shown_, group);
                       },
                       {},
                       [] { return cellsOf(); }});
    // Set once, when the window is made; activating it again keeps the operator's dates.
    applyDateDefault(DateDefault::YesterdayToday);
    connect(ui_.byDepartmentButton, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(ui_.byDoctorButton, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(ui_.chartButton, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

PharmacySalesScreen::~PharmacySalesScreen() = default;

void PharmacySalesScreen::BitBtn1Click() {
    showSales(Grouping::Department);
}

void PharmacySalesScreen::BitBtn2Click() {
    showSales(Grouping::Doctor);
}

void PharmacySalesScreen::showSales(Grouping grouping) {
    const Filter f{startDay(), endDay(), grouping};
    guarded(
        [&] {
            // Cleared first so that a failing or empty run leaves no stale rows, no stale filter
            // and a disabled chart button.
            adp1.clear();
            shown_.reset();
            ui_.chartButton->setEnabled(false);
            // An empty result stops here with the message, leaving shown_ unset and the chart
            // button off.
            if (adp1.reset(run(db_, variant_, f)).isEmpty()) {
                simpleMessage(QStringLiteral("时间段内无费用发生"));
                return;
            }
            shown_ = f;
            ui_.chartButton->setEnabled(true);
            fillSales(QuickRep1_, f.startDay, f.endDay, f.grouping);
            // The print record keeps the filter's start, end and bz, so the printout can be
            // rebuilt without the window.
            QuickRep1_.setRecordContext(variant_.className, QStringLiteral("QuickRep1"),
                                        f.values());
            report::previewReport(this, QuickRep1_);
        },
        true);
}

void PharmacySalesScreen::chartButtonClick() {
    // Nothing to chart until a run found rows; chartOf needs shown_ for its title and for the
    // twelve months it reads.
    if (!shown_ || !adp1) {
        return;
    }
    guarded([this] { showChart(this, chartOf(db_, variant_, *shown_, *adp1.get())); });
}

}  // namespace orbista
