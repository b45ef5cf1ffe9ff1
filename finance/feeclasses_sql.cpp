/*
 * Builds SQL expression fragments that class fee lines over a table alias or column given by the
 * caller: goods kind, whether a charge stands, an inpatient line's amount and payer class. Each
 * function fills the alias into a fixed template, so the text it is given must already be a valid
 * SQL reference.
 */
#include "finance/feeclasses_sql.h"

namespace orbista::feeclasses {

QString outpatientGoodsKind(const QString& alias) {
    return QStringLiteral("isnull(%1.yp_style,'')").arg(alias);
}

QString inpatientGoodsKind(const QString& alias) {
    // Every %1 is replaced by the one arg call, so the alias also reaches the correlated subquery
    // that looks up the drug's kind in data_yp_x.
    return QStringLiteral(
               "CASE WHEN isnull(%1.yp_style,'')<>'' THEN %1.yp_style "
               "ELSE isnull((SELECT max(g.yp_style) FROM data_yp_x g WHERE g.code=%1.ypcode),'') "
               "END")
        .arg(alias);
}

QString outpatientStanding(const QString& alias) {
    return QStringLiteral("isnull(%1.tk_flag,'')<>'2'").arg(alias);
}

QString inpatientAmount(const QString& alias) {
    return QStringLiteral("isnull(%1.fynum,0)*isnull(%1.fyprice,0)").arg(alias);
}

QString payerClass(const QString& yltype) {
    return QStringLiteral(
               "CASE WHEN ltrim(rtrim(isnull(%1,''))) IN ('普通','自费') THEN 1 "
               "WHEN ltrim(rtrim(isnull(%1,'')))='公费' THEN 2 ELSE 3 END")
        .arg(yltype);
}

}  // namespace orbista::feeclasses
