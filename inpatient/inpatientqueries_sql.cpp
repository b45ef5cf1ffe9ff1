#include "inpatientqueries_sql.h"

#include "queryunit.h"

namespace orbista {

void registerInpatientQueries() {
    // One line per screen's query unit.
}

}  // namespace orbista
