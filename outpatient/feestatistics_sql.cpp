/*
 * Builds the SQL of both fee statistics screens over mz_cost. A shared condition, takings(),
 * limits rows to the chosen department or doctor prefix, to tk_flag 0 or 1, and to the period. The
 * charge list, the fee totals and the drill lines all extend that one condition, so all three
 * cover the same rows. One filter table per By is built once and turns printout values into a
 * Filter.
 */
#include "outpatient/feestatistics_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::feestatistics {

namespace {

// Any By other than Department filters on fydoctor.
QString filteredColumn(By by) {
    return by == By::Department ? QStringLiteral("fydepa") : QStringLiteral("fydoctor");
}

// "fydepa like :a3 escape '\' and tk_flag in('0','1') and (…>=:a1) and (…<=:a2)": the chosen
// name is a bound prefix, so a name holding a quote, "%" or "_" matches only itself.
Statement takings(By by, const QString& name, const QString& startDay, const QString& endDay) {
    // The condition ends in "and " so that the day range appended next joins it.
    Statement s{
        filteredColumn(by) + QStringLiteral(" like :a3 escape '\\' and tk_flag in('0','1') and "),
        {{QStringLiteral(":a3"), likePrefix(name)}}};
    return s +
           dayRange(QStringLiteral("fydate"), startDay, endDay, DayForm::char20().inParentheses());
}

}  // namespace

Statement nameList(By by) {
    // Departments come unordered; doctors come ordered by code.
    return {by == By::Department ? QStringLiteral("select  *   from data_depa")
                                 : QStringLiteral("select * from data_doctor order by code"),
            {}};
}

Statement chargeList(By by, const QString& name, const QString& startDay, const QString& endDay) {
    return QStringLiteral("select *  from mz_cost where ") + takings(by, name, startDay, endDay) +
           QStringLiteral(" order by fydepa,code");
}

Statement feeTotals(By by, const QString& name, const QString& startDay, const QString& endDay) {
    // Ordered by name, so the numbered lines of the printout come out the same every time.
    return QStringLiteral("select fyname,sum(isnull(fyprice,0)) as total  from mz_cost where ") +
           takings(by, name, startDay, endDay) +
           QStringLiteral("  group by fyname order by fyname");
}

DrillFigure feeFigure() {
    return {QStringLiteral("fee"),
            QStringLiteral("费用名称"),
            {QStringLiteral("fyname")},
            QStringLiteral("total"),
            QStringLiteral("fyprice")};
}

Statement feeLines(const Filter& filter, const QVariantMap& group) {
    // Adds the drilled row's fyname condition, bound as :g1, to the same takings, and keeps the
    // charge list's order.
    return QStringLiteral("select *  from mz_cost where ") +
           takings(filter.by, filter.name, filter.startDay, filter.endDay) +
           sameGroup(group, QStringLiteral("fyname"), QStringLiteral("fyname"),
                     QStringLiteral(":g1")) +
           QStringLiteral(" order by fydepa,code");
}

namespace {

FilterTable<Filter> filterTableOf(By by) {
    // The period fields come first, then one text field, "depa" or "doctor", which writes
    // Filter::name.
    QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
    fields << (by == By::Department
                   ? textField(QStringLiteral("depa"),
                               QStringLiteral("科室名称（前缀）；空为全部科室"), &Filter::name)
                   : textField(QStringLiteral("doctor"),
                               QStringLiteral("医生姓名（前缀）；空为全部医生"), &Filter::name));
    return FilterTable<Filter>(fields);
}

const FilterTable<Filter>& filterTable(By by) {
    // Each table is built on first use and then kept.
    static const FilterTable<Filter> departments = filterTableOf(By::Department);
    static const FilterTable<Filter> doctors = filterTableOf(By::Doctor);
    return by == By::Department ? departments : doctors;
}

}  // namespace

Filter Filter::from(By by, const FilterValues& values) {
    Filter filter = filterTable(by).from(values);
    // by is not a field of the table, so it is set after the values are read.
    filter.by = by;
    return filter;
}

QList<FilterSpec> filterSpecs(By by) {
    return filterTable(by).specs();
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(chargeList(filter.by, filter.name, filter.startDay, filter.endDay));
}

std::unique_ptr<ResultSet> runTotals(Database& db, const Filter& filter) {
    return db.query(feeTotals(filter.by, filter.name, filter.startDay, filter.endDay));
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitfrmmz_depa_query"),
            [] {
                QStringList texts;
                for (By by : {By::Department, By::Doctor}) {
                    // For each screen: the name list, then the charge list and the fee totals,
                    // each built with an empty name and an empty period.
                    texts << nameList(by).sql << chargeList(by, {}, {}, {}).sql
                          << feeTotals(by, {}, {}, {}).sql;
                }
                return texts;
            },
            {},
            [](const QString& start, const QString& end) {
                // The default query is the department charge list with no name, which is every
                // charge over the given days.
                return chargeList(By::Department, {}, start, end);
            }};
}

}  // namespace orbista::feestatistics
