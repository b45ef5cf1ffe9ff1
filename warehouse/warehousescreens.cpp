#include "warehousescreens.h"

#include "Unit_cx_bs.h"
#include "Unit_cx_bs_reports.h"
#include "Unit_tj_zybb.h"
#include "Unit_tj_zybb_reports.h"
#include "database.h"
#include "screenregistry.h"
#include "unit_tjpd.h"
#include "unit_tjpd_reports.h"
#include "warehousequeries_sql.h"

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
