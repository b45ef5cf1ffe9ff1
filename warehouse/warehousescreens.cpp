/*
 * Registers the warehouse queries, then every warehouse screen with its factory, unit name and
 * printouts: one statistics screen per entry of warehousestats::variants(), plus the loss query
 * and price-adjustment screens.
 */
#include "warehouse/warehousescreens.h"

#include "db/database.h"
#include "screenkit/screenregistry.h"
#include "warehouse/lossquery.h"
#include "warehouse/lossquery_reports.h"
#include "warehouse/priceadjustment.h"
#include "warehouse/priceadjustment_reports.h"
#include "warehouse/warehousequeries_sql.h"
#include "warehouse/warehousestats.h"
#include "warehouse/warehousestats_reports.h"

namespace orbista {

void registerWarehouseScreens() {
    // The queries are registered here too, so one call sets up both the screens and the units they
    // name.
    registerWarehouseQueries();
    for (const warehousestats::Variant& v : warehousestats::variants()) {
        registerScreen({v.className,
                        [&v](QWidget* owner) {
                            return new WarehouseStatisticsScreen(Database::shared(), v, owner);
                        },
                        v.unitName, warehousestats::printouts(v), QString(),
                        warehousestats::drills(v)});
    }
    registerScreen({QStringLiteral("Tfrm_cx_bs"),
                    [](QWidget* owner) { return new Tfrm_cx_bs(Database::shared(), owner); },
                    QStringLiteral("Unit_cx_bs"), lossquery::printouts()});
    registerScreen({QStringLiteral("Tfrm_tjpd"),
                    [](QWidget* owner) { return new Tfrm_tjpd(Database::shared(), owner); },
                    QStringLiteral("unit_tjpd"), priceadjustment::printouts()});
}

}  // namespace orbista
