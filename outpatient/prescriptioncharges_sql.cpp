/*
 * Turns a prescription charge Filter into its statement over mz_cost, sums the amounts of a
 * result, and describes the values a printout can give. run() and queryUnit() both build from
 * charges(), so they share one statement shape.
 */
#include "outpatient/prescriptioncharges_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "db/resultset.h"

namespace orbista::prescriptioncharges {

Statement charges(const Filter& f) {
    // Only one of two fixed literals is written into the text. The period comes through dayRange
    // and the department is bound as :a3.
    const QString flag = f.kind == Kind::Prescription ? QStringLiteral("1") : QStringLiteral("0");
    return QStringLiteral("select * from mz_cost where type_flag='%1' and ").arg(flag) +
           dayRange(QStringLiteral("fydate"), f.startDay, f.endDay) +
           Statement{QStringLiteral(" and depa=:a3 order by code"),
                     {{QStringLiteral(":a3"), f.loginDepartmentCode}}};
}

// Example: amounts 12.50, null and 3.00 give 15.50. Zero rows, or rows that are all null, leave
// the total nullopt.
std::optional<Money> totalOf(ResultSet& rows) {
    std::optional<Money> total;
    const int price = rows.columnIndex(u"fyprice");
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (!rows.isNull(row, price)) {
            total = total.value_or(Money()) + rows.money(row, price);
        }
    }
    return total;
}

QueryUnit queryUnit() {
    return {QStringLiteral("cffcfbb"),
            [] {
                // Each empty filter gives the statement text for one kind.
                return QStringList{charges({Kind::Prescription, {}, {}, {}}).sql,
                                   charges({Kind::Other, {}, {}, {}}).sql};
            },
            {},
            [](const QString& start, const QString& end) {
                return charges({Kind::Prescription, start, end, QStringLiteral("01")});
            }};
}

const FilterTable<Filter>& Filter::table() {
    // The table is built once, on first use. "type" maps "1" and "0" to the two kinds, and "1" is
    // the default.
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << choiceField<Filter, Kind>(
            QStringLiteral("type"), QStringLiteral("1 处方数据, 0 非处方数据"), QStringLiteral("1"),
            {{QStringLiteral("1"), Kind::Prescription}, {QStringLiteral("0"), Kind::Other}},
            &Filter::kind);
        return FilterTable<Filter>(fields);
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(charges(filter));
}

}  // namespace orbista::prescriptioncharges
