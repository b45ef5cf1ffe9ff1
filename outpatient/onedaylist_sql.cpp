/*
 * Builds the one-day takings statement and registers it under "Unitmz_yrqd" with its filter. Only
 * the start day is read. The end day accepted by the filter table and by the query unit's lambda
 * is dropped.
 */
#include "outpatient/onedaylist_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::onedaylist {

Statement takings(const QString& day) {
    return QStringLiteral("select * from mz_cost where ") +
           singleDay(QStringLiteral("fydate"), day) +
           QStringLiteral(" and  tk_flag in('0','1') order by fydepa,code");
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitmz_yrqd"),
            [] { return QStringList{takings({}).sql}; },
            {},
            [](const QString& start, const QString&) { return takings(start); }};
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        // The end of the period is accepted so the printout takes the same values as other period
        // screens, but its setter leaves f.day untouched.
        return FilterTable<Filter>({{period[0], [](Filter& f, const QString& v) { f.day = v; }},
                                    {period[1], [](Filter&, const QString&) {}}});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(takings(filter.day));
}

}  // namespace orbista::onedaylist
