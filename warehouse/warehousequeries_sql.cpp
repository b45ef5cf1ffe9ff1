#include "warehousequeries_sql.h"

#include "queryunit.h"

namespace orbista {

void registerWarehouseQueries() {
    // One line per screen's query unit.
}

}  // namespace orbista
