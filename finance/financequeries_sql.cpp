#include "financequeries_sql.h"

#include "Unit_pr_work_sql.h"
#include "Unitxiao_hao_sql.h"
#include "queryunit.h"

namespace orbista {

void registerFinanceQueries() {
    registerQueryUnit(consumption::queryUnit());
    registerQueryUnit(workdetail::queryUnit());
}

}  // namespace orbista
