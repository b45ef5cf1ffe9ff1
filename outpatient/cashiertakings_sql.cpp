/*
 * Builds the SQL for the cashier takings screen: the cashier list, each fee name's takings over a
 * time window, and the charge lines behind one fee. takingsByFee and feeLines put the same
 * conditions on mz_cost: tk_flag '0' or '1', fydate inside the window, and jzman matched as a LIKE
 * prefix. Because of that, a drilled fee's lines are the charges its figure sums. Filter::table
 * turns the printout's text values into a Filter. The day values set start and end at midnight,
 * then starttime and endtime replace only the time of day.
 */
#include "outpatient/cashiertakings_sql.h"

#include "db/database.h"
#include "db/dayrange.h"

namespace orbista::cashiertakings {

Statement cashierList() {
    return {QStringLiteral("select * from data_oper where grade='门诊管理'"), {}};
}

Statement takingsByFee(const QString& cashier, const QDateTime& start, const QDateTime& end) {
    // The amount column is named, so every driver reads it as COLUMN1.
    return QStringLiteral(
               "select fyname,round(sum(isnull(fyprice,0)),1) as COLUMN1 from mz_cost"
               " where tk_flag in ('0','1') and ") +
           dateTimeRange(QStringLiteral("fydate"), start, end) +
           Statement{
               QStringLiteral(" and jzman like :a3 escape '\\' group by fyname order by fyname"),
               {{QStringLiteral(":a3"), likePrefix(cashier)}}};
}

// The drill keyed "fee": result rows are grouped by fyname, the shown figure is read from COLUMN1,
// and the opened lines are summed from fyprice.
DrillFigure feeFigure() {
    return {QStringLiteral("fee"),
            QStringLiteral("费用名称"),
            {QStringLiteral("fyname")},
            QStringLiteral("COLUMN1"),
            QStringLiteral("fyprice"),
            {},
            1};
}

// Repeats takingsByFee's conditions, then narrows to the clicked row's fyname through sameGroup
// with parameter :g1. The lines come in fydate order.
Statement feeLines(const Filter& filter, const QVariantMap& group) {
    return QStringLiteral("select * from mz_cost where tk_flag in ('0','1') and ") +
           dateTimeRange(QStringLiteral("fydate"), filter.start, filter.end) +
           Statement{QStringLiteral(" and jzman like :a3 escape '\\'"),
                     {{QStringLiteral(":a3"), likePrefix(filter.cashier)}}} +
           sameGroup(group, QStringLiteral("fyname"), QStringLiteral("fyname"),
                     QStringLiteral(":g1")) +
           QStringLiteral(" order by fydate");
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unit_recman_total"),
            [] {
                // The statement texts the unit issues, built with an empty cashier and null
                // moments only to obtain their SQL.
                return QStringList{cashierList().sql, takingsByFee({}, {}, {}).sql};
            },
            {},
            [](const QString& start, const QString& end) {
                // ISO day strings become whole days: the first from 00:00:00, the last up to
                // 23:59:59.
                const QDate first = QDate::fromString(start, Qt::ISODate);
                const QDate last = QDate::fromString(end, Qt::ISODate);
                return takingsByFee({}, QDateTime(first, QTime(0, 0)),
                                    QDateTime(last, QTime(23, 59, 59)));
            }};
}

namespace {

QDate dayOf(const QString& value) {
    return QDate::fromString(value, Qt::ISODate);
}

QTime timeOf(const QString& value) {
    // An empty value means midnight; anything else is parsed strictly as hh:mm:ss.
    return value.isEmpty() ? QTime(0, 0) : QTime::fromString(value, u"hh:mm:ss");
}

}  // namespace

const FilterTable<Filter>& Filter::table() {
    // Built once, on first use, as a function-local static. period[0] and period[1] are the start
    // and end day specs from periodFilters.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0],
              [](Filter& f, const QString& v) { f.start = QDateTime(dayOf(v), QTime(0, 0)); }},
             {period[1],
              [](Filter& f, const QString& v) { f.end = QDateTime(dayOf(v), QTime(0, 0)); }},
             {FilterSpec::time(QStringLiteral("starttime"), QStringLiteral("起始时间"),
                               QStringLiteral("00:00:00")),
              [](Filter& f, const QString& v) { f.start = QDateTime(f.start.date(), timeOf(v)); }},
             {FilterSpec::time(QStringLiteral("endtime"), QStringLiteral("终止时间"),
                               QStringLiteral("00:00:00")),
              [](Filter& f, const QString& v) { f.end = QDateTime(f.end.date(), timeOf(v)); }},
             textField(QStringLiteral("cashier"), QStringLiteral("收费员姓名（前缀）；空为全部"),
                       &Filter::cashier)});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    // The screen's totals come straight from takingsByFee, with no scratch table in between.
    return db.query(takingsByFee(filter.cashier, filter.start, filter.end));
}

}  // namespace orbista::cashiertakings
