/*
 * Holds zy_zz's text, the call to it and the filter that feeds it. closing passes the two moments
 * and a LIKE pattern as varchar parameters. run builds that pattern from Filter, and Filter::from
 * widens day values to midnight and the last second. queryUnit gathers the statements, the shared
 * procedure and a sample statement over whole days.
 */
#include "inpatient/cashierclosing_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "db/storedprocedures.h"

namespace orbista::cashierclosing {

namespace {

// The deposit half of zy_zz as a plain statement with named parameters; queryUnit lists it and
// also uses it as its sample.
const QString kDeposits = QStringLiteral(
    "select isnull(sum(price),0) as yjk, count(*) as n from zy_yjk "
    "where recman like :recman escape '\\' and price > 0 "
    "and convert(char(19),indate,120)>=:s and convert(char(19),indate,120)<=:e");

// Moments are matched as text: style 120 gives "yyyy-mm-dd hh:mi:ss", and at char(19) that orders
// the same as time. zb and the collected amount come per patient code of lines this cashier
// settled in the period, weighed against all of that patient's positive deposits. Example: yjk
// 3000; A billed 800 on 1000 deposited; B billed 1500 on 1000. Then zb = 200, collected = 500, sy
// = 3000 − 200 + 500 = 3300. The last select yields no row when nothing was taken or settled.
const QString kTsql = QStringLiteral(R"(CREATE PROCEDURE zy_zz
    @startdate varchar(19),
    @enddate varchar(19),
    @recman varchar(20)
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @yjk money, @deposits int, @zb money, @collected money, @settled int;
    SELECT @yjk = isnull(sum(price),0), @deposits = count(*) FROM zy_yjk
    WHERE recman LIKE @recman ESCAPE '\' AND price > 0
      AND convert(char(19),indate,120)>=@startdate AND convert(char(19),indate,120)<=@enddate;
    SELECT @zb = isnull(sum(CASE WHEN b.deposits > b.bill
                                 THEN b.deposits - b.bill ELSE 0 END),0),
           @collected = isnull(sum(CASE WHEN b.bill > b.deposits
                                        THEN b.bill - b.deposits ELSE 0 END),0),
           @settled = count(*)
    FROM (SELECT c.code, sum(isnull(c.fyprice,0)*isnull(c.fynum,0)) AS bill,
                 isnull((SELECT sum(y.price) FROM zy_yjk y
                         WHERE y.code = c.code AND y.price > 0),0) AS deposits
          FROM zy_cost c
          WHERE c.fystatus='已结' AND c.jzman LIKE @recman ESCAPE '\'
            AND convert(char(19),c.jzdate,120)>=@startdate
            AND convert(char(19),c.jzdate,120)<=@enddate
          GROUP BY c.code) b;
    SELECT @yjk AS yjk, @zb AS zb, @yjk - @zb + @collected AS sy
    WHERE @deposits + @settled > 0;
    RETURN 0;
END)");

}  // namespace

std::unique_ptr<ResultSet> closing(Database& db, const QString& start, const QString& end,
                                   const QString& cashierPattern) {
    ProcedureCall call(QStringLiteral("zy_zz"));
    call.in(QStringLiteral("@startdate"), start, QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@enddate"), end, QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@recman"), cashierPattern, QStringLiteral("varchar(20)"));
    return db.call(call);
}

Statement cashiers() {
    return {QStringLiteral("select * from data_oper where grade='住院管理' or grade='系统管理员'"),
            {}};
}

const FilterTable<Filter>& Filter::table() {
    // Built on first use and then shared. period[0] and period[1] are the start and end days.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0],
              [](Filter& f, const QString& v) { f.start = v + QStringLiteral(" 00:00:00"); }},
             {period[1],
              [](Filter& f, const QString& v) { f.end = v + QStringLiteral(" 23:59:59"); }},
             textField(QStringLiteral("recman"), QStringLiteral("收费员姓名；空为全部收费员"),
                       &Filter::cashier)});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    // The chosen name matched literally, then any ending; none chosen: every cashier.
    return closing(db, filter.start, filter.end, likePrefix(filter.cashier));
}

QueryUnit queryUnit() {
    return {QStringLiteral("zy_zz"),
            [] {
                return QStringList{cashiers().sql, kDeposits};
            },
            {sharedProcedure(QStringLiteral("zy_zz"), kTsql)},
            [](const QString& start, const QString& end) {
                // The sample covers every cashier ("%") over whole days.
                return Statement{kDeposits,
                                 {{QStringLiteral(":recman"), QStringLiteral("%")},
                                  {QStringLiteral(":s"), start + QStringLiteral(" 00:00:00")},
                                  {QStringLiteral(":e"), end + QStringLiteral(" 23:59:59")}}};
            }};
}

}  // namespace orbista::cashierclosing
