/*
 * Builds the SQL for the discharged patients query and reads one patient's balance from the stored
 * procedure zy_out_feiyon. dischargedPatients joins zy_in and zy_out on code and keeps only rows
 * marked '出院'. It filters by number prefix and department prefix, and adds a discharge-day range
 * only when the Filter carries days. numbersDischarged and departmentsByCode supply the lists for
 * the pickers. queryUnit bundles the statement texts with the procedure source kTsql, which is
 * registered through sharedProcedure, and with a builder for a dated list.
 */
#include "inpatient/discharges_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "db/storedprocedures.h"

namespace orbista::discharges {

namespace {

// The procedure sums the deposits in zy_yjk and the fee lines in zy_cost for one code, counting
// nulls as zero, and returns their difference. Example: deposits of 1000 and fee lines of 2×30 and
// 1×50 give @fei 110 and @sy 890.
const QString kTsql = QStringLiteral(R"(CREATE PROCEDURE zy_out_feiyon
    @code varchar(20),
    @yjk money OUTPUT,
    @fei money OUTPUT,
    @sy money OUTPUT,
    @bz smallint = 1
AS
BEGIN
    SET NOCOUNT ON;
    SELECT @yjk = isnull(sum(price),0) FROM zy_yjk WHERE code = @code;
    SELECT @fei = isnull(sum(isnull(fyprice,0)*isnull(fynum,0)),0) FROM zy_cost WHERE code = @code;
    SET @sy = @yjk - @fei;
    RETURN 0;
END)");

}  // namespace

// The two LIKE conditions are always present, with both parameters built by likePrefix; the date
// conditions are appended only when f.days is set.
Statement dischargedPatients(const Filter& f) {
    Statement s{QStringLiteral("select  zy_in.code,zy_in.indate,zy_in.name,zy_in.sex,zy_in.age,"
                               "zy_in.marry, \n"
                               "        zy_in.zhiye,zy_in.nation,zy_in.indepa,zy_in.lxr,"
                               "zy_in.tel, \n"
                               "        zy_in.cwh,zy_out.outdate,zy_out.outdepa,zy_out.outthing,"
                               "zy_in.zhendan  \n"
                               "from    zy_in,zy_out \n"
                               "where   zy_in.code=zy_out.code \n"
                               "  and   zy_in.in_out='出院'\n"
                               "  and   zy_in.code like :a1 escape '\\' \n"
                               "  and   zy_out.outdepa like :a2 escape '\\' \n"),
                {{QStringLiteral(":a1"), likePrefix(f.number)},
                 {QStringLiteral(":a2"), likePrefix(f.department)}}};
    if (f.days) {
        // Both bounds are compared against outdate converted to day text in the char20 form, and
        // the range includes both ends (>= and <=).
        const QString day = convertedDay(QStringLiteral("zy_out.outdate"), DayForm::char20());
        s += Statement{
            QStringLiteral("  and   ") + day + QStringLiteral(">=:a5 \n  and   ") + day +
                QStringLiteral("<=:a6 \n"),
            {{QStringLiteral(":a5"), f.days->first}, {QStringLiteral(":a6"), f.days->second}}};
    }
    // Rows are ordered by discharging department, then number, then admission time, so each
    // department's patients are listed together.
    return s + QStringLiteral("order by zy_out.outdepa,zy_in.code,zy_in.indate");
}

Statement numbersDischarged(const QString& startDay, const QString& endDay) {
    // This list uses the char120 day form rather than the char20 form used by the main list. The
    // replace only breaks the SQL text at each " and "; the conditions stay the same.
    Statement days = dayRange(QStringLiteral("outdate"), startDay, endDay, DayForm::char120());
    days.sql.replace(QStringLiteral(" and "), QStringLiteral("\n and "));
    return QStringLiteral("select distinct code from zy_out where ") + days;
}

Statement departmentsByCode() {
    return {QStringLiteral("select code,name from data_depa order by code"), {}};
}

// @code is the only real input. The three money parameters go in as 0 and are read back after the
// call, and @bz is passed as 1.
Balance balanceOf(Database& db, const QString& number) {
    ProcedureCall call(QStringLiteral("zy_out_feiyon"));
    call.in(QStringLiteral("@code"), number, QStringLiteral("varchar(20)"))
        .inOut(QStringLiteral("@yjk"), 0, QStringLiteral("money"))
        .inOut(QStringLiteral("@fei"), 0, QStringLiteral("money"))
        .inOut(QStringLiteral("@sy"), 0, QStringLiteral("money"))
        .in(QStringLiteral("@bz"), 1, QStringLiteral("smallint"));
    db.call(call);
    const auto money = [&](const char16_t* name) {
        // A value that Money::fromVariant cannot turn into Money becomes Money(), so a missing
        // output yields a default amount rather than an error.
        return Money::fromVariant(call.value(name)).value_or(Money());
    };
    return {money(u"yjk"), money(u"fei"), money(u"sy")};
}

// The text list holds the undated and dated forms of the main list plus the two picker queries.
// They are built from empty filters and days, so only their SQL is used.
QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_query_out"),
            [] {
                Filter dated;
                dated.days = std::pair{QString(), QString()};
                return QStringList{dischargedPatients({}).sql, dischargedPatients(dated).sql,
                                   numbersDischarged({}, {}).sql, departmentsByCode().sql};
            },
            {sharedProcedure(QStringLiteral("zy_out_feiyon"), kTsql)},
            [](const QString& start, const QString& end) {
                // The dated builder always turns the date filter on, with the given start and end.
                Filter f;
                f.days = std::pair{start, end};
                return dischargedPatients(f);
            }};
}

}  // namespace orbista::discharges
