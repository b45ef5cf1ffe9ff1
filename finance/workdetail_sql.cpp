/*
 * Writes the SQL behind pr_work: fee lines from mz_cost (outpatient, filtered by
 * outpatientStanding) and zy_cost (inpatient) inside the period are classed by medicine kind, and
 * their fees are summed per department and doctor into three columns. The same text serves as the
 * procedure source (tsql), as an embedded select with ':' parameters (embedded), and as the base
 * of the drill's lines statement. Because the lines repeat the union and filters the sums use, the
 * lines of one group add up to that group's amount. workDetail calls pr_work with the two
 * varchar(19) bounds, and queryUnit registers the statements and the procedure.
 */
#include "finance/workdetail_sql.h"

#include "db/database.h"
#include "db/money.h"
#include "db/storedprocedures.h"
#include "finance/feeclasses_sql.h"

namespace orbista::workdetail {

namespace {

using namespace feeclasses;

// The day bounds come first so that the day index of each fee table narrows the lines; the
// exact times then cut the first and last day.
QString inPeriod(const QString& alias) {
    // With @start_date "yyyy-mm-dd 08:30:00", the day test admits every line of that day; the
    // 19-character style-120 comparison then drops those before 08:30. The text comparison holds
    // because both sides have the same fixed layout.
    return QStringLiteral(
               "convert(char(10),%1.fydate,20)>=left(@start_date,10) AND "
               "convert(char(10),%1.fydate,20)<=left(@end_date,10) AND "
               "convert(char(19),%1.fydate,120)>=@start_date AND "
               "convert(char(19),%1.fydate,120)<=@end_date")
        .arg(alias);
}

// Trimming and isnull turn a missing department or doctor into '', so such lines group together
// and a line without a doctor keeps only its department. The trailing comma lets the kind
// expression follow directly.
QString orderedBy(const QString& alias) {
    return QStringLiteral(
               "ltrim(rtrim(isnull(%1.fydepa,''))) AS dept, "
               "ltrim(rtrim(isnull(%1.fydoctor,''))) AS doctor, ")
        .arg(alias);
}

// Department, doctor and the three sums, in the server's parameter names; not ordered.
QString sums() {
    // The outer WHERE drops every kind but '01', '20' and '21' before grouping. Each CASE then
    // adds a line's fee into exactly one of xy, cy or zcy. UNION ALL keeps identical lines from
    // both tables.
    return QStringLiteral(
               "SELECT w.dept, w.doctor, "
               "round(sum(CASE WHEN w.kind='01' THEN w.fee ELSE 0 END),2) AS xy, "
               "round(sum(CASE WHEN w.kind='20' THEN w.fee ELSE 0 END),2) AS cy, "
               "round(sum(CASE WHEN w.kind='21' THEN w.fee ELSE 0 END),2) AS zcy "
               "FROM (SELECT ") +
           orderedBy(QStringLiteral("m")) + outpatientGoodsKind(QStringLiteral("m")) +
           QStringLiteral(" AS kind, isnull(m.fyprice,0) AS fee FROM mz_cost m WHERE ") +
           inPeriod(QStringLiteral("m")) + QStringLiteral(" AND ") +
           outpatientStanding(QStringLiteral("m")) + QStringLiteral(" UNION ALL SELECT ") +
           orderedBy(QStringLiteral("c")) + inpatientGoodsKind(QStringLiteral("c")) +
           QStringLiteral(", ") + inpatientAmount(QStringLiteral("c")) +
           QStringLiteral(" FROM zy_cost c WHERE ") + inPeriod(QStringLiteral("c")) +
           QStringLiteral(") w WHERE w.kind IN ('01','20','21') GROUP BY w.dept, w.doctor");
}

// A medicine kind as the sheet's captions name it.
const QString kKindName = QStringLiteral(
    "(CASE w.kind WHEN '01' THEN N'西药' WHEN '20' THEN N'中草药' ELSE N'中成药' END)");

// Every line the sums add up, with where it was charged and what it was, one row a line.
QString linesSelect() {
    // The same union and filters as sums, with the source, code, date and name of each line added.
    return QStringLiteral("SELECT w.source, w.code, w.fydate, w.fyname, w.dept, w.doctor, ") +
           kKindName +
           QStringLiteral(
               " AS kindname, w.fee FROM (SELECT N'门诊' AS source, m.code, m.fydate, "
               "m.fyname, ") +
           orderedBy(QStringLiteral("m")) + outpatientGoodsKind(QStringLiteral("m")) +
           QStringLiteral(" AS kind, isnull(m.fyprice,0) AS fee FROM mz_cost m WHERE ") +
           inPeriod(QStringLiteral("m")) + QStringLiteral(" AND ") +
           outpatientStanding(QStringLiteral("m")) +
           QStringLiteral(" UNION ALL SELECT N'住院', c.code, c.fydate, c.fyname, ") +
           orderedBy(QStringLiteral("c")) + inpatientGoodsKind(QStringLiteral("c")) +
           QStringLiteral(", ") + inpatientAmount(QStringLiteral("c")) +
           QStringLiteral(" FROM zy_cost c WHERE ") + inPeriod(QStringLiteral("c")) +
           QStringLiteral(") w WHERE w.kind IN ('01','20','21')");
}

// The sheet's first column as the procedure writes it.
const QString kDepa =
    QStringLiteral("(CASE WHEN w.doctor='' THEN w.dept ELSE w.dept+'/'+w.doctor END)");

QString embeddedSelect() {
    // Replacing every '@' turns @start_date and @end_date into the ':' placeholders that bound()
    // fills.
    QString text = sums() + QStringLiteral(" ORDER BY dept, doctor");
    return text.replace(u'@', u':');
}

QString tsql() {
    // depa joins department and doctor with '/': department A with doctor B gives "A/B", and with
    // no doctor gives "A".
    return QStringLiteral(
               "CREATE PROCEDURE pr_work\n"
               "    @start_date varchar(19),\n"
               "    @end_date varchar(19)\n"
               "AS\n"
               "BEGIN\n"
               "    SET NOCOUNT ON;\n"
               "    SELECT CASE WHEN s.doctor='' THEN s.dept ELSE s.dept + '/' + s.doctor END "
               "AS depa, s.xy, s.cy, s.zcy\n    FROM (") +
           sums() + QStringLiteral(") s\n    ORDER BY s.dept, s.doctor;\n    RETURN 0;\nEND");
}

Params bound(const QString& start, const QString& end) {
    return {{QStringLiteral(":start_date"), start}, {QStringLiteral(":end_date"), end}};
}

// Builds the procedure's result from the embedded select: the call's start_date and end_date are
// bound, depa is joined as tsql joins it, and each sum is written with four decimals.
std::unique_ptr<ResultSet> embedded(Database& db, ProcedureCall& call) {
    const auto sums = db.query(embeddedSelect(), bound(call.value(u"start_date").toString(),
                                                       call.value(u"end_date").toString()));
    QList<QVariantList> rows;
    for (int row = 0; row < sums->recordCount(); ++row) {
        const QString dept = sums->text(row, 0);
        const QString doctor = sums->text(row, 1);
        // The same rule as kDepa, so a drill's depa value matches the lines' own.
        rows << QVariantList{doctor.isEmpty() ? dept : dept + u'/' + doctor,
                             sums->money(row, 2).toString(4), sums->money(row, 3).toString(4),
                             sums->money(row, 4).toString(4)};
    }
    return ResultSet::fromRows(
        {QStringLiteral("depa"), QStringLiteral("xy"), QStringLiteral("cy"), QStringLiteral("zcy")},
        rows);
}

}  // namespace

std::unique_ptr<ResultSet> workDetail(Database& db, const QString& start, const QString& end) {
    // varchar(19) holds a full "yyyy-mm-dd hh:mm:ss".
    ProcedureCall call(QStringLiteral("pr_work"));
    call.in(QStringLiteral("@start_date"), start, QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@end_date"), end, QStringLiteral("varchar(19)"));
    return db.call(call);
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unit_pr_work"),
            [] {
                // The statements registered for this unit: the ordered sums, and the lines
                // statement built for a blank group.
                return QStringList{embeddedSelect(),
                                   cellLines({}, {{QStringLiteral("depa"), QString()},
                                                  {QStringLiteral("kind"), QString()}})
                                       .sql};
            },
            {{QStringLiteral("pr_work"), tsql(), embedded}},
            [](const QString& start, const QString& end) {
                // Whole days, as Filter::ofDays builds them.
                return Statement{embeddedSelect(), bound(start + QStringLiteral(" 00:00:00"),
                                                         end + QStringLiteral(" 23:59:59"))};
            }};
}

// The group keys depa and kind are the keys cellsOf and cellLines use; fee is the lines' column
// that adds up to the cell.
DrillFigure cellFigure() {
    return {QStringLiteral("cell"),
            QStringLiteral("科室医生与药品类别"),
            {QStringLiteral("depa"), QStringLiteral("kind")},
            {},
            QStringLiteral("fee"),
            {QStringLiteral("kind")}};
}

CrossCells cellsOf() {
    // Only the column counts, compared without case: xy, cy and zcy give their kind's name as
    // kKindName writes it, and any other column, depa included, is no cell.
    return [](const ResultSet&, int, const QString& column) -> std::optional<QVariantMap> {
        for (const auto& [name, kind] : {std::pair{u"xy", u"西药"}, std::pair{u"cy", u"中草药"},
                                         std::pair{u"zcy", u"中成药"}}) {
            if (column.compare(name, Qt::CaseInsensitive) == 0) {
                return QVariantMap{{QStringLiteral("kind"), QString::fromUtf16(kind)}};
            }
        }
        return std::nullopt;
    };
}

Statement cellLines(const Filter& filter, const QVariantMap& group) {
    QString text = linesSelect();
    // Each group key is compared through the expression that wrote it on the sheet (kDepa,
    // kKindName), so the lines match the clicked cell, ordered by time.
    return Statement{text.replace(u'@', u':'), bound(filter.start, filter.end)} +
           sameGroup(group, QStringLiteral("depa"), kDepa, QStringLiteral(":depa")) +
           sameGroup(group, QStringLiteral("kind"), kKindName, QStringLiteral(":kind")) +
           QStringLiteral(" ORDER BY w.fydate, w.source, w.code");
}

Filter Filter::ofDays(const QString& startDay, const QString& endDay) {
    // "yyyy-mm-dd" becomes "yyyy-mm-dd 00:00:00" to "yyyy-mm-dd 23:59:59", so the end day is
    // included to its last second.
    return {startDay + QStringLiteral(" 00:00:00"), endDay + QStringLiteral(" 23:59:59")};
}

const FilterTable<Filter>& Filter::table() {
    // Built once. Each period filter goes through ofDays with the other end left empty, and only
    // its own half is kept.
    static const FilterTable<Filter> table = [] {
        const QList<FilterSpec> period = periodFilters();
        return FilterTable<Filter>(
            {{period[0],
              [](Filter& f, const QString& v) { f.start = Filter::ofDays(v, {}).start; }},
             {period[1], [](Filter& f, const QString& v) { f.end = Filter::ofDays({}, v).end; }}});
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    // The one path that the window, the printout and the drill all take to the rows.
    return workDetail(db, filter.start, filter.end);
}

}  // namespace orbista::workdetail
