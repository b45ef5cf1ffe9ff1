#include "clientprocedures.h"

#include "financequeries_sql.h"
#include "inpatientqueries_sql.h"
#include "outpatientqueries_sql.h"
#include "pharmacyqueries_sql.h"
#include "warehousequeries_sql.h"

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
