#include "pharmacy/pharmacyqueries_sql.h"

#include "db/queryunit.h"
#include "pharmacy/Unit_c_kucuntotal_sql.h"
#include "pharmacy/Unit_yfyp_bsquery_sql.h"
#include "pharmacy/Unit_yuexiao_x_sql.h"
#include "pharmacy/Unitfrm_yfxs_query_sql.h"
#include "pharmacy/Unitmz_xyf_yphj_query1_sql.h"
#include "pharmacy/Unitmz_xyf_ypinfo_sql.h"
#include "pharmacy/Unitmz_xyf_ypout_query_sql.h"
#include "pharmacy/Unitmzxyf_ypout_query_sql.h"
#include "pharmacy/Unitzy_c_kucuntotal_sql.h"
#include "pharmacy/pc_chaxun_sql.h"

namespace orbista {

void registerPharmacyQueries() {
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Western));
    registerQueryUnit(monthlysales::queryUnit(monthlysales::Side::Chinese));
    registerQueryUnit(stocktake::queryUnit());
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
