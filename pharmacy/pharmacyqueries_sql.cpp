/*
 * Registers every pharmacy query unit with the database layer in one pass. These are the western
 * and Chinese monthly sales statements, the stock-take, one sales unit per row of
 * pharmacysales::variants(), and the loss, stock, outpatient stock, drug information, both
 * dispensing and priced-line units.
 */
#include "pharmacy/pharmacyqueries_sql.h"

#include "db/queryunit.h"
#include "pharmacy/druginfo_sql.h"
#include "pharmacy/inpatientdispensing_sql.h"
#include "pharmacy/monthlysales_sql.h"
#include "pharmacy/outpatientdispensing_sql.h"
#include "pharmacy/outpatientstock_sql.h"
#include "pharmacy/pharmacyloss_sql.h"
#include "pharmacy/pharmacysales_sql.h"
#include "pharmacy/pharmacystock_sql.h"
#include "pharmacy/pricedlines_sql.h"
#include "pharmacy/stocktake_sql.h"

namespace orbista {

void registerPharmacyQueries() {
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Western));
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Chinese));
    registerQueryUnit(stocktake::queryUnit());
    // One unit per variant, so a row added to variants() registers its window's unit without
    // touching this list.
    for (const pharmacysales::Variant& v : pharmacysales::variants()) {
        registerQueryUnit(pharmacysales::queryUnit(v));
    }
    registerQueryUnit(pharmacyloss::queryUnit());
    registerQueryUnit(pharmacystock::queryUnit());
    registerQueryUnit(outpatientstock::queryUnit());
    registerQueryUnit(druginfo::queryUnit());
    registerQueryUnit(dispensing::outpatientQueryUnit());
    registerQueryUnit(dispensing::inpatientQueryUnit());
    registerQueryUnit(pricedlines::queryUnit());
}

}  // namespace orbista
