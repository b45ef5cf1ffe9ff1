/*
 * Registers every inpatient screen with its factory, query unit name, printouts, caption and, for
 * some, drill-downs. The query units are registered first. Screens with one fixed class are built
 * through factoryOf<T>. The fee-by-department and fee-by-doctor screens, the fee-lock screens, the
 * income statements and the cross-tab screens each loop over a variant table and add one entry per
 * row. Each such entry's factory builds the shared screen class against Database::shared() and
 * gives it that row.
 */
#include "inpatient/inpatientscreens.h"

#include "inpatient/cashierclosing.h"
#include "inpatient/cashierclosing_reports.h"
#include "inpatient/depositquery.h"
#include "inpatient/discharges.h"
#include "inpatient/feelocks.h"
#include "inpatient/incomestatement.h"
#include "inpatient/inpatientcrosstab.h"
#include "inpatient/inpatientday.h"
#include "inpatient/inpatientday_reports.h"
#include "inpatient/inpatientfees.h"
#include "inpatient/inpatientfees_reports.h"
#include "inpatient/inpatientlist.h"
#include "inpatient/inpatientqueries_sql.h"
#include "inpatient/orderedfees.h"
#include "inpatient/settledincome.h"
#include "inpatient/settledincome_reports.h"
#include "inpatient/transfers.h"
#include "screenkit/screenfactory.h"

namespace orbista {

void registerInpatientScreens() {
    // Puts the query units in the registry before the screen entries that name them.
    registerInpatientQueries();
    registerScreen({QStringLiteral("Tfrmzy_query_inman"),
                    factoryOf<Tfrmzy_query_inman>(),
                    QStringLiteral("Unitzy_query_inman"),
                    {},
                    QStringLiteral("在院病人基础信息查询")});
    registerScreen({QStringLiteral("Tfrmzy_query_fyinman"), factoryOf<Tfrmzy_query_fyinman>(),
                    QStringLiteral("Unitzy_query_fyinamn"), inpatientfees::printouts(),
                    QStringLiteral("住院病人费用查询")});
    registerScreen({QStringLiteral("Tfrmzy_query_out"),
                    factoryOf<Tfrmzy_query_out>(),
                    QStringLiteral("Unitzy_query_out"),
                    {},
                    QStringLiteral("出院情况查询")});
    registerScreen({QStringLiteral("Tfrmzy_query_changedepa"),
                    factoryOf<Tfrmzy_query_changedepa>(),
                    QStringLiteral("Unitzy_query_changedepa"),
                    {},
                    QStringLiteral("住院转科查询")});
    registerScreen({QStringLiteral("Tfrmzy_query_yjk"),
                    factoryOf<Tfrmzy_query_yjk>(),
                    QStringLiteral("Unitzy_query_yjk"),
                    {},
                    QStringLiteral("预交款查询")});
    registerScreen({QStringLiteral("Tfrmzy_cost_day"), factoryOf<Tfrmzy_cost_day>(),
                    QStringLiteral("Unit_zycost_day"), inpatientday::printouts(),
                    QStringLiteral("住院部一日清单")});
    // The income statistics screen is the one fixed entry that also passes drill sources, taken
    // from settledincome::drills().
    registerScreen({QStringLiteral("Tfrm_zy_shouru_totalquery"),
                    factoryOf<Tfrm_zy_shouru_totalquery>(),
                    QStringLiteral("Unitzy_shouru_totalquery"), settledincome::printouts(),
                    QStringLiteral("住院收入统计查询"), settledincome::drills()});
    registerScreen({QStringLiteral("Tfrmzy_zz"), factoryOf<Tfrmzy_zz>(), QStringLiteral("zy_zz"),
                    cashierclosing::printouts(), QStringLiteral("住院扎帐")});
    // v names a row of the function-local static table in OrderedFeesScreen::variants(), which is
    // never modified and lasts for the rest of the program. So capturing it by reference keeps
    // each factory tied to its own row, and the screen keeps that same reference in variant_.
    for (const OrderedFeesScreen::Variant& v : OrderedFeesScreen::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new OrderedFeesScreen(Database::shared(), v, owner); },
             QStringLiteral("Unitzy_query_fydepa"),
             {},
             v.caption});
    }
    for (const FeeLockScreen::Variant& v : FeeLockScreen::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new FeeLockScreen(Database::shared(), v, owner); },
             QStringLiteral("Unitzy_query_lock"),
             {},
             v.caption});
    }
    // The printouts and drills of each income statement are picked by the row's statement, so
    // every variant gets its own.
    for (const IncomeStatementScreen::Variant& v : IncomeStatementScreen::variants()) {
        registerScreen({v.className,
                        [&v](QWidget* owner) {
                            return new IncomeStatementScreen(Database::shared(), v, owner);
                        },
                        QStringLiteral("U_zy_br_shouru_sumrep"),
                        incomestatement::printouts(v.statement), v.caption,
                        incomestatement::drills(v.statement)});
    }
    // The cross-tab entries carry a single drill source, the drillOf of the variant's source,
    // wrapped in a one-element list.
    for (const FeeCrossTabScreen::Variant& v : inpatientCrossTabVariants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new FeeCrossTabScreen(Database::shared(), v, owner); },
             QStringLiteral("unit_zybm_total"),
             feecrosstab::printouts(v.source),
             v.caption,
             {feecrosstab::drillOf(v.source)}});
    }
}

}  // namespace orbista
