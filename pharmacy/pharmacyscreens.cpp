#include "pharmacyscreens.h"

#include "pharmacyqueries_sql.h"
#include "screenregistry.h"

namespace orbista {

void registerPharmacyScreens() {
    registerPharmacyQueries();
    // One registerScreen() per window.
}

}  // namespace orbista
