/*
 * Builds the statements and the procedure call behind the stock-take screen and printout, and the
 * filter table the printout reads. countedLines gives the grid's rows, sheet calls pr_yfpc_rep for
 * the sheet, and run feeds that call from a Filter. queryUnit exposes the statement texts, the
 * procedure, and a statement for a given start day.
 */
#include "pharmacy/stocktake_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "pharmacy/pharmacyprocedures_sql.h"

namespace orbista::stocktake {

QString pharmacyCode(const QString& text) {
    // Only these two exact texts have codes; anything else, including a blank, gives an empty
    // code.
    if (text == u"门诊西药房") {
        return QStringLiteral("01");
    }
    if (text == u"门诊中药房") {
        return QStringLiteral("02");
    }
    return {};
}

Statement categoryList() {
    return {QStringLiteral("select code,name from data_ypbigtype \norder by code "), {}};
}

Statement countedLines(const QString& pharmacy, const QString& category, const QString& day) {
    // The text ends in "and ", so the pcdate condition that singleDay builds completes the where
    // clause.
    return Statement{
               QStringLiteral("select * from yf_pc \nwhere depa=:a1\n and ypbigtype=:a2\n  and "),
               {{QStringLiteral(":a1"), pharmacy}, {QStringLiteral(":a2"), category}}} +
           singleDay(QStringLiteral("pcdate"), day,
                     DayForm::char20().named(QStringLiteral(":pcdate"), QStringLiteral(":pcdate")));
}

std::unique_ptr<ResultSet> sheet(Database& db, const QString& pharmacy, const QString& category,
                                 const QString& day) {
    ProcedureCall call(QStringLiteral("pr_yfpc_rep"));
    // The parameter widths fit a two-character code and a ten-character yyyy-mm-dd day.
    call.in(QStringLiteral("@depa"), pharmacy, QStringLiteral("varchar(2)"))
        .in(QStringLiteral("@bigtype"), category, QStringLiteral("varchar(20)"))
        .in(QStringLiteral("@pcdate"), day, QStringLiteral("varchar(10)"));
    return db.call(call);
}

QueryUnit queryUnit() {
    const StoredProcedure procedure =
        procedureNamed(pharmacyprocedures::procedures(), QStringLiteral("pr_yfpc_rep"));
    return {QStringLiteral("pc_chaxun"),
            [] {
                // The bind values are samples; only the SQL texts are kept.
                return QStringList{categoryList().sql,
                                   countedLines(QStringLiteral("01"), QStringLiteral("抗生素"),
                                                QStringLiteral("2026-03-01"))
                                       .sql};
            },
            {procedure},
            [](const QString& start, const QString&) {
                return countedLines(QStringLiteral("01"), QStringLiteral("抗生素"), start);
            }};
}

const FilterTable<Filter>& Filter::table() {
    // The table is built once on first use and shared by Filter::from and filterSpecs.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0], [](Filter& f, const QString& v) { f.day = v; }},
             {period[1], [](Filter&, const QString&) {}},
             {FilterSpec::choice(
                  QStringLiteral("depa"), QStringLiteral("药房代码：01 门诊西药房, 02 门诊中药房"),
                  QStringLiteral("01"), {QStringLiteral("01"), QStringLiteral("02")}),
              [](Filter& f, const QString& v) { f.pharmacy = v; }},
             {{QStringLiteral("bigtype"), QStringLiteral("药品大类"), QStringLiteral("抗生素")},
              [](Filter& f, const QString& v) { f.category = v; }}});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return sheet(db, filter.pharmacy, filter.category, filter.day);
}

}  // namespace orbista::stocktake
