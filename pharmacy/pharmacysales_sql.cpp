#include "pharmacy/pharmacysales_sql.h"

#include "db/database.h"
#include "pharmacy/pharmacyprocedures_sql.h"

namespace orbista::pharmacysales {

namespace {

// The days go to the procedure as the pickers show them, even when the start is later.
ProcedureCall callOf(const Variant& v, const QString& startDay, const QString& endDay,
                     Grouping grouping) {
    ProcedureCall call(v.procedure);
    call.in(QStringLiteral("@startdate"), startDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@enddate"), endDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@bz"),
            grouping == Grouping::Doctor ? QStringLiteral("2") : QStringLiteral("1"),
            QStringLiteral("varchar(1)"));
    return call;
}

StoredProcedure shipped(const QString& name) {
    return procedureNamed(pharmacyprocedures::procedures(), name);
}

}  // namespace

const QList<Variant>& variants() {
    static const QList<Variant> all{
        {QStringLiteral("Tfrm_yfxs_query"), QStringLiteral("Unitfrm_yfxs_query"),
         QStringLiteral("门诊药房销售信息查询"), QStringLiteral("mzfy_query"),
         QStringLiteral("门 诊 药 房 销 售 查 询")},
        {QStringLiteral("Tfrm_zyfy_total"), QStringLiteral("Unitzyfy_total"),
         QStringLiteral("住院药房销售信息查询"), QStringLiteral("zy_fy_query"),
         QStringLiteral("住 院 药 房 销 售 查 询")},
    };
    return all;
}

std::unique_ptr<ResultSet> sales(Database& db, const Variant& variant, const QString& startDay,
                                 const QString& endDay, Grouping grouping) {
    ProcedureCall call = callOf(variant, startDay, endDay, grouping);
    return db.call(call);
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields.append(choiceField<Filter, Grouping>(
            QStringLiteral("bz"), QStringLiteral("1 按部门, 2 按医生"), QStringLiteral("1"),
            {{QStringLiteral("1"), Grouping::Department}, {QStringLiteral("2"), Grouping::Doctor}},
            &Filter::grouping));
        return FilterTable<Filter>(fields);
    }();
    return table;
}

FilterValues Filter::values() const {
    return {{QStringLiteral("start"), startDay},
            {QStringLiteral("end"), endDay},
            {QStringLiteral("bz"),
             grouping == Grouping::Doctor ? QStringLiteral("2") : QStringLiteral("1")}};
}

std::unique_ptr<ResultSet> run(Database& db, const Variant& variant, const Filter& filter) {
    return sales(db, variant, filter.startDay, filter.endDay, filter.grouping);
}

QueryUnit queryUnit(const Variant& variant) {
    const Variant* v = &variant;
    return {
        variant.unitName,
        [v] {
            QStringList texts;
            for (const Grouping g : {Grouping::Department, Grouping::Doctor}) {
                texts << pharmacyprocedures::embeddedSelect(callOf(*v, QStringLiteral("2026-03-01"),
                                                                   QStringLiteral("2026-03-31"), g))
                             .sql;
            }
            return texts;
        },
        {shipped(variant.procedure)},
        [v](const QString& start, const QString& end) {
            return pharmacyprocedures::embeddedSelect(callOf(*v, start, end, Grouping::Department));
        }};
}

}  // namespace orbista::pharmacysales
