#include "financequeries_sql.h"

#include "queryunit.h"

namespace orbista {

void registerFinanceQueries() {
    // One line per screen's query unit.
}

}  // namespace orbista
