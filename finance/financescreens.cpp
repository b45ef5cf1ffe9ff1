/*
 * Registers the finance query units, then the three finance screens. Each screen is given its
 * class name, a factory, a unit name, its printouts and a caption. The consumption table and the
 * work detail also get drill-downs; the month-end close gets none, because its window opens the
 * lines behind a figure itself.
 */
#include "finance/financescreens.h"

#include "finance/consumption.h"
#include "finance/consumption_reports.h"
#include "finance/financequeries_sql.h"
#include "finance/monthclose.h"
#include "finance/monthclose_reports.h"
#include "finance/workdetail.h"
#include "finance/workdetail_reports.h"
#include "screenkit/screenfactory.h"
#include "screenkit/screenregistry.h"

namespace orbista {

void registerFinanceScreens() {
    registerFinanceQueries();
    registerScreen({QStringLiteral("Tfrm_xiao_hao"), factoryOf<Tfrm_xiao_hao>(),
                    QStringLiteral("Unitxiao_hao"), consumption::printouts(),
                    QStringLiteral("处方消耗表"), consumption::drills()});
    registerScreen({QStringLiteral("Tfrm_pr_work"), factoryOf<Tfrm_pr_work>(),
                    QStringLiteral("Unit_pr_work"), workdetail::printouts(),
                    QStringLiteral("工作明细统计窗口"), workdetail::drills()});
    registerScreen({QStringLiteral("Tfrm_month_close"), factoryOf<Tfrm_month_close>(),
                    QStringLiteral("Tfrm_month_close"), monthclose::printouts(),
                    QStringLiteral("月结核对")});
}

}  // namespace orbista
