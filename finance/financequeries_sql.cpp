#include "finance/financequeries_sql.h"

#include "db/queryunit.h"
#include "finance/Unit_pr_work_sql.h"
#include "finance/Unitxiao_hao_sql.h"

namespace orbista {

void registerFinanceQueries() {
    registerQueryUnit(consumption::queryUnit());
    registerQueryUnit(workdetail::queryUnit());
}

}  // namespace orbista
