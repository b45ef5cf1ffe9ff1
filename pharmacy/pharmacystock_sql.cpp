#include "pharmacy/pharmacystock_sql.h"

#include "db/database.h"

namespace orbista::pharmacystock {

Statement categoryList() {
    return {QStringLiteral("select code,name from data_ypbigtype union select code,name from "
                           "data_ypbigtype_z  order by code "),
            {}};
}

// Typed prefixes are bound with their wildcards escaped; an empty one matches every value.
Statement stock(const Filter& f) {
    Statement s{
        QStringLiteral("select a.code,a.pym,a.name,a.gg,a.bigtype,a.type,b.total_num,b.alarm_num \n"
                       "from data_yp_x a,yf_kucun_total b \nwhere a.code=b.ypcode \n"
                       "  and b.depa='01'"),
        {}};
    if (f.byPym) {
        s.sql +=
            QStringLiteral("\n  and (a.pym like :a1 escape '\\' or a.code like :a2 escape '\\')");
        s.params.append({QStringLiteral(":a1"), likePrefix(f.pym)});
        s.params.append({QStringLiteral(":a2"), likePrefix(f.pym)});
    }
    if (f.byCategory) {
        s.sql += QStringLiteral("\n  and a.bigtype like :a3 escape '\\'");
        s.params.append({QStringLiteral(":a3"), likePrefix(f.category)});
    }
    s.sql += QStringLiteral("\n  order by a.bigtype,a.type");
    return s;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_c_kucuntotal"),
            [] {
                return QStringList{categoryList().sql, stock({true, {}, true, {}}).sql};
            },
            {},
            // The whole stock: the list has no period.
            [](const QString&, const QString&) { return stock({}); }};
}

namespace {

const QString kPym = QStringLiteral("pym");
const QString kCategory = QStringLiteral("bigtype");

const FilterTable<Filter>& filterTable() {
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0], [](Filter&, const QString&) {}},
             {period[1], [](Filter&, const QString&) {}},
             textField(kPym, QStringLiteral("拼音码或药品编码前缀"), &Filter::pym),
             textField(kCategory, QStringLiteral("药品大类前缀"), &Filter::category)});
    }();
    return table;
}

}  // namespace

Filter Filter::from(const FilterValues& values) {
    Filter f = filterTable().from(values);
    // Unlike the screen's boxes, a value given empty is still a condition: an empty category
    // prefix leaves out the drugs that have no category.
    f.byPym = values.contains(kPym);
    f.byCategory = values.contains(kCategory);
    return f;
}

QList<FilterSpec> filterSpecs() {
    return filterTable().specs();
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(stock(filter));
}

}  // namespace orbista::pharmacystock
