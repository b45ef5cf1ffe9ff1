#include "pharmacyscreens.h"

#include "Unit_yuexiao_x.h"
#include "Unit_yuexiao_x_reports.h"
#include "database.h"
#include "pharmacyqueries_sql.h"
#include "screenregistry.h"

namespace orbista {

void registerPharmacyScreens() {
    registerPharmacyQueries();
    for (const monthlysales::Variant& v : monthlysales::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new MonthlySalesScreen(Database::shared(), v, owner); },
             v.unitName, monthlysales::printouts(v), v.caption});
    }
}

}  // namespace orbista
