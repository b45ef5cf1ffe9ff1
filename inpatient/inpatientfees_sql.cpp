/*
 * Builds the statements behind the inpatient fee query and runs them. The number filter becomes a
 * prefix LIKE pattern with a backslash escape, and the fee lines, both fee sums and the deposits
 * all share it. The period becomes a bracketed day range on :a3 and :a4. figures() runs the two
 * sums and adds up the deposit rows, and run() adds each line's fytotal product.
 */
#include "inpatient/inpatientfees_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::inpatientfees {

namespace {

// likePrefix turns the typed number into a prefix pattern matched with escape '\\', so each
// statement selects the codes that begin with it.
Param numberPattern(const QString& name, const Filter& f) {
    return {name, likePrefix(f.number)};
}

Statement days(const Filter& f, const QString& column) {
    return dayRange(
        column, f.startDay, f.endDay,
        DayForm::char20().inParentheses().named(QStringLiteral(":a3"), QStringLiteral(":a4")));
}

}  // namespace

Statement numbersInHospital() {
    // A :a1 of "%" matches every department, so only in_out "在院" limits the list.
    return {QStringLiteral("select * from zy_in\nwhere (indepa like :a1) and in_out=:a2\n"
                           "order by code"),
            {{QStringLiteral(":a1"), QStringLiteral("%")},
             {QStringLiteral(":a2"), QStringLiteral("在院")}}};
}

Statement feeLines(const Filter& f) {
    return Statement{QStringLiteral("select a.*,b.name from zy_cost a,zy_in b\n"
                                    "where (a.code like :a1 escape '\\') and a.code=b.code \n"
                                    "  and "),
                     {numberPattern(QStringLiteral(":a1"), f)}} +
           days(f, QStringLiteral("a.fydate")) +
           QStringLiteral("\norder by a.code,a.fydepa,a.fydate");
}

// Rounded to one decimal, while sumUsed rounds to two; isnull makes a missing price or quantity 0,
// so such a line adds nothing.
Statement sumInPeriod(const Filter& f) {
    return Statement{QStringLiteral("select round(sum(isnull(fyprice,0)*isnull(fynum,0)),1) "
                                    "from zy_cost\nwhere (code like :a1 escape '\\')\n  and "),
                     {numberPattern(QStringLiteral(":a1"), f)}} +
           days(f, QStringLiteral("fydate"));
}

// Has no day condition, so the figure covers every fee of the matched numbers.
Statement sumUsed(const Filter& f) {
    return {QStringLiteral("select round(sum(isnull(fyprice,0)*isnull(fynum,0)),2)\n"
                           " from zy_cost where code like :a1 escape '\\'"),
            {numberPattern(QStringLiteral(":a1"), f)}};
}

Statement deposits(const Filter& f) {
    return {QStringLiteral("select * from zy_yjk\nwhere  (code like :a2 escape '\\')"),
            {numberPattern(QStringLiteral(":a2"), f)}};
}

Figures figures(Database& db, const Filter& f) {
    Figures out;
    // Each sum query returns a single value, read at row 0, column 0.
    out.inPeriod = db.query(sumInPeriod(f))->money(0, 0);
    out.used = db.query(sumUsed(f))->money(0, 0);
    const auto paid = db.query(deposits(f));
    const int n = paid->recordCount();
    // Deposits are totalled here from the price column of each returned row rather than in SQL.
    const int price = paid->columnIndex(u"price");
    for (int row = 0; row < n; ++row) {
        out.deposits += paid->money(row, price);
    }
    return out;
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << textField(QStringLiteral("code"), QStringLiteral("住院号的开头；空为全部病人"),
                            &Filter::number);
        return FilterTable<Filter>(fields);
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    auto lines = db.query(feeLines(filter));
    lines->addMoneyProduct(QStringLiteral("fytotal"), u"fynum", u"fyprice");
    return lines;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_fyinamn"),
            [] {
                // A default filter builds each statement for its text alone.
                const Filter f;
                return QStringList{numbersInHospital().sql, feeLines(f).sql, sumInPeriod(f).sql,
                                   sumUsed(f).sql, deposits(f).sql};
            },
            {},
            [](const QString& start, const QString& end) {
                // The number is left empty, so the period query covers every patient.
                return feeLines({QString(), start, end});
            }};
}

}  // namespace orbista::inpatientfees
