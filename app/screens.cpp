#include "screens.h"

#include "financescreens.h"
#include "inpatientscreens.h"
#include "outpatientscreens.h"
#include "pharmacyscreens.h"
#include "warehousescreens.h"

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
