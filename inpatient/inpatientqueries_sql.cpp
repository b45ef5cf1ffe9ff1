/*
 * Hands the query registry one QueryUnit for each inpatient query screen, twelve in all. Each unit
 * is built by the queryUnit() of its own namespace. registerInpatientScreens calls this before it
 * registers any screen.
 */
#include "inpatient/inpatientqueries_sql.h"

#include "inpatient/cashierclosing_sql.h"
#include "inpatient/depositquery_sql.h"
#include "inpatient/discharges_sql.h"
#include "inpatient/feelocks_sql.h"
#include "inpatient/incomestatement_sql.h"
#include "inpatient/inpatientcrosstab_sql.h"
#include "inpatient/inpatientday_sql.h"
#include "inpatient/inpatientfees_sql.h"
#include "inpatient/inpatientlist_sql.h"
#include "inpatient/orderedfees_sql.h"
#include "inpatient/settledincome_sql.h"
#include "inpatient/transfers_sql.h"

namespace orbista {

// The unit names built here are the names the screens give in registerScreen, for example
// "Unitzy_query_inman" for the in-hospital list.
void registerInpatientQueries() {
    registerQueryUnit(inpatientlist::queryUnit());
    registerQueryUnit(orderedfees::queryUnit());
    registerQueryUnit(feelocks::queryUnit());
    registerQueryUnit(inpatientfees::queryUnit());
    registerQueryUnit(discharges::queryUnit());
    registerQueryUnit(incomestatement::queryUnit());
    registerQueryUnit(transfers::queryUnit());
    registerQueryUnit(depositquery::queryUnit());
    registerQueryUnit(inpatientday::queryUnit());
    registerQueryUnit(settledincome::queryUnit());
    registerQueryUnit(cashierclosing::queryUnit());
    registerQueryUnit(inpatientcrosstab::queryUnit());
}

}  // namespace orbista
