/*
 * Registers the query unit of each outpatient SQL module, one call per module.
 * registerOutpatientScreens calls this before it registers any screen. The cross-table unit
 * registered here is the one that both the department and the doctor screens name as
 * "Unit_mzbm_total".
 */
#include "outpatient/outpatientqueries_sql.h"

#include "outpatient/cashierday_sql.h"
#include "outpatient/cashiertakings_sql.h"
#include "outpatient/costtotal_sql.h"
#include "outpatient/doctorincome_sql.h"
#include "outpatient/feestatistics_sql.h"
#include "outpatient/onedaylist_sql.h"
#include "outpatient/outpatientcrosstab_sql.h"
#include "outpatient/patientfees_sql.h"
#include "outpatient/prescriptioncharges_sql.h"
#include "outpatient/refundquery_sql.h"
#include "outpatient/registrationquery_sql.h"

namespace orbista {

void registerOutpatientQueries() {
    registerQueryUnit(costtotal::queryUnit());
    registerQueryUnit(doctorincome::queryUnit());
    registerQueryUnit(outpatientcrosstab::queryUnit());
    registerQueryUnit(feestatistics::queryUnit());
    registerQueryUnit(cashierday::queryUnit());
    registerQueryUnit(cashiertakings::queryUnit());
    registerQueryUnit(prescriptioncharges::queryUnit());
    registerQueryUnit(registrationquery::queryUnit());
    registerQueryUnit(patientfees::queryUnit());
    registerQueryUnit(refundquery::queryUnit());
    registerQueryUnit(onedaylist::queryUnit());
}

}  // namespace orbista
