/*
 * Holds the SQL of the inpatient income statement: the text of pr_zybr_shouru_rep, which sums fees
 * by category and pairs the categories two to a row with a closing total row, and client
 * statements that repeat its selection. linesWhere rebuilds the procedure's WHERE for each report
 * type, so categorySums and the drill's fee lines pick the same fee lines as the procedure. run
 * goes through callStatement; chartOf turns the procedure's rows into category bars and adds a
 * separate twelve-month query; cellsOf maps a clicked amount to a bigtype group that categoryLines
 * filters on.
 */
#include "inpatient/incomestatement_sql.h"

#include "db/chartdata.h"
#include "db/database.h"
#include "db/dayrange.h"
#include "db/resultset.h"
#include "db/storedprocedures.h"

namespace orbista::incomestatement {

namespace {

// The categories' sums numbered in name order, paired two to a line, and a closing line with
// the whole and the count of categories.
const QString kTsql = QStringLiteral(R"(CREATE PROCEDURE pr_zybr_shouru_rep
    @fromdate varchar(10),
    @todate varchar(10),
    @reptype varchar(1),
    @retflag varchar(1) OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET @retflag = '1';
    WITH fees AS (
        SELECT row_number() OVER (ORDER BY isnull(c.fybigtype,'未分类')) AS k,
               isnull(c.fybigtype,'未分类') AS bigtype,
               sum(isnull(c.fyprice,0)*isnull(c.fynum,0)) AS fee
        FROM zy_cost c
        WHERE (@reptype IN ('0','1')
               AND convert(char(10),c.fydate,20)>=@fromdate
               AND convert(char(10),c.fydate,20)<=@todate
               AND (@reptype = '0'
                    OR c.code IN (SELECT i.code FROM zy_in i WHERE i.in_out = '在院')))
           OR (@reptype IN ('2','3')
               AND c.code IN (SELECT o.code FROM zy_out o, zy_in i
                              WHERE i.code = o.code AND i.in_out = '出院'
                                AND convert(char(10),o.outdate,20)>=@fromdate
                                AND convert(char(10),o.outdate,20)<=@todate)
               AND (@reptype = '2' OR convert(char(10),c.fydate,20)<@fromdate))
        GROUP BY isnull(c.fybigtype,'未分类'))
    SELECT (a.k + 1) / 2 AS recno, a.bigtype AS bigtype1, a.fee AS bigfee1,
           b.bigtype AS bigtype2, b.fee AS bigfee2, CAST('' AS varchar(50)) AS memo
    FROM fees a LEFT JOIN fees b ON b.k = a.k + 1
    WHERE a.k % 2 = 1
    UNION ALL
    SELECT (t.n + 1) / 2 + 1, '合计', t.fee, NULL, NULL,
           '共' + cast(t.n AS varchar(10)) + '项'
    FROM (SELECT count(*) AS n, sum(fee) AS fee FROM fees) t
    WHERE t.n > 0
    ORDER BY recno;
    RETURN 0;
END)");

// The procedure's own grouping expression, so a fee line without a category is '未分类' on both sides
// and a clicked bigtype matches it.
const QString kCategory = QStringLiteral("isnull(c.fybigtype,'未分类')");

// The fee lines of `type` over the days :f to :t, as the server body picks them.
QString linesWhere(const QString& type) {
    // Days compare as text in the char(10) form, as the procedure's convert(char(10),…,20) does,
    // so :f and :t must be "yyyy-mm-dd" for text order to be day order.
    const QString fydate = convertedDay(QStringLiteral("c.fydate"), DayForm::char20());
    const QString outdate = convertedDay(QStringLiteral("o.outdate"), DayForm::char20());
    QString where;
    // "0" keeps every fee line dated in the period; "1" narrows these to patients whose stay is
    // marked '在院'.
    if (type == u"0" || type == u"1") {
        where = fydate + QStringLiteral(">=:f and ") + fydate + QStringLiteral("<=:t");
        if (type == u"1") {
            // The patients in hospital once, not a look-up for every fee line.
            where += QStringLiteral(
                " and c.code in (select i.code from zy_in i where i.in_out = '在院')");
        }
    } else if (type == u"2" || type == u"3") {
        // The patients discharged in the period first, then their fee lines by number: the
        // other way round reads every fee line of every stay.
        where = QStringLiteral(
                    "c.code in (select o.code from zy_out o, zy_in i where i.code = o.code "
                    "and i.in_out = '出院' and ") +
                outdate + QStringLiteral(">=:f and ") + outdate + QStringLiteral("<=:t)");
        // "2" keeps every fee line of the patients discharged in the period, whatever its date;
        // "3" keeps only those dated before the period's first day.
        if (type == u"3") {
            where += QStringLiteral(" and ") + fydate + QStringLiteral("<:f");
        }
    } else {
        where = QStringLiteral("1=0");
    }
    // Any other type leaves "1=0", selecting nothing, as the procedure's WHERE admits no row for
    // such a @reptype.
    return where;
}

// The categories and their sums, as the server body groups them.
Statement categorySums(const QString& from, const QString& to, const QString& type) {
    // Returns the statement and its bindings together; unlike the procedure it neither pairs
    // categories nor adds a closing row.
    return {QStringLiteral("select ") + kCategory +
                QStringLiteral(" as bigtype, sum(isnull(c.fyprice,0)*isnull(c.fynum,0)) as fee "
                               "from zy_cost c where ") +
                linesWhere(type) + QStringLiteral(" group by ") + kCategory +
                QStringLiteral(" order by ") + kCategory,
            {{QStringLiteral(":f"), from}, {QStringLiteral(":t"), to}}};
}

}  // namespace

orbista::Statement monthTotals(const QString& type, const QString& endDay) {
    // The twelve-month span, not the filter's start, bounds :f and :t here; for "2" and "3" it
    // bounds the discharge day, for "0" and "1" the fee day.
    const TwelveMonths span = TwelveMonths::ending(endDay);
    const QString fydate = convertedDay(QStringLiteral("c.fydate"), DayForm::char20());
    const QString outdate = convertedDay(QStringLiteral("o.outdate"), DayForm::char20());
    const QString fee = QStringLiteral("sum(isnull(c.fyprice,0)*isnull(c.fynum,0)) as amount ");
    QString sql;
    if (type == u"2" || type == u"3") {
        // Each patient once a month of discharge, however many times the stay was closed.
        const QString month = monthOf(QStringLiteral("o.outdate"));
        sql = QStringLiteral("select d.month as month,") + fee +
              QStringLiteral("from zy_cost c, (select distinct o.code as code,") + month +
              QStringLiteral(
                  " as month from zy_out o, zy_in i where i.code = o.code and "
                  "i.in_out = '出院' and ") +
              outdate + QStringLiteral(">=:f and ") + outdate +
              QStringLiteral("<=:t) d where c.code = d.code");
        if (type == u"3") {
            // A day before its month: "2026-02-28" sorts before "2026-03", "2026-03-05" after
            // it. The day expression is the one the statement already compares.
            sql += QStringLiteral(" and ") + fydate + QStringLiteral("<d.month");
        }
        sql += QStringLiteral(" group by d.month order by month");
    } else {
        const QString month = monthOf(QStringLiteral("c.fydate"));
        sql = QStringLiteral("select ") + month + QStringLiteral(" as month,") + fee +
              QStringLiteral("from zy_cost c where ") + fydate + QStringLiteral(">=:f and ") +
              fydate + QStringLiteral("<=:t");
        if (type == u"1") {
            sql += QStringLiteral(
                " and c.code in (select i.code from zy_in i where i.in_out = '在院')");
        }
        // Groups by the expression itself, since SQL Server does not accept a select alias in
        // GROUP BY; ORDER BY can use the alias month.
        sql += QStringLiteral(" group by ") + month + QStringLiteral(" order by month");
    }
    return {sql, {{QStringLiteral(":f"), span.firstDay}, {QStringLiteral(":t"), span.lastDay}}};
}

// Bars come two per row: with categories A, B and C the rows are (A, B), (C, NULL) and the closing
// row, giving bars A, B and C, since the null half and the closing row are skipped.
ChartData chartOf(Database& db, const Filter& filter, const QString& title, ResultSet& rows) {
    ChartData chart;
    chart.title = QStringLiteral("%1 %2 至 %3").arg(title, filter.startDay, filter.endDay);
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        // The closing line: the whole, and "共N项" in its remark.
        if (rows.text(row, rows.columnIndex(u"memo")).startsWith(u'共')) {
            continue;
        }
        for (const auto& [name, amount] :
             {std::pair{u"bigtype1", u"bigfee1"}, std::pair{u"bigtype2", u"bigfee2"}}) {
            const int at = rows.columnIndex(name);
            if (rows.isNull(row, at)) {
                continue;
            }
            const int fee = rows.columnIndex(amount);
            // A null amount becomes an empty Money rather than a read of the null cell.
            chart.groups.append(
                {rows.text(row, at), rows.isNull(row, fee) ? Money() : rows.money(row, fee)});
        }
    }
    auto months = db.query(monthTotals(filter.reportType, filter.endDay));
    // Qualified to reach orbista::monthTotals, which combines the span and the query's rows;
    // unqualified, the name would find this namespace's monthTotals.
    chart.months = orbista::monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

std::unique_ptr<ResultSet> callStatement(Database& db, const QString& fromDay, const QString& toDay,
                                         const QString& reportType, QString* retflag) {
    // @retflag goes in as "0" and is read back only after db.call has run; the procedure sets it
    // to '1' before selecting.
    ProcedureCall call(QStringLiteral("pr_zybr_shouru_rep"));
    call.in(QStringLiteral("@fromdate"), fromDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@todate"), toDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@reptype"), reportType, QStringLiteral("varchar(1)"))
        .inOut(QStringLiteral("@retflag"), QStringLiteral("0"), QStringLiteral("varchar(1)"));
    auto rows = db.call(call);
    if (retflag) {
        *retflag = call.value(u"retflag").toString();
    }
    return rows;
}

const FilterTable<Filter>& Filter::table() {
    // Built once on first use; only the two period days are described, so Filter::from never sets
    // reportType.
    static const FilterTable<Filter> table(periodFields(&Filter::startDay, &Filter::endDay));
    return table;
}

Outcome run(Database& db, const Filter& filter) {
    Outcome outcome;
    outcome.rows =
        callStatement(db, filter.startDay, filter.endDay, filter.reportType, &outcome.retflag);
    return outcome;
}

DrillFigure categoryFigure() {
    return {QStringLiteral("category"), QStringLiteral("费用大类"), {QStringLiteral("bigtype")}, {},
            QStringLiteral("amount"),   {QStringLiteral("bigtype")}};
}

// Only bigfee1 and bigfee2, in any letter case, open lines: another column, a missing column, a
// negative row or a null category (the empty half of an odd last row) gives no drill. The closing
// row has '合计' as bigtype1, so it passes that test and is told apart by its memo.
CrossCells cellsOf() {
    return [](const ResultSet& rows, int row, const QString& column) -> std::optional<QVariantMap> {
        QString name;
        if (column.compare(u"bigfee1", Qt::CaseInsensitive) == 0) {
            name = QStringLiteral("bigtype1");
        } else if (column.compare(u"bigfee2", Qt::CaseInsensitive) == 0) {
            name = QStringLiteral("bigtype2");
        }
        const int at = rows.columnIndex(name);
        // Without a memo column (-1) no row is taken as the closing one.
        const int memo = rows.columnIndex(u"memo");
        if (name.isEmpty() || at < 0 || row < 0 || rows.isNull(row, at)) {
            return std::nullopt;
        }
        // The closing line's amount is every category's.
        if (memo >= 0 && rows.text(row, memo).startsWith(u'共')) {
            return QVariantMap{};
        }
        return QVariantMap{{QStringLiteral("bigtype"), rows.value(row, at)}};
    };
}

// The period binds :f and :t for linesWhere, sameGroup adds the category test on kCategory under
// :g, and the lines come by fee date, then patient number.
orbista::Statement categoryLines(const Filter& filter, const QVariantMap& group) {
    return orbista::Statement{
               QStringLiteral("select c.*,isnull(c.fyprice,0)*isnull(c.fynum,0) "
                              "as amount from zy_cost c where ") +
                   linesWhere(filter.reportType),
               {{QStringLiteral(":f"), filter.startDay}, {QStringLiteral(":t"), filter.endDay}}} +
           sameGroup(group, QStringLiteral("bigtype"), kCategory, QStringLiteral(":g")) +
           QStringLiteral(" order by c.fydate,c.code");
}

// Collects, for each of the four types, the SQL of the category sums, the month totals and the fee
// lines with empty days, and registers the procedure text; the last lambda gives the type "0"
// category sums for a start and end.
QueryUnit queryUnit() {
    return {QStringLiteral("U_zy_br_shouru_sumrep"),
            [] {
                QStringList texts;
                for (const char* type : {"0", "1", "2", "3"}) {
                    const QString t = QString::fromLatin1(type);
                    texts << categorySums({}, {}, t).sql << monthTotals(t, {}).sql
                          << categoryLines({{}, {}, t}, {{QStringLiteral("bigtype"), t}}).sql;
                }
                return texts;
            },
            {sharedProcedure(QStringLiteral("pr_zybr_shouru_rep"), kTsql)},
            [](const QString& start, const QString& end) {
                return categorySums(start, end, QStringLiteral("0"));
            }};
}

}  // namespace orbista::incomestatement
