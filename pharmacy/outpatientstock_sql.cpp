/*
 * Builds the SQL of the outpatient stock query: the category list, the stock list with optional
 * pinyin and category conditions, and the list of drugs below their alarm level. A filter table
 * turns the printout's text values into a Filter, and run() picks the shortage or the stock
 * statement by belowAlarm and executes it.
 */
#include "pharmacy/outpatientstock_sql.h"

#include "db/database.h"

namespace orbista::outpatientstock {

Statement categoryList() {
    // union drops (code, name) pairs repeated between the two tables, and the order by sorts the
    // combined rows.
    return {QStringLiteral("select code,name from data_ypbigtype  union select code,name from "
                           "data_ypbigtype_z  order by code"),
            {}};
}

// The typed pinyin is bound with its wildcards escaped; the category is compared exactly.
Statement stock(const Filter& f) {
    // Drugs join their stock rows by code; rows whose total_num is null are left out. The stock
    // list has no order by, unlike the shortage list.
    Statement s{QStringLiteral("select a.code,a.name,a.bigtype,a.gg,b.total_num,b.alarm_num from "
                               "data_yp_x a,yf_kucun_total b \n where a.code=b.ypcode\n"
                               " and b.total_num is not null and b.depa=:depa"),
                {{QStringLiteral(":depa"), f.pharmacy}}};
    // Example: byPym with pym "ab" adds a prefix match on a.pym; each condition has its own
    // parameter name, so either one can be added alone.
    if (f.byPym) {
        s.sql += QStringLiteral("\n and a.pym like :a1 escape '\\'");
        s.params.append({QStringLiteral(":a1"), likePrefix(f.pym)});
    }
    if (f.byCategory) {
        s.sql += QStringLiteral("\n and a.bigtype =:a2");
        s.params.append({QStringLiteral(":a2"), f.category});
    }
    return s;
}

// The pack size (gg) comes along too: the grid and the printed list both show it.
Statement shortage(const QString& pharmacy) {
    // A null total_num or alarm_num makes the comparison fail, so such rows never count as short.
    return {
        QStringLiteral("select a.code,a.name,a.bigtype,a.gg,b.total_num,b.alarm_num from data_yp_x "
                       "a,yf_kucun_total b where a.code=b.ypcode and b.total_num<b.alarm_num "
                       "and b.depa=:depa order by a.code"),
        {{QStringLiteral(":depa"), pharmacy}}};
}

// The sample texts cover the category list, a stock query with both conditions on, and the
// shortage list.
QueryUnit queryUnit() {
    return {QStringLiteral("Unit_c_kucuntotal"),
            [] {
                return QStringList{
                    categoryList().sql,
                    stock({QStringLiteral("01"), true, {}, true, QStringLiteral("抗生素")}).sql,
                    shortage(QStringLiteral("01")).sql};
            },
            {},
            // The whole stock of the outpatient pharmacy: the list has no period.
            [](const QString&, const QString&) { return stock({QStringLiteral("01")}); }};
}

namespace {

// A typed condition counts when it is not empty.
FilterField<Filter> conditionField(const QString& name, const QString& meaning, bool Filter::*on,
                                   QString Filter::*typed) {
    // The typed text and its on flag are set together: an empty value turns the condition off.
    return {{name, meaning}, [on, typed](Filter& f, const QString& v) {
                f.*typed = v;
                f.*on = !v.isEmpty();
            }};
}

const FilterTable<Filter>& filterTable() {
    // The table is built once, on first use. The two period fields are accepted but write nothing,
    // since the stock list has no period.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0], [](Filter&, const QString&) {}},
             {period[1], [](Filter&, const QString&) {}},
             conditionField(QStringLiteral("pym"), QStringLiteral("拼音码前缀"), &Filter::byPym,
                            &Filter::pym),
             conditionField(QStringLiteral("bigtype"), QStringLiteral("药品大类"),
                            &Filter::byCategory, &Filter::category),
             choiceField<Filter, bool>(
                 QStringLiteral("shortage"), QStringLiteral("1 库存量不足药品, 0 全部"),
                 QStringLiteral("0"), {{QStringLiteral("0"), false}, {QStringLiteral("1"), true}},
                 &Filter::belowAlarm)});
    }();
    return table;
}

}  // namespace

Filter Filter::from(const FilterValues& values) {
    Filter f = filterTable().from(values);
    f.pharmacy = QStringLiteral("01");  // the printout lists the outpatient pharmacy
    return f;
}

QList<FilterSpec> filterSpecs() {
    return filterTable().specs();
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    // With belowAlarm set, only the pharmacy is used; pym and category are ignored.
    return db.query(filter.belowAlarm ? shortage(filter.pharmacy) : stock(filter));
}

}  // namespace orbista::outpatientstock
