/*
 * Registers the pharmacy query screens with the screen registry, after first registering the
 * pharmacy queries. Each entry gives a class name, a factory that builds the window, a unit name,
 * the printouts that can run without the window, a caption and, for some, drill-downs. The
 * monthly-sales and pharmacy-sales screens come from variant lists, with one registration per
 * variant, and each window is built with the shared database and its variant. The remaining
 * screens are single classes built through factoryOf.
 */
#include "pharmacy/pharmacyscreens.h"

#include "db/database.h"
#include "pharmacy/dispensingscreen.h"
#include "pharmacy/druginfo.h"
#include "pharmacy/inpatientdispensing_reports.h"
#include "pharmacy/monthlysales.h"
#include "pharmacy/monthlysales_reports.h"
#include "pharmacy/outpatientdispensing_reports.h"
#include "pharmacy/outpatientstock.h"
#include "pharmacy/outpatientstock_reports.h"
#include "pharmacy/pharmacyloss.h"
#include "pharmacy/pharmacyloss_reports.h"
#include "pharmacy/pharmacyqueries_sql.h"
#include "pharmacy/pharmacysales.h"
#include "pharmacy/pharmacysales_reports.h"
#include "pharmacy/pharmacystock.h"
#include "pharmacy/pharmacystock_reports.h"
#include "pharmacy/pricedlines.h"
#include "pharmacy/pricedlines_reports.h"
#include "pharmacy/stocktake.h"
#include "pharmacy/stocktake_reports.h"
#include "screenkit/screenfactory.h"
#include "screenkit/screenregistry.h"

namespace orbista {

void registerPharmacyScreens() {
    registerPharmacyQueries();
    // Each factory captures its Variant by reference, so the list that variants() yields has to
    // stay alive for as long as the registered factory can be called.
    for (const monthlysales::Variant& v : monthlysales::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new MonthlySalesScreen(Database::shared(), v, owner); },
             v.unitName, monthlysales::printouts(v), v.caption, monthlysales::drills(v)});
    }
    // The printouts come from the stocktake module and take no variant.
    registerScreen({QStringLiteral("Tfrm_pchaxun"), factoryOf<Tfrm_pchaxun>(),
                    QStringLiteral("pc_chaxun"), stocktake::printouts(),
                    QStringLiteral("药品盘存查询")});
    for (const pharmacysales::Variant& v : pharmacysales::variants()) {
        registerScreen(
            {v.className,
             [&v](QWidget* owner) { return new PharmacySalesScreen(Database::shared(), v, owner); },
             v.unitName, pharmacysales::printouts(v), v.caption, pharmacysales::drills(v)});
    }
    registerScreen({QStringLiteral("Tfrm_yfyp_bsquery"), factoryOf<Tfrm_yfyp_bsquery>(),
                    QStringLiteral("Unit_yfyp_bsquery"), pharmacyloss::printouts(),
                    QStringLiteral("药房药品报损查询")});
    // This screen and the next share a caption. They differ in class, unit name and printout set:
    // pharmacystock here and outpatientstock below.
    registerScreen({QStringLiteral("Tfrmzy_kucuntotal"), factoryOf<Tfrmzy_kucuntotal>(),
                    QStringLiteral("Unitzy_c_kucuntotal"), pharmacystock::printouts(),
                    QStringLiteral("库存量查询窗口")});
    registerScreen({QStringLiteral("Tfrm_kucuntotal"), factoryOf<Tfrm_kucuntotal>(),
                    QStringLiteral("Unit_c_kucuntotal"), outpatientstock::printouts(),
                    QStringLiteral("库存量查询窗口")});
    // The empty braces register no printouts, so this screen can only be used through its window.
    registerScreen({QStringLiteral("Tfrmmz_xyf_ypinfo"),
                    factoryOf<Tfrmmz_xyf_ypinfo>(),
                    QStringLiteral("Unitmz_xyf_ypinfo"),
                    {},
                    QStringLiteral("药品基础信息查询")});
    // The two dispensing-list screens share a caption and take the outpatient and inpatient
    // printout sets of the dispensing module.
    registerScreen({QStringLiteral("Tfrmmz_xyf_ypout_query"), factoryOf<Tfrmmz_xyf_ypout_query>(),
                    QStringLiteral("Unitmz_xyf_ypout_query"), dispensing::outpatientPrintouts(),
                    QStringLiteral("药房发药清单查询")});
    registerScreen({QStringLiteral("Tfrmxyf_ypout_query"), factoryOf<Tfrmxyf_ypout_query>(),
                    QStringLiteral("Unitmzxyf_ypout_query"), dispensing::inpatientPrintouts(),
                    QStringLiteral("药房发药清单查询")});
    // The last argument is the caption; none of the single-class screens passes drill-downs.
    registerScreen({QStringLiteral("Tfrmzy_xyf_yphj_query1"), factoryOf<Tfrmzy_xyf_yphj_query1>(),
                    QStringLiteral("Unitmz_xyf_yphj_query1"), pricedlines::printouts(),
                    QStringLiteral("批价未发药数据查询")});
}

}  // namespace orbista
