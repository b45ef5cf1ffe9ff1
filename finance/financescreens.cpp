#include "financescreens.h"

#include "financequeries_sql.h"
#include "screenregistry.h"

namespace orbista {

void registerFinanceScreens() {
    registerFinanceQueries();
    // One registerScreen() per window.
}

}  // namespace orbista
