#include "inpatient/inpatientqueries_sql.h"

#include "inpatient/U_zy_br_shouru_sumrep_sql.h"
#include "inpatient/Unit_zycost_day_sql.h"
#include "inpatient/Unitzy_query_changedepa_sql.h"
#include "inpatient/Unitzy_query_fydepa_sql.h"
#include "inpatient/Unitzy_query_fyinamn_sql.h"
#include "inpatient/Unitzy_query_inman_sql.h"
#include "inpatient/Unitzy_query_lock_sql.h"
#include "inpatient/Unitzy_query_out_sql.h"
#include "inpatient/Unitzy_query_yjk_sql.h"
#include "inpatient/Unitzy_shouru_totalquery_sql.h"
#include "inpatient/unit_zybm_total_sql.h"
#include "inpatient/zy_zz_sql.h"

namespace orbista {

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
