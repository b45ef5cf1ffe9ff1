#include "warehouse/warehousescreens.h"

#include "db/database.h"
#include "screenkit/screenregistry.h"
#include "warehouse/Unit_cx_bs.h"
#include "warehouse/Unit_cx_bs_reports.h"
#include "warehouse/Unit_tj_zybb.h"
#include "warehouse/Unit_tj_zybb_reports.h"
#include "warehouse/unit_tjpd.h"
#include "warehouse/unit_tjpd_reports.h"
#include "warehouse/warehousequeries_sql.h"

namespace orbista {

void registerWarehouseScreens() {
    registerWarehouseQueries();
    for (const warehousestats::Variant& v : warehousestats::variants()) {
        registerScreen({v.className,
                        [&v](QWidget* owner) {
                            return new WarehouseStatisticsScreen(Database::shared(), v, owner);
                        },
                        v.unitName, warehousestats::printouts(v)});
    }
    registerScreen({QStringLiteral("Tfrm_cx_bs"),
                    [](QWidget* owner) { return new Tfrm_cx_bs(Database::shared(), owner); },
                    QStringLiteral("Unit_cx_bs"), lossquery::printouts()});
    registerScreen({QStringLiteral("Tfrm_tjpd"),
                    [](QWidget* owner) { return new Tfrm_tjpd(Database::shared(), owner); },
                    QStringLiteral("unit_tjpd"), priceadjustment::printouts()});
}

}  // namespace orbista
