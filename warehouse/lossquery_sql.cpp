/*
 * Builds and runs the drug loss statements. losses adds the four drug conditions through the
 * shared warehouse lines, then the inclusive date range and the fixed order. Filter::from reads a
 * printout's named values through one static table of period and drug fields, and run executes the
 * statement.
 */
#include "warehouse/lossquery_sql.h"

#include "db/database.h"

namespace orbista::lossquery {

Statement categoryList() {
    return {QStringLiteral("select distinct ypbigtype from yp_bs "), {}};
}

Statement losses(const Filter& f) {
    Statement s{QStringLiteral("select * from yp_bs where ypstyle like '%'"), {}};
    // Each line starts on a new line of the statement, so the leading blank on the pinyin line
    // changes nothing.
    warehouse::appendConditions(s, f,
                                {QStringLiteral(" and  yppym like :a1 escape '\\' "),
                                 QStringLiteral("and ypname like :a2 escape '\\' "),
                                 QStringLiteral("and ypbigtype like :a3 escape '\\' "),
                                 QStringLiteral("and ypcode like :a4 escape '\\' ")});
    if (f.byDate) {
        s.sql += QStringLiteral("\nand bsdate>=:a5 and bsdate<=:a6 ");
        s.params.append({QStringLiteral(":a5"), f.startDay});
        s.params.append({QStringLiteral(":a6"), f.endDay});
    }
    s.sql += QStringLiteral("\norder by bsdate,ypbigtype,ypcode,yppym");
    return s;
}

QueryUnit queryUnit() {
    const auto period = [](const QString& start, const QString& end) {
        Filter f;
        f.byPym = false;
        f.byDate = true;
        f.startDay = start;
        f.endDay = end;
        return losses(f);
    };
    return {QStringLiteral("Unit_cx_bs"),
            [] {
                Filter every;
                // byPym starts true, so with these four on, every condition line appears in the
                // listed text.
                every.byName = every.byCategory = every.byCode = every.byDate = true;
                return QStringList{categoryList().sql, losses(every).sql};
            },
            {},
            period};
}

namespace {

const FilterTable<Filter>& filterTable() {
    // Built once, on first use; the period fields fill startDay and endDay, and the goods fields
    // turn a condition on exactly when its value is not empty.
    static const FilterTable<Filter> table(periodFields(&Filter::startDay, &Filter::endDay) +
                                           warehouse::goodsConditionFields<Filter>());
    return table;
}

}  // namespace

Filter Filter::from(const FilterValues& values) {
    Filter f = filterTable().from(values);
    f.byDate = true;  // a printout always covers its period
    return f;
}

QList<FilterSpec> filterSpecs() {
    return filterTable().specs();
}

// Each call runs the statement again.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(losses(filter));
}

}  // namespace orbista::lossquery
