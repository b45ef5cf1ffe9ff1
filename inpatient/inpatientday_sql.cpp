/*
 * Builds the SQL for the one-day list and the filter its printout reads. feeLinesOfDay joins the
 * zy_cost query with a single-day condition on fydate, and adds an exact fydepa match only when a
 * department is given. run() executes it under a Filter, and queryUnit() lists the statement texts
 * it can produce.
 */
#include "inpatient/inpatientday_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::inpatientday {

Statement feeLinesOfDay(const QString& day, const std::optional<QString>& department) {
    const Statement onDay = singleDay(QStringLiteral("fydate"), day,
                                      DayForm::char20().named(QStringLiteral(":a2"), {}));
    // With a department, the :a1 parameter comes first, then the day condition, then the order by
    // department and inpatient number.
    if (department) {
        return Statement{QStringLiteral("select * from zy_cost \nwhere  fydepa=:a1\n  and  "),
                         {{QStringLiteral(":a1"), *department}}} +
               onDay + QStringLiteral("\norder by fydepa,code ");
    }
    return QStringLiteral("select * from zy_cost \nwhere  ") + onDay +
           QStringLiteral("\norder by fydepa,code ");
}

Statement departmentsByCode() {
    return {QStringLiteral("select code,name from data_depa order by code"), {}};
}

QueryUnit queryUnit() {
    return {
        QStringLiteral("Unit_zycost_day"),
        [] {
            // An empty QString and nullopt yield both shapes of the text, with and without the
            // fydepa condition.
            return QStringList{feeLinesOfDay({}, QString()).sql,
                               feeLinesOfDay({}, std::nullopt).sql, departmentsByCode().sql};
        },
        {},
        [](const QString& start, const QString&) { return feeLinesOfDay(start, std::nullopt); }};
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        // Only the first period spec fills the day; the second is accepted and ignored.
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0], [](Filter& f, const QString& v) { f.day = v; }},
             {period[1], [](Filter&, const QString&) {}},
             {{QStringLiteral("department"), QStringLiteral("费用部门名称；空为全部部门")},
              [](Filter& f, const QString& v) {
                  // An empty value becomes nullopt, so the query drops the department condition
                  // instead of matching an empty name.
                  f.department = v.isEmpty() ? std::nullopt : std::optional<QString>(v);
              }}});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(feeLinesOfDay(filter.day, filter.department));
}

}  // namespace orbista::inpatientday
