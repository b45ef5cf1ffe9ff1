/*
 * Registers the outpatient screens with the screen registry. Each entry pairs a class name with a
 * factory that builds the screen on the shared database, its query unit name, its printouts, its
 * caption and, for some screens, its drill-downs. The query units are registered first, so the
 * unit names the screens refer to are already known. The fee cross tables and the fee statistics
 * screens come in variants and are registered in loops, one entry per variant.
 */
#include "outpatient/outpatientscreens.h"

#include "db/database.h"
#include "outpatient/cashierday.h"
#include "outpatient/cashierday_reports.h"
#include "outpatient/cashiertakings.h"
#include "outpatient/cashiertakings_reports.h"
#include "outpatient/costtotal.h"
#include "outpatient/doctorincome.h"
#include "outpatient/feestatistics.h"
#include "outpatient/feestatistics_reports.h"
#include "outpatient/onedaylist.h"
#include "outpatient/outpatientcrosstab.h"
#include "outpatient/outpatientcrosstab_reports.h"
#include "outpatient/outpatientqueries_sql.h"
#include "outpatient/patientfees.h"
#include "outpatient/prescriptioncharges.h"
#include "outpatient/prescriptioncharges_reports.h"
#include "outpatient/refundquery.h"
#include "outpatient/registrationquery.h"
#include "screenkit/screenregistry.h"

namespace orbista {

namespace {

template <typename Screen>
ScreenFactory factoryOf() {
    // The factory takes only the owner. Database::shared() is looked up each time a screen is
    // built, not when the factory is registered.
    return [](QWidget* owner) { return new Screen(Database::shared(), owner); };
}

}  // namespace

void registerOutpatientScreens() {
    registerOutpatientQueries();
    registerScreen({QStringLiteral("Tfrmmz_query_cost_total"), factoryOf<Tfrmmz_query_cost_total>(),
                    QStringLiteral("Unitmz_query_cost_total"), costtotal::printouts(),
                    QStringLiteral("收入合计统计表"), costtotal::drills()});
    registerScreen({QStringLiteral("Tfrmmz_query_cost_doctor"),
                    factoryOf<Tfrmmz_query_cost_doctor>(),
                    QStringLiteral("Unitmz_query_cost_doctor"), doctorincome::printouts(),
                    QStringLiteral("门诊医生收入情况"), doctorincome::drills()});
    registerScreen({QStringLiteral("Tfrmmz_query_gh"), factoryOf<Tfrmmz_query_gh>(),
                    QStringLiteral("Unitmz_query_gh"), registrationquery::printouts(),
                    QStringLiteral("门诊挂号信息查询")});
    // This screen and the refund query pass {} for printouts and leave out drills, so they can
    // only be queried on screen.
    registerScreen({QStringLiteral("Tfrmmz_query_cost_human"),
                    factoryOf<Tfrmmz_query_cost_human>(),
                    QStringLiteral("Unitmz_query_cost_human"),
                    {},
                    QStringLiteral("门诊患者费用查询")});
    registerScreen({QStringLiteral("Tfrmmz_query_cost_tk"),
                    factoryOf<Tfrmmz_query_cost_tk>(),
                    QStringLiteral("Unitmz_query_cost_tk"),
                    {},
                    QStringLiteral("门诊退款查询")});
    registerScreen({QStringLiteral("Tfrmmz_yrqd"), factoryOf<Tfrmmz_yrqd>(),
                    QStringLiteral("Unitmz_yrqd"), onedaylist::printouts(),
                    QStringLiteral("门诊费用一日清单")});
    // Each Variant is copied into its factory lambda. The factory builds a plain FeeCrossTabScreen
    // rather than TForm2 or TForm3, with the same variant those classes pass. Every cross-table
    // entry shares the "Unit_mzbm_total" unit and gets one drill built from its variant's source.
    for (const FeeCrossTabScreen::Variant& v : outpatientCrossTabVariants()) {
        registerScreen(
            {v.className,
             [v](QWidget* owner) { return new FeeCrossTabScreen(Database::shared(), v, owner); },
             QStringLiteral("Unit_mzbm_total"),
             feecrosstab::printouts(v.source),
             v.caption,
             {feecrosstab::drillOf(v.source)}});
    }
    for (const FeeStatisticsScreen::Variant& v : FeeStatisticsScreen::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new FeeStatisticsScreen(Database::shared(), v, owner); },
             QStringLiteral("Unitfrmmz_depa_query"), feestatistics::printouts(v.by), v.caption,
             feestatistics::drills(v.by)});
    }
    registerScreen({QStringLiteral("Tfrmmz_query_recman"), factoryOf<Tfrmmz_query_recman>(),
                    QStringLiteral("Unitmz_query_recman"), cashierday::printouts(),
                    QStringLiteral("本日缴款项记录")});
    registerScreen({QStringLiteral("Tfrm_recan_total"), factoryOf<Tfrm_recan_total>(),
                    QStringLiteral("Unit_recman_total"), cashiertakings::printouts(),
                    QStringLiteral("门诊个人收款记录"), cashiertakings::drills()});
    registerScreen({QStringLiteral("Tcf_form"), factoryOf<Tcf_form>(), QStringLiteral("cffcfbb"),
                    prescriptioncharges::printouts(), QStringLiteral("处方非处方费用统计")});
}

}  // namespace orbista
