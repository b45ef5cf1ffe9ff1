/*
 * Registers the query units of the consumption table, the work detail and the month-end close so
 * their statements are known by name.
 */
#include "finance/financequeries_sql.h"

#include "db/queryunit.h"
#include "finance/consumption_sql.h"
#include "finance/monthclose_sql.h"
#include "finance/workdetail_sql.h"

namespace orbista {

void registerFinanceQueries() {
    registerQueryUnit(consumption::queryUnit());
    registerQueryUnit(workdetail::queryUnit());
    registerQueryUnit(monthclose::queryUnit());
}

}  // namespace orbista
