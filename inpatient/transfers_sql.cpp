#include "inpatient/transfers_sql.h"

namespace orbista::transfers {

Statement numbersInHospital() {
    return {QStringLiteral("select * from zy_in where in_out=:a1"),
            {{QStringLiteral(":a1"), QStringLiteral("在院")}}};
}

Statement transfersOfNumber(const QString& number) {
    return {QStringLiteral("select * from zy_changedepa\nwhere code =:a1"),
            {{QStringLiteral(":a1"), number}}};
}

Statement transfersOfDay(const QString& day) {
    // The midnight of the day in the canonical form, converted by style 120 on the server:
    // the same on every workstation, whatever its short date format.
    return {
        QStringLiteral("select * from zy_changedepa\nwhere changedate =convert(datetime,:a1,120)"),
        {{QStringLiteral(":a1"), day + QStringLiteral(" 00:00:00")}}};
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_changedepa"),
            [] {
                return QStringList{numbersInHospital().sql, transfersOfNumber({}).sql,
                                   transfersOfDay({}).sql};
            },
            {},
            [](const QString& start, const QString&) { return transfersOfDay(start); }};
}

}  // namespace orbista::transfers
