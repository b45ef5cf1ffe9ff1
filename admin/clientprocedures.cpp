#include "admin/clientprocedures.h"

#include "finance/financequeries_sql.h"
#include "inpatient/inpatientqueries_sql.h"
#include "outpatient/outpatientqueries_sql.h"
#include "pharmacy/pharmacyqueries_sql.h"
#include "warehouse/warehousequeries_sql.h"

namespace orbista::admin {

void registerClientProcedures() {
    // One line per subsystem: its query units and the procedures they ship.
    registerOutpatientQueries();
    registerInpatientQueries();
    registerPharmacyQueries();
    registerWarehouseQueries();
    registerFinanceQueries();
}

}  // namespace orbista::admin
