/*
 * Builds the SQL for the loss query: two list statements for the combos and the filtered loss
 * search, which run() executes for both the window and the printout. Filter::table maps the
 * printout's named values onto a Filter, built once on first use.
 */
#include "pharmacy/pharmacyloss_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::pharmacyloss {

Statement categoryList() {
    // Union drops rows repeated across the two catalogues, so a code and name present in both
    // shows once.
    return {QStringLiteral("select code,name from data_ypbigtype union select code,name from "
                           "data_ypbigtype_z order by code"),
            {}};
}

Statement originList() {
    return {QStringLiteral(
                "select code,name from data_add_x union select code,name from data_add_z order "
                "by code"),
            {}};
}

// The typed prefixes are bound with their wildcards escaped, so a "%" or "_" in a name
// matches only itself.
Statement losses(const Filter& f) {
    Statement s{QStringLiteral("select * from yf_bs \nwhere depa='01'\n"
                               "  and ypbigtype like :bigtype escape '\\'\n"
                               "  and address like :s_addr escape '\\'"),
                {{QStringLiteral(":bigtype"), likePrefix(f.category)},
                 {QStringLiteral(":s_addr"), likePrefix(f.origin)}}};
    // singleDay builds the day condition, and its text and parameters are appended, so its bound
    // names join those of the two prefixes.
    if (f.byDay) {
        const Statement day = singleDay(
            QStringLiteral("bsdate"), f.day,
            DayForm::char20().named(QStringLiteral(":bsdate"), QStringLiteral(":bsdate")));
        s.sql += QStringLiteral("\n  and ") + day.sql;
        s.params += day.params;
    }
    // Appended after the optional day clause so the where clause stays whole.
    s.sql += QStringLiteral("\norder by bsdate,ypbigtype,address,ypcode");
    return s;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unit_yfyp_bsquery"),
            [] {
                // The statement texts the unit lists; the search is built with the day checked so
                // that its text includes the day clause.
                return QStringList{categoryList().sql, originList().sql,
                                   losses({{}, {}, true, QStringLiteral("2026-03-01")}).sql};
            },
            {},
            // Every record of the pharmacy: the window opens with no condition checked.
            [](const QString&, const QString&) { return losses({}); }};
}

const FilterTable<Filter>& Filter::table() {
    // Built on the first call and kept for the rest of the program's run.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0],
              [](Filter& f, const QString& v) {
                  // An empty start means no day condition, so every day is included.
                  f.byDay = !v.isEmpty();
                  f.day = v;
              }},
             {period[1], [](Filter&, const QString&) {}},
             textField(QStringLiteral("bigtype"), QStringLiteral("药品大类前缀"),
                       &Filter::category),
             textField(QStringLiteral("addr"), QStringLiteral("产地前缀"), &Filter::origin)});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(losses(filter));
}

}  // namespace orbista::pharmacyloss
