/*
 * Builds the statements of the price-adjustment stock-take over yp_tj_pd: the category list, the
 * lines of one day under the drug conditions, and the query unit that lists them. It also holds
 * Filter's value table, which the printout uses to turn named values into a Filter.
 */
#include "warehouse/priceadjustment_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::priceadjustment {

namespace {

// Every goods style: the stock-take lists all of them.
const Param kEveryStyle{QStringLiteral(":ypstyle"), QStringLiteral("%")};

}  // namespace

// Neither the store nor the day narrows this list, so the combo can offer categories that have no
// lines on the chosen day.
Statement categoryList() {
    return {
        QStringLiteral("select distinct ypbigtype\nfrom yp_tj_pd\nwhere yp_style like :ypstyle"),
        {kEveryStyle}};
}

// The fixed conditions come first (store "08", the day and every style). The checked drug
// conditions follow as :a1 to :a4 in pinyin, name, category, code order, then the sort.
Statement adjustmentLines(const Filter& f) {
    Statement s = QStringLiteral("select * from yp_tj_pd \nwhere depa='08' and ") +
                  singleDay(QStringLiteral("pd_date"), f.day,
                            DayForm::char20().named(QStringLiteral(":pd_day"), {})) +
                  QStringLiteral(" and yp_style like :ypstyle ");
    s.params.append(kEveryStyle);
    warehouse::appendConditions(s, f,
                                {QStringLiteral("and pym like :a1 escape '\\' "),
                                 QStringLiteral("and pinming like :a2 escape '\\' "),
                                 QStringLiteral("and ypbigtype like :a3 escape '\\' "),
                                 QStringLiteral("and ypcode like :a4 escape '\\' ")});
    // The lines are sorted by category, then code, then pinyin code, which is the order they print
    // in.
    s.sql += QStringLiteral("\norder by ypbigtype,ypcode,pym");
    return s;
}

// The statement texts are made with name, category and code switched on, so their condition lines
// appear in the text.
QueryUnit queryUnit() {
    return {QStringLiteral("unit_tjpd"),
            [] {
                Filter every;
                every.byName = every.byCategory = every.byCode = true;
                return QStringList{categoryList().sql, adjustmentLines(every).sql};
            },
            {},
            // One adjustment day: the first of the period.
            [](const QString& start, const QString&) {
                // Only the period's first day is used and the end is ignored. The pinyin condition
                // is explicitly off.
                Filter f;
                f.day = start;
                f.byPym = false;
                return adjustmentLines(f);
            }};
}

const FilterTable<Filter>& Filter::table() {
    // Built once, on first use, and shared by from() and filterSpecs().
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            QList<FilterField<Filter>>{{period[0], [](Filter& f, const QString& v) { f.day = v; }},
                                       {period[1], [](Filter&, const QString&) {}}} +
            warehouse::goodsConditionFields<Filter>());
    }();
    return table;
}

// The one statement both the screen and the printout run.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(adjustmentLines(filter));
}

}  // namespace orbista::priceadjustment
