/*
 * Holds the SQL behind the outpatient cross tables. callProcedure runs mz_fenlei_total, whose rows
 * each carry a heading, a fee-name number k and an amount. feeNames lists the period's distinct
 * names, also sorted by name, so number k is the k-th entry of that list. cellLines goes back to
 * the mz_cost rows behind one cell, and monthTotals gives the twelve-month amounts. queryUnit
 * registers the statements and the procedure, whose rows crossTabOfNumberedRows turns into
 * columns.
 */
#include "outpatient/outpatientcrosstab_sql.h"

#include "db/chartdata.h"
#include "db/crosstab.h"
#include "db/database.h"
#include "db/dayrange.h"
#include "db/drill.h"
#include "db/storedprocedures.h"

namespace orbista::outpatientcrosstab {

namespace {

// One row per heading and fee name, the name numbered in name order: the order of the
// screen's own fee-name list, since both sort with the database's collation. The client
// turns the rows into the cross table's columns (crosstab.h).
const QString kTsql = QStringLiteral(R"(CREATE PROCEDURE mz_fenlei_total
    @startdate varchar(10),
    @enddate varchar(10),
    @bz varchar(2)
AS
BEGIN
    SET NOCOUNT ON;
    SELECT c.fydoctor, dense_rank() OVER (ORDER BY c.fyname) AS k, c.fyname AS name,
           sum(c.fee) AS amount
    FROM (SELECT CASE WHEN @bz = '1' THEN ltrim(rtrim(fydoctor))
                      ELSE ltrim(rtrim(fydepa)) END AS fydoctor,
                 fyname, isnull(fyprice,0) AS fee
          FROM mz_cost
          WHERE convert(char(10),fydate,20)>=@startdate
            AND convert(char(10),fydate,20)<=@enddate) c
    GROUP BY c.fydoctor, c.fyname
    ORDER BY c.fydoctor, k;
END)");

}  // namespace

// The procedure tests only for '1'. Any other value, so "2" here, makes it group by the trimmed
// fydepa.
QString bzOf(By by) {
    return by == By::Doctor ? QStringLiteral("1") : QStringLiteral("2");
}

std::unique_ptr<ResultSet> callProcedure(Database& db, By by, const QString& startDay,
                                         const QString& endDay) {
    ProcedureCall call(QStringLiteral("mz_fenlei_total"));
    dayParameters(call, QStringLiteral("@startdate"), startDay, QStringLiteral("@enddate"), endDay);
    call.in(QStringLiteral("@bz"), bzOf(by), QStringLiteral("varchar(2)"));
    return db.call(call);
}

Statement feeNamesStatement(const QString& startDay, const QString& endDay) {
    // Two blanks after "where", as the screens have always sent it.
    return QStringLiteral("select distinct fyname from mz_cost where  ") +
           dayRange(QStringLiteral("fydate"), startDay, endDay,
                    DayForm::char20().inParentheses().named(QStringLiteral(":startdate"),
                                                            QStringLiteral(":enddate"))) +
           QStringLiteral(" order by fyname");
}

// The key repeats the procedure's ltrim/rtrim, so a heading taken from its rows still matches
// charges stored with blanks around the name. The fee name is compared as is, because the
// procedure groups on fyname untrimmed.
Statement cellLines(By by, const QString& startDay, const QString& endDay,
                    const QVariantMap& group) {
    const QString key = by == By::Doctor ? QStringLiteral("ltrim(rtrim(fydoctor))")
                                         : QStringLiteral("ltrim(rtrim(fydepa))");
    Statement s =
        QStringLiteral("select * from mz_cost where ") +
        dayRange(QStringLiteral("fydate"), startDay, endDay, DayForm::char20().inParentheses()) +
        sameGroup(group, QStringLiteral("fydoctor"), key, QStringLiteral(":g1")) +
        sameGroup(group, QStringLiteral("name"), QStringLiteral("fyname"), QStringLiteral(":g2"));
    return s;
}

// Grouping and ordering use the same month expression, so each month with charges gives one row,
// in ascending order. A month without charges gives no row at all.
Statement monthTotals(const QString& endDay) {
    const TwelveMonths span = TwelveMonths::ending(endDay);
    const QString month = monthOf(QStringLiteral("fydate"));
    return QStringLiteral("select ") + month +
           QStringLiteral(" as month,sum(isnull(fyprice,0)) as amount from mz_cost where ") +
           dayRange(QStringLiteral("fydate"), span.firstDay, span.lastDay,
                    DayForm::char20().inParentheses()) +
           QStringLiteral(" group by ") + month + QStringLiteral(" order by month");
}

QStringList feeNames(Database& db, const QString& startDay, const QString& endDay) {
    auto rs = db.query(feeNamesStatement(startDay, endDay));
    QStringList names;
    const int n = rs->recordCount();
    for (int row = 0; row < n; ++row) {
        // A NULL name stays a null QString; an empty name is kept apart from it.
        names << (rs->isNull(row, 0) ? QString() : QStringLiteral("") + rs->text(row, 0));
    }
    return names;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unit_mzbm_total"),
            [] {
                // Empty days are passed only so that the statement text can be listed; no values
                // are bound here.
                return QStringList{feeNamesStatement({}, {}).sql, monthTotals({}).sql};
            },
            {sharedProcedure(QStringLiteral("mz_fenlei_total"), kTsql, crossTabOfNumberedRows)},
            feeNamesStatement};
}

}  // namespace orbista::outpatientcrosstab
