#include "pharmacy/monthlysales_sql.h"

#include "db/database.h"
#include "pharmacy/pharmacyprocedures_sql.h"

namespace orbista::monthlysales {

namespace {

QString procedureName(Side side, int number) {
    return QStringLiteral("pr_%1_tj%2")
        .arg(side == Side::Western ? QStringLiteral("xy") : QStringLiteral("zy"))
        .arg(number);
}

// The whole days as the screens pass them: from 00:00:00 of the first to 23:59:59 of the last.
ProcedureCall callOf(Side side, int number, const QString& startDay, const QString& endDay,
                     const QString& pharmacy) {
    ProcedureCall call(procedureName(side, number));
    call.in(QStringLiteral("@start_date"), startDay + QStringLiteral(" 00:00:00"),
            QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@end_date"), endDay + QStringLiteral(" 23:59:59"),
            QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@depa"), pharmacy, QStringLiteral("varchar(2)"));
    return call;
}

StoredProcedure shipped(const QString& name) {
    return procedureNamed(pharmacyprocedures::procedures(), name);
}

}  // namespace

std::unique_ptr<ResultSet> dailyList(Database& db, Side side, const QString& startDay,
                                     const QString& endDay, const QString& pharmacy) {
    ProcedureCall call = callOf(side, 1, startDay, endDay, pharmacy);
    return db.call(call);
}

std::unique_ptr<ResultSet> summary(Database& db, Side side, const QString& startDay,
                                   const QString& endDay, const QString& pharmacy) {
    ProcedureCall call = callOf(side, 2, startDay, endDay, pharmacy);
    return db.call(call);
}

QueryUnit queryUnit(Side side) {
    const QString first = side == Side::Western ? QStringLiteral("01") : QStringLiteral("02");
    return {side == Side::Western ? QStringLiteral("Unit_yuexiao_x")
                                  : QStringLiteral("Unit_yf_yuexiao_z"),
            [side, first] {
                return QStringList{
                    pharmacyprocedures::embeddedSelect(callOf(side, 1, QStringLiteral("2026-03-01"),
                                                              QStringLiteral("2026-03-31"), first))
                        .sql,
                    pharmacyprocedures::embeddedSelect(callOf(side, 2, QStringLiteral("2026-03-01"),
                                                              QStringLiteral("2026-03-31"), first))
                        .sql};
            },
            {shipped(procedureName(side, 1)), shipped(procedureName(side, 2))},
            [side, first](const QString& start, const QString& end) {
                return pharmacyprocedures::embeddedSelect(callOf(side, 1, start, end, first));
            }};
}

}  // namespace orbista::monthlysales
