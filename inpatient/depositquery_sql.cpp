/*
 * The deposit query's two statements: patients whose in_out is "在院" for the number list, and the
 * zy_yjk rows whose code equals the number. queryUnit lists both and samples depositsOf with
 * "100001".
 */
#include "inpatient/depositquery_sql.h"

namespace orbista::depositquery {

Statement numbersInHospital() {
    return {QStringLiteral("select * from zy_in where in_out=:a1"),
            {{QStringLiteral(":a1"), QStringLiteral("在院")}}};
}

Statement depositsOf(const QString& number) {
    return {QStringLiteral("select * from zy_yjk\nwhere code=:a1"),
            {{QStringLiteral(":a1"), number}}};
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_yjk"),
            [] {
                return QStringList{numbersInHospital().sql, depositsOf({}).sql};
            },
            {},
            [](const QString&, const QString&) { return depositsOf(QStringLiteral("100001")); }};
}

}  // namespace orbista::depositquery
