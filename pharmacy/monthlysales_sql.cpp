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

const QList<Pharmacy>& pharmaciesOf(Side side) {
    static const QList<Pharmacy> western{{QStringLiteral("一门诊西药房"), QStringLiteral("01")},
                                         {QStringLiteral("二门诊西药房"), QStringLiteral("03")},
                                         {QStringLiteral("三门诊药房"), QStringLiteral("05")}};
    static const QList<Pharmacy> chinese{{QStringLiteral("一门诊中药房"), QStringLiteral("02")},
                                         {QStringLiteral("二门诊中药房"), QStringLiteral("04")},
                                         {QStringLiteral("三门诊药房"), QStringLiteral("05")}};
    return side == Side::Western ? western : chinese;
}

namespace {

FilterTable<Filter> filterTableOf(Side side) {
    QStringList codes;
    QStringList named;
    for (const Pharmacy& p : pharmaciesOf(side)) {
        codes << p.code;
        named << p.code + u' ' + p.name;
    }
    QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
    fields.append(
        {FilterSpec::choice(QStringLiteral("depa"),
                            QStringLiteral("药房代码：") + named.join(QStringLiteral(", ")),
                            codes.first(), codes),
         [](Filter& f, const QString& v) { f.pharmacy = v; }});
    return FilterTable<Filter>(fields);
}

const FilterTable<Filter>& filterTable(Side side) {
    static const FilterTable<Filter> western = filterTableOf(Side::Western);
    static const FilterTable<Filter> chinese = filterTableOf(Side::Chinese);
    return side == Side::Western ? western : chinese;
}

}  // namespace

Filter Filter::from(Side side, const FilterValues& values) {
    return filterTable(side).from(values);
}

FilterValues Filter::values() const {
    return {{QStringLiteral("start"), startDay},
            {QStringLiteral("end"), endDay},
            {QStringLiteral("depa"), pharmacy}};
}

QList<FilterSpec> filterSpecs(Side side) {
    return filterTable(side).specs();
}

SalesStatement run(Database& db, Side side, const Filter& filter) {
    return {dailyList(db, side, filter.startDay, filter.endDay, filter.pharmacy),
            summary(db, side, filter.startDay, filter.endDay, filter.pharmacy)};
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
