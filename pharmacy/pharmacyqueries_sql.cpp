#include "pharmacyqueries_sql.h"

#include "queryunit.h"

namespace orbista {

void registerPharmacyQueries() {
    // One line per screen's query unit.
}

}  // namespace orbista
