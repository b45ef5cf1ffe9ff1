/*
 * Registers the query units behind the warehouse screens: six statistics units built by one
 * function, differing only by unit name, statistic and goods style, followed by the loss and
 * price-adjustment units from their own modules.
 */
#include "warehouse/warehousequeries_sql.h"

#include "db/queryunit.h"
#include "warehouse/lossquery_sql.h"
#include "warehouse/priceadjustment_sql.h"
#include "warehouse/warehousestats_sql.h"

namespace orbista {

void registerWarehouseQueries() {
    using warehousestats::Statistic;
    // The drug units pass an empty style because procedureCall reads the style only for material
    // statistics. The material units pass "30" or "31", so each material procedure serves two
    // units.
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_tj_zybb"),
                                                Statistic::DrugIssues, QString()));
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_tj_ckwc"),
                                                Statistic::MaterialIssues, QStringLiteral("30")));
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_tj_dzyhp"),
                                                Statistic::MaterialIssues, QStringLiteral("31")));
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_tj_rkyp"),
                                                Statistic::DrugReceipts, QString()));
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_tj_rkwc"),
                                                Statistic::MaterialReceipts, QStringLiteral("30")));
    registerQueryUnit(warehousestats::queryUnit(QStringLiteral("Unit_rk_dzyhp"),
                                                Statistic::MaterialReceipts, QStringLiteral("31")));
    registerQueryUnit(lossquery::queryUnit());
    registerQueryUnit(priceadjustment::queryUnit());
}

}  // namespace orbista
