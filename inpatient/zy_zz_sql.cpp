/*
 * Computes an inpatient cashier's closing for a period as one row: deposits taken (yjk), deposits
 * handed back at settlement (zb), and the balance sy = yjk - zb + collected. The server procedure
 * zy_zz (kTsql) computes these figures, and so does embedded, which runs kDeposits then
 * kSettlements with shared parameters and does the arithmetic in C++. closing() calls the
 * procedure by name, and queryUnit() registers it with its embedded twin.
 */
#include "zy_zz_sql.h"

#include "database.h"
#include "dayrange.h"
#include "storedprocedures.h"

namespace orbista::cashierclosing {

namespace {

// Only positive amounts count, and n counts them. Dates compare as 19-character style-120 text, so
// :s and :e must have exactly that form to order correctly.
const QString kDeposits = QStringLiteral(
    "select isnull(sum(price),0) as yjk, count(*) as n from zy_yjk "
    "where recman like :recman escape '\\' and price > 0 "
    "and convert(char(19),indate,120)>=:s and convert(char(19),indate,120)<=:e");

// Per patient settled by the cashier in the period: the bill and the deposits paid for it
// (looked up by inpatient number, so only the settled patients' deposits are read).
const QString kSettlements = QStringLiteral(
    "select isnull(sum(case when b.deposits > b.bill "
    "then b.deposits - b.bill else 0 end),0) as zb, "
    "isnull(sum(case when b.bill > b.deposits "
    "then b.bill - b.deposits else 0 end),0) as collected, count(*) as n "
    "from (select c.code, sum(isnull(c.fyprice,0)*isnull(c.fynum,0)) as bill, "
    "isnull((select sum(y.price) from zy_yjk y where y.code = c.code and y.price > 0),0) "
    "as deposits from zy_cost c "
    "where c.fystatus='已结' and c.jzman like :recman escape '\\' "
    "and convert(char(19),c.jzdate,120)>=:s and convert(char(19),c.jzdate,120)<=:e "
    "group by c.code) b");

// Mirrors embedded in one procedure. Example: the cashier took 1000 in deposits, and one patient
// with a bill of 800 and deposits of 1000 gives zb 200 and collected 0, so sy = 1000 - 200 + 0 =
// 800.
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

// Reads startdate, enddate and recman from the call by name, without the '@'.
std::unique_ptr<ResultSet> embedded(Database& db, ProcedureCall& call) {
    const Params params{{QStringLiteral(":recman"), call.value(u"recman").toString()},
                        {QStringLiteral(":s"), call.value(u"startdate").toString()},
                        {QStringLiteral(":e"), call.value(u"enddate").toString()}};
    // Each query returns exactly one aggregate row, zeroed by isnull when nothing matches.
    const auto deposits = db.query(kDeposits, params);
    const auto settled = db.query(kSettlements, params);
    QList<QVariantList> rows;
    // When neither query found anything, an empty set with the three column names comes back, as
    // the procedure's WHERE on @deposits + @settled gives.
    if (deposits->integer(u"n") + settled->integer(u"n") > 0) {
        const Money yjk = deposits->money(u"yjk");
        const Money zb = settled->money(u"zb");
        const Money sy = yjk - zb + settled->money(u"collected");
        rows << QVariantList{yjk.toString(4), zb.toString(4), sy.toString(4)};
    }
    return ResultSet::fromRows({QStringLiteral("yjk"), QStringLiteral("zb"), QStringLiteral("sy")},
                               rows);
}

}  // namespace

// cashierPattern is a LIKE pattern with backslash as escape, so '%' matches every cashier. The
// days go in as varchar(19), the form the procedure compares.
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

QueryUnit queryUnit() {
    return {QStringLiteral("zy_zz"),
            [] {
                return QStringList{cashiers().sql, kDeposits, kSettlements};
            },
            {{QStringLiteral("zy_zz"), kTsql, embedded}},
            [](const QString& start, const QString& end) {
                // Widens the days to whole days, ' 00:00:00' and ' 23:59:59', giving 19-character
                // bounds, with '%' for every cashier.
                return Statement{kDeposits,
                                 {{QStringLiteral(":recman"), QStringLiteral("%")},
                                  {QStringLiteral(":s"), start + QStringLiteral(" 00:00:00")},
                                  {QStringLiteral(":e"), end + QStringLiteral(" 23:59:59")}}};
            }};
}

}  // namespace orbista::cashierclosing
