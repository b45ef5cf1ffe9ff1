#include "inpatientqueries_sql.h"

#include "Unitzy_query_inman_sql.h"

namespace orbista {

void registerInpatientQueries() {
    registerQueryUnit(inpatientlist::queryUnit());
}

}  // namespace orbista
