/*
 * Builds the SQL of the fee lock and unlock windows for each Kind. In the lock forms the fee state
 * is written into the SQL text, while in the unlock forms it is bound as :a1. The in-hospital
 * state is also bound as :a1 in the unlock number list, but the patient query writes it literally
 * for both kinds. queryUnit registers no procedures, and its dated builder ignores both days and
 * returns the lock patient list.
 */
#include "inpatient/feelocks_sql.h"

namespace orbista::feelocks {

Statement numbersInHospital(Kind kind) {
    if (kind == Kind::Lock) {
        return {QStringLiteral("select * from zy_in where in_out='在院' "), {}};
    }
    return {QStringLiteral("select * from zy_in where in_out=:a1"),
            {{QStringLiteral(":a1"), QStringLiteral("在院")}}};
}

Statement patientsInState(Kind kind) {
    if (kind == Kind::Lock) {
        return {QStringLiteral("select * from zy_in\nwhere status1='锁定' and in_out='在院'"), {}};
    }
    return {QStringLiteral("select * from zy_in\nwhere status1=:a1 and in_out='在院'"),
            {{QStringLiteral(":a1"), QStringLiteral("解锁")}}};
}

// The lock log reads zy_lock and the unlock log reads zy_unlock, both matching code by equality
// with the bound number.
Statement logOf(Kind kind, const QString& number) {
    const QString sql = kind == Kind::Lock
                            ? QStringLiteral("select * from zy_lock where \n code=:a1")
                            : QStringLiteral("select * from zy_unlock\nwhere code=:a1");
    return {sql, {{QStringLiteral(":a1"), number}}};
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_lock"),
            [] {
                QStringList texts;
                // The list holds three texts per kind, six in all. logOf gets an empty number here
                // because only its SQL text is used.
                for (Kind kind : {Kind::Lock, Kind::Unlock}) {
                    texts << numbersInHospital(kind).sql << patientsInState(kind).sql
                          << logOf(kind, {}).sql;
                }
                return texts;
            },
            {},
            [](const QString&, const QString&) { return patientsInState(Kind::Lock); }};
}

}  // namespace orbista::feelocks
