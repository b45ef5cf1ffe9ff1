#include "pharmacyqueries_sql.h"

#include "Unit_yuexiao_x_sql.h"
#include "queryunit.h"

namespace orbista {

void registerPharmacyQueries() {
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Western));
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Chinese));
}

}  // namespace orbista
