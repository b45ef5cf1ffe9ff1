#include "inpatientscreens.h"

#include "inpatientqueries_sql.h"
#include "screenregistry.h"

namespace orbista {

void registerInpatientScreens() {
    registerInpatientQueries();
    // One registerScreen() per window.
}

}  // namespace orbista
