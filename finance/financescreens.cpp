#include "finance/financescreens.h"

#include "finance/Unit_pr_work.h"
#include "finance/Unit_pr_work_reports.h"
#include "finance/Unitxiao_hao.h"
#include "finance/Unitxiao_hao_reports.h"
#include "finance/financequeries_sql.h"
#include "screenkit/screenfactory.h"
#include "screenkit/screenregistry.h"

namespace orbista {

void registerFinanceScreens() {
    registerFinanceQueries();
    registerScreen({QStringLiteral("Tfrm_xiao_hao"), factoryOf<Tfrm_xiao_hao>(),
                    QStringLiteral("Unitxiao_hao"), consumption::printouts(),
                    QStringLiteral("处方消耗表")});
    registerScreen({QStringLiteral("Tfrm_pr_work"), factoryOf<Tfrm_pr_work>(),
                    QStringLiteral("Unit_pr_work"), workdetail::printouts(),
                    QStringLiteral("工作明细统计窗口")});
}

}  // namespace orbista
