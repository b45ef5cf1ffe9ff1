#include "warehousescreens.h"

#include "screenregistry.h"
#include "warehousequeries_sql.h"

namespace orbista {

void registerWarehouseScreens() {
    registerWarehouseQueries();
    // One registerScreen() per window.
}

}  // namespace orbista
