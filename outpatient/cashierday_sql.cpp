#include "outpatient/cashierday_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::cashierday {

Statement cashierList() {
    return {QStringLiteral("select * from data_oper where grade='收费员'"), {}};
}

Statement cashierCharges(const QString& cashier, const QString& day) {
    // The whole day whatever the time of each charge, not only charges stamped at midnight.
    Statement s{QStringLiteral("select * from mz_cost where (jzman=:a1) and ("),
                {{QStringLiteral(":a1"), cashier}}};
    return s +
           singleDay(QStringLiteral("fydate"), day,
                     DayForm::char20().named(QStringLiteral(":a2"), {})) +
           QStringLiteral(") order by fycode,id");
}

Statement dayCharges(const QString& day) {
    return QStringLiteral("select * from mz_cost where ") +
           singleDay(QStringLiteral("fydate"), day,
                     DayForm::char20().named(QStringLiteral(":a2"), {})) +
           QStringLiteral(" order by jzman,fycode,id");
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table(
        {{{QStringLiteral("start"), QStringLiteral("收费日期"), {}, {}, FilterKind::Day},
          [](Filter& f, const QString& v) { f.day = v; }},
         // A payment sheet is one cashier's takings. The screen lists the cashier chosen in its
         // box, exactly, so an empty box lists nothing; the printout run without a cashier
         // (from the command line, for the day's records) prints every cashier's sheet of the
         // day in turn.
         {{QStringLiteral("cashier"), QStringLiteral("收费员姓名；空为当天全部收费员")},
          [](Filter& f, const QString& v) {
              f.cashier = v.isEmpty() ? std::nullopt : std::optional<QString>(v);
          }}});
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(filter.cashier ? cashierCharges(*filter.cashier, filter.day)
                                   : dayCharges(filter.day));
}

QueryUnit queryUnit() {
    return {
        QStringLiteral("Unitmz_query_recman"),
        [] {
            return QStringList{cashierList().sql, cashierCharges({}, {}).sql, dayCharges({}).sql};
        },
        {},
        [](const QString& start, const QString&) { return dayCharges(start); }};
}

}  // namespace orbista::cashierday
