#include "app/screens.h"

#include "finance/financescreens.h"
#include "inpatient/inpatientscreens.h"
#include "outpatient/outpatientscreens.h"
#include "pharmacy/pharmacyscreens.h"
#include "warehouse/warehousescreens.h"

namespace orbista {

void registerAllScreens() {
    // Each subsystem adds its registration call here as its screens land.
    registerOutpatientScreens();
    registerInpatientScreens();
    registerPharmacyScreens();
    registerWarehouseScreens();
    registerFinanceScreens();
}

}  // namespace orbista
