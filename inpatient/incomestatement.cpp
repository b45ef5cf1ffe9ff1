/*
 * Drives the four inpatient income statement windows. variants() gives each window its captions,
 * default dates and statement settings, with report types "0" to "3", and variant() falls back to
 * the first row for an unknown class name. btn_sumClick runs the statistics for the picker days
 * and binds the rows to the report. It also saves that period in charted_, which the chart and the
 * drill-down from printed amounts use afterwards. Preview and print turn themselves off after use,
 * so each printout needs a new run.
 */
#include "inpatient/incomestatement.h"

#include "common/session.h"
#include "db/database.h"
#include "inpatient/incomestatement_sql.h"
#include "report/report.h"
#include "screenkit/chartwindow.h"
#include "screenkit/drilldown.h"

#include <QPushButton>

namespace orbista {

// The table is a function-local static built on first call, so the reference the screen keeps in
// variant_ stays valid.
const QList<IncomeStatementScreen::Variant>& IncomeStatementScreen::variants() {
    static const QList<Variant> table{
        {QStringLiteral("Tfrm_zy_br_shouru_sumrep"),
         QStringLiteral("frm_zy_br_shouru_sumrep"),
         QStringLiteral("病人住院收入汇总(总收入)"),
         DateDefault::Minus30Now,
         {QStringLiteral("0"), QStringLiteral("病人住院收入汇总(总收入)")}},
        {QStringLiteral("Tfrm_zy_inbr_shouru_monthrep"),
         QStringLiteral("frm_zy_inbr_shouru_monthrep"),
         QStringLiteral("在院病人住院收入月报表"),
         DateDefault::Minus30Now,
         {QStringLiteral("1"), QStringLiteral("在院病人住院收入月报表")}},
        {QStringLiteral("Tfrm_zy_outbr_shouru_dayrep"),
         QStringLiteral("frm_zy_outbr_shouru_dayrep"),
         QStringLiteral("出院病人住院收入报表"),
         DateDefault::SameDayNow,
         {QStringLiteral("2"), QStringLiteral("出院病人住院收入报表"),
          QStringLiteral("出院病人住院收入日报表")}},
        {QStringLiteral("Tfrm_zy_outbr_shouru_monthrep"),
         QStringLiteral("frm_zy_outbr_shouru_monthrep"),
         QStringLiteral("出院病人冲销在院医药费月报表"),
         DateDefault::Minus30Now,
         {QStringLiteral("3"), QStringLiteral("出院病人冲销在院医药费月报表"), {}, true}},
    };
    return table;
}

const IncomeStatementScreen::Variant& IncomeStatementScreen::variant(const QString& className) {
    for (const Variant& v : variants()) {
        if (v.className == className) {
            return v;
        }
    }
    return variants().front();
}

IncomeStatementScreen::IncomeStatementScreen(Database& db, const Variant& variant, QWidget* owner)
    : QueryScreen(owner, variant.objectName, variant.caption),
      db_(db),
      variant_(variant),
      ui_(buildForm()) {
    // The report layout is built once per screen from the variant's settings, and adp_zytongji_rep
    // then feeds its rows into it.
    incomestatement::buildStatement(QuickRep1_, variant.statement);
    adp_zytongji_rep.feeds(QuickRep1_);
    // A printed amount opens its category's fee lines for the period of the last statistics.
    drillFromPrintout(*this, QuickRep1_, db_,
                      {incomestatement::categoryFigure(),
                       [this](const QVariantMap& group) -> std::optional<orbista::Statement> {
                           // With no period saved, either before any run or after a run that found
                           // nothing, a printed amount opens nothing.
                           if (!charted_) {
                               return std::nullopt;
                           }
                           return incomestatement::categoryLines(*charted_, group);
                       },
                       {},
                       [] { return incomestatement::cellsOf(); }});
    connect(ui_.countButton, &QPushButton::clicked, this, [this] { btn_sumClick(); });
    connect(ui_.previewButton, &QPushButton::clicked, this, [this] { btn_previewClick(); });
    connect(ui_.printButton, &QPushButton::clicked, this, [this] { btn_printClick(); });
    connect(ui_.chartButton, &QPushButton::clicked, this, [this] { chartButtonClick(); });
    connect(ui_.closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void IncomeStatementScreen::FormShow() {
    applyDateDefault(variant_.dates);
    ui_.countButton->setFocus();
}

void IncomeStatementScreen::setOutputs(bool on) {
    ui_.previewButton->setEnabled(on);
    ui_.printButton->setEnabled(on);
}

void IncomeStatementScreen::btn_sumClick() {
    // Everything is reset before the run, so a failed or empty run leaves preview, print and chart
    // off and charted_ empty.
    adp_zytongji_rep.clear();
    setOutputs(false);
    charted_.reset();
    ui_.chartButton->setEnabled(false);
    guarded(
        [this] {
            incomestatement::Outcome outcome =
                incomestatement::run(db_, {startDay(), endDay(), variant_.statement.reportType});
            // The rows are bound even when empty, so the report never keeps an older run's data.
            ResultSet& rows = adp_zytongji_rep.reset(std::move(outcome.rows));
            if (rows.isEmpty()) {
                message(QStringLiteral("没有符合条件的数据!"), QStringLiteral("系统提示"),
                        PromptIcon::None);
                return;
            }
            setOutputs(true);
            // charted_ copies the picker days as they stood at the run. Changing the pickers later
            // does not change what the chart and drill-down use, though fill() prints the current
            // pickers in the title.
            charted_ = incomestatement::Filter{startDay(), endDay(), variant_.statement.reportType};
            ui_.chartButton->setEnabled(true);
            // The amount format comes from the retflag returned with this run's rows.
            incomestatement::setAmountFormat(QuickRep1_, outcome.retflag);
        },
        true);
}

void IncomeStatementScreen::fill() {
    // Title and range follow the pickers as they stand at each print.
    const Session& session = Session::current();
    incomestatement::fillStatement(QuickRep1_, variant_.statement, session.hospitalName,
                                   session.operatorName, startDay(), endDay(),
                                   QDate::currentDate());
}

void IncomeStatementScreen::btn_previewClick() {
    // Nothing happens while adp_zytongji_rep holds no result.
    if (!adp_zytongji_rep) {
        return;
    }
    guarded([this] {
        fill();
        // The rows are rewound so the report starts at the first record, even after an earlier
        // pass has moved through them.
        adp_zytongji_rep->first();
        report::previewReport(this, QuickRep1_);
    });
    // This runs outside guarded, so preview and print are turned off even when the preview failed,
    // until the next run.
    setOutputs(false);
}

void IncomeStatementScreen::btn_printClick() {
    if (!adp_zytongji_rep) {
        return;
    }
    guarded([this] {
        fill();
        adp_zytongji_rep->first();
        report::printReport(this, QuickRep1_);
    });
    setOutputs(false);
}

void IncomeStatementScreen::chartButtonClick() {
    // A chart needs both a saved period and bound rows; otherwise the click does nothing.
    if (!charted_ || !adp_zytongji_rep) {
        return;
    }
    guarded([this] {
        showChart(this, incomestatement::chartOf(db_, *charted_, variant_.statement.reportName,
                                                 *adp_zytongji_rep.get()));
    });
}

}  // namespace orbista
