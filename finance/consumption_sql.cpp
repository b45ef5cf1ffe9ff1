/*
 * Builds the SQL behind the consumption table. figures unions three per-day aggregates tagged by
 * source ('mz', 'zl', 'zy') and payer. dailySelect pivots them into one row per day with thirteen
 * figure columns. That statement serves both as the body of pr_chufa_xiao and, with '@' turned
 * into ':', as a client-side query. linesSelect lists the single fee lines behind one figure for
 * the drill-down. The department and the drug class reach every statement as LIKE patterns derived
 * from the operator's grade and the chosen class.
 */
#include "finance/consumption_sql.h"

#include "db/database.h"
#include "db/storedprocedures.h"
#include "finance/feeclasses_sql.h"

#include <QRegularExpression>

namespace orbista::consumption {

namespace {

using namespace feeclasses;

// The payer class as the clerk reads it.
QString payerName(const QString& yltype) {
    // payerClass yields the class number; 1 reads 普通, 2 reads 公费 and anything else reads 其他.
    return QStringLiteral("CASE ") + payerClass(yltype) +
           QStringLiteral(" WHEN 1 THEN '普通' WHEN 2 THEN '公费' ELSE '其他' END");
}

QString dayOf(const QString& alias) {
    // Style 20 with char(10) keeps the 'yyyy-mm-dd' part of the charge time. Days therefore group
    // by date and compare as text with @startdate and @enddate, both ends inclusive.
    return QStringLiteral("convert(char(10),%1.fydate,20)").arg(alias);
}

QString inPeriod(const QString& alias) {
    return dayOf(alias) + QStringLiteral(">=@startdate AND ") + dayOf(alias) +
           QStringLiteral("<=@enddate");
}

// The inpatient fee lines of the period with their day (named `dayName`), the patient's payer
// type, prescription, amount, goods kind and department code, and `columns` before the
// prescription.
QString inpatientPrescriptionLines(const QString& dayName, const QString& columns) {
    // The payer type is the highest yltype among the patient's admissions, and a line without a
    // prescription code counts under its fee code. The department code is looked up by the trimmed
    // department name and is '' when no department has that name. kind and depacode are computed
    // here so the caller can filter on them in the outer query.
    return QStringLiteral("SELECT ") + dayOf(QStringLiteral("c")) + QStringLiteral(" AS ") +
           dayName +
           QStringLiteral(", (SELECT max(i.yltype) FROM zy_in i WHERE i.code=c.code) AS yltype, ") +
           columns +
           QStringLiteral(
               "CASE WHEN isnull(c.cfcode,'')<>'' THEN c.cfcode ELSE c.fycode END AS "
               "cf, ") +
           inpatientAmount(QStringLiteral("c")) + QStringLiteral(" AS fee, ") +
           inpatientGoodsKind(QStringLiteral("c")) +
           QStringLiteral(
               " AS kind, isnull((SELECT max(d.code) FROM data_depa d "
               "WHERE d.name=ltrim(rtrim(c.fydepa))),'') AS depacode FROM zy_cost c WHERE ") +
           inPeriod(QStringLiteral("c"));
}

// The three kinds of figures of a day, one source row per day (and payer class), in the
// server's parameter names.
QString figures() {
    // Only lines with a goods kind are taken here; an empty kind marks a service, which is counted
    // separately below.
    const QString outpatientLines =
        QStringLiteral("SELECT ") + dayOf(QStringLiteral("m")) + QStringLiteral(" AS fydate, ") +
        payerClass(QStringLiteral("m.yltype")) +
        QStringLiteral(
            " AS payer, CASE WHEN isnull(m.cfno,'')<>'' THEN m.cfno ELSE m.fycode END AS cf, "
            "isnull(m.fyprice,0) AS fee FROM mz_cost m WHERE ") +
        inPeriod(QStringLiteral("m")) + QStringLiteral(" AND isnull(m.depa,'') LIKE @depa AND ") +
        outpatientGoodsKind(QStringLiteral("m")) + QStringLiteral("<>'' AND ") +
        outpatientGoodsKind(QStringLiteral("m")) + QStringLiteral(" LIKE @yp_style AND ") +
        outpatientStanding(QStringLiteral("m"));
    // The day's services come in one row tagged 'zl', with payer and count 0. The drug class
    // pattern does not narrow these; only the department does.
    const QString services =
        QStringLiteral("SELECT ") + dayOf(QStringLiteral("m")) +
        QStringLiteral(", 'zl', 0, 0, round(sum(isnull(m.fyprice,0)),2) FROM mz_cost m WHERE ") +
        inPeriod(QStringLiteral("m")) + QStringLiteral(" AND isnull(m.depa,'') LIKE @depa AND ") +
        outpatientGoodsKind(QStringLiteral("m")) + QStringLiteral("='' AND ") +
        outpatientStanding(QStringLiteral("m")) + QStringLiteral(" GROUP BY ") +
        dayOf(QStringLiteral("m"));
    const QString inpatientLines = inpatientPrescriptionLines(QStringLiteral("fydate"), {});
    // UNION ALL takes its column names from the first branch, so the later branches need only keep
    // the same order: day, src, payer, n, fee. n counts distinct prescriptions, so a prescription
    // with several lines counts once per day and payer class.
    return QStringLiteral(
               "SELECT p.fydate, 'mz' AS src, p.payer, count(DISTINCT p.cf) AS n, "
               "round(sum(p.fee),2) AS fee FROM (") +
           outpatientLines + QStringLiteral(") p GROUP BY p.fydate, p.payer UNION ALL ") +
           services + QStringLiteral(" UNION ALL SELECT q.fydate, 'zy', ") +
           payerClass(QStringLiteral("q.yltype")) +
           QStringLiteral(", count(DISTINCT q.cf), round(sum(q.fee),2) FROM (") + inpatientLines +
           QStringLiteral(
               ") q WHERE q.kind<>'' AND q.kind LIKE @yp_style AND q.depacode LIKE @depa "
               "GROUP BY q.fydate, ") +
           payerClass(QStringLiteral("q.yltype"));
}

// Every line the figures count, one row a line: which figure it goes to (source, payer class)
// and its day, in the server's parameter names.
QString linesSelect() {
    // The shared tail ends on the goods kind expression, and each caller completes it with <>''
    // for prescriptions or ='' for services.
    const QString outpatient =
        QStringLiteral(
            ", m.code, m.fydate AS chargedat, m.fyname, m.fycode, m.cfno AS cf, "
            "isnull(m.fyprice,0) AS fee FROM mz_cost m WHERE ") +
        inPeriod(QStringLiteral("m")) + QStringLiteral(" AND isnull(m.depa,'') LIKE @depa AND ") +
        outpatientStanding(QStringLiteral("m")) + QStringLiteral(" AND ") +
        outpatientGoodsKind(QStringLiteral("m"));
    const QString inpatient = inpatientPrescriptionLines(
        QStringLiteral("fyday"),
        QStringLiteral("c.code, c.fydate AS chargedat, c.fyname, c.fycode, "));
    // The trailing WHERE 1=1 lets conditions be appended to the outer query. Service rows carry an
    // empty payer, which is why cellsOf gives them no payer.
    return QStringLiteral("SELECT l.* FROM (SELECT ") + dayOf(QStringLiteral("m")) +
           QStringLiteral(" AS fyday, '门诊处方' AS source, ") +
           payerName(QStringLiteral("m.yltype")) + QStringLiteral(" AS payer") + outpatient +
           QStringLiteral("<>'' AND ") + outpatientGoodsKind(QStringLiteral("m")) +
           QStringLiteral(" LIKE @yp_style UNION ALL SELECT ") + dayOf(QStringLiteral("m")) +
           QStringLiteral(", '门诊诊疗', ''") + outpatient +
           QStringLiteral("='' UNION ALL SELECT q.fyday, '住院处方', ") +
           payerName(QStringLiteral("q.yltype")) +
           QStringLiteral(", q.code, q.chargedat, q.fyname, q.fycode, q.cf, q.fee FROM (") +
           inpatient +
           QStringLiteral(
               ") q WHERE q.kind<>'' AND q.kind LIKE @yp_style AND q.depacode LIKE @depa) l "
               "WHERE 1=1");
}

QString column(const QString& source, int payer, const QString& value, const QString& name) {
    // For example, source 'mz', payer 2 and value 'fee' sum u.fee over the rows with src 'mz' and
    // payer 2, named mz_cf_fee2 here.
    return QStringLiteral("sum(CASE WHEN u.src='%1' AND u.payer=%2 THEN u.%3 ELSE 0 END) AS %4")
        .arg(source)
        .arg(payer)
        .arg(value, name);
}

// The procedure's result, in the server's parameter names.
QString dailySelect() {
    // The date comes first, then for each source three counts and three amounts for payers 1..3,
    // with mz_zl_fee after the outpatient ones: 1 + 6 + 1 + 6 = 14 columns. A day with no line in
    // any branch gets no row.
    QStringList columns{QStringLiteral("u.fydate")};
    for (const QString& source : {QStringLiteral("mz"), QStringLiteral("zy")}) {
        for (int payer = 1; payer <= 3; ++payer) {
            columns << column(source, payer, QStringLiteral("n"),
                              QStringLiteral("%1_cf_num%2").arg(source).arg(payer));
        }
        for (int payer = 1; payer <= 3; ++payer) {
            columns << column(source, payer, QStringLiteral("fee"),
                              QStringLiteral("%1_cf_fee%2").arg(source).arg(payer));
        }
        if (source == u"mz") {
            columns << QStringLiteral(
                "sum(CASE WHEN u.src='zl' THEN u.fee ELSE 0 END) AS mz_zl_fee");
        }
    }
    return QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM (") + figures() +
           QStringLiteral(") u GROUP BY u.fydate ORDER BY u.fydate");
}

// The same statement with the parameters bound by the client.
QString embeddedSelect() {
    QString text = dailySelect();
    // Every '@' becomes ':', so the statement text must hold no '@' other than the four
    // parameters.
    return text.replace(u'@', u':');
}

QString tsql() {
    // The pattern parameters are varchar(2), wide enough for '%', '04' and '3%'; the days are
    // varchar(10), the 'yyyy-mm-dd' length.
    return QStringLiteral(
               "CREATE PROCEDURE pr_chufa_xiao\n"
               "    @startdate varchar(10),\n"
               "    @enddate varchar(10),\n"
               "    @depa varchar(2),\n"
               "    @yp_style varchar(2)\n"
               "AS\n"
               "BEGIN\n"
               "    SET NOCOUNT ON;\n    ") +
           dailySelect() + QStringLiteral(";\n    RETURN 0;\nEND");
}

Params bound(const QString& start, const QString& end, const QString& depa, const QString& goods) {
    return {{QStringLiteral(":startdate"), start},
            {QStringLiteral(":enddate"), end},
            {QStringLiteral(":depa"), depa},
            {QStringLiteral(":yp_style"), goods}};
}

std::unique_ptr<ResultSet> embedded(Database& db, ProcedureCall& call) {
    // Runs the client-side statement with the values of a pr_chufa_xiao call, read under their
    // names without '@'.
    return db.query(embeddedSelect(),
                    bound(call.value(u"startdate").toString(), call.value(u"enddate").toString(),
                          call.value(u"depa").toString(), call.value(u"yp_style").toString()));
}

}  // namespace

std::unique_ptr<ResultSet> dailyConsumption(Database& db, const QString& startDay,
                                            const QString& endDay, const QString& departmentPattern,
                                            const QString& goodsPattern) {
    ProcedureCall call(QStringLiteral("pr_chufa_xiao"));
    call.in(QStringLiteral("@startdate"), startDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@enddate"), endDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@depa"), departmentPattern, QStringLiteral("varchar(2)"))
        .in(QStringLiteral("@yp_style"), goodsPattern, QStringLiteral("varchar(2)"));
    return db.call(call);
}

QString departmentPatternFor(const QString& grade) {
    // Only the grade 系统管理员, once its spaces are trimmed, sees every department; every other grade
    // is held to department '04'.
    return grade.trimmed() == u"系统管理员" ? QStringLiteral("%") : QStringLiteral("04");
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitxiao_hao"),
            [] {
                return QStringList{embeddedSelect(),
                                   cellLines({}, {{QStringLiteral("fydate"), QString()},
                                                  {QStringLiteral("source"), QString()},
                                                  {QStringLiteral("payer"), QString()}})
                                       .sql};
            },
            {{QStringLiteral("pr_chufa_xiao"), tsql(), embedded}},
            [](const QString& start, const QString& end) {
                // A period over every department and every drug class.
                return Statement{embeddedSelect(),
                                 bound(start, end, QStringLiteral("%"), QStringLiteral("%"))};
            }};
}

DrillFigure cellFigure() {
    return {QStringLiteral("cell"),
            QStringLiteral("日期与处方金额"),
            {QStringLiteral("fydate"), QStringLiteral("source"), QStringLiteral("payer")},
            {},
            QStringLiteral("fee"),
            {QStringLiteral("source"), QStringLiteral("payer")}};
}

CrossCells cellsOf() {
    return [](const ResultSet&, int, const QString& column) -> std::optional<QVariantMap> {
        // Column names are compared in lower case. mz_zl_fee gives only the source, because
        // service lines carry an empty payer.
        const QString name = column.toLower();
        if (name == u"mz_zl_fee") {
            return QVariantMap{{QStringLiteral("source"), QStringLiteral("门诊诊疗")}};
        }
        static const QRegularExpression fee(QStringLiteral("^(mz|zy)_cf_fee([123])$"));
        const QRegularExpressionMatch m = fee.match(name);
        if (!m.hasMatch()) {
            return std::nullopt;
        }
        static const QStringList payers{QStringLiteral("普通"), QStringLiteral("公费"),
                                        QStringLiteral("其他")};
        // The digit picks the payer as payerName names it, so zy_cf_fee2 gives 住院处方 and 公费. Counts
        // and totals match neither pattern and open nothing.
        return QVariantMap{
            {QStringLiteral("source"),
             m.captured(1) == u"mz" ? QStringLiteral("门诊处方") : QStringLiteral("住院处方")},
            {QStringLiteral("payer"), payers[m.captured(2).toInt() - 1]}};
    };
}

Statement cellLines(const Filter& filter, const QVariantMap& group) {
    QString text = linesSelect();
    // Takes the linesSelect parameters, turned to ':', and binds them like the daily query's. The
    // group's day, source and payer are added after them, and the lines are ordered by charge
    // time.
    return Statement{text.replace(u'@', u':'), bound(filter.startDay, filter.endDay,
                                                     departmentPatternFor(filter.operatorGrade),
                                                     goodsPatternFor(filter.drugClass))} +
           sameGroup(group, QStringLiteral("fydate"), QStringLiteral("l.fyday"),
                     QStringLiteral(":g_day")) +
           sameGroup(group, QStringLiteral("source"), QStringLiteral("l.source"),
                     QStringLiteral(":g_source")) +
           sameGroup(group, QStringLiteral("payer"), QStringLiteral("l.payer"),
                     QStringLiteral(":g_payer")) +
           QStringLiteral(" ORDER BY l.chargedat, l.source, l.code");
}

QString goodsPatternFor(const QString& drugClass) {
    // Each class maps to a goods kind pattern. 其他 takes every kind starting with 3, and no class
    // or an unknown one gives '%', every kind.
    if (drugClass == u"西药") {
        return QStringLiteral("01");
    }
    if (drugClass == u"中草药") {
        return QStringLiteral("20");
    }
    if (drugClass == u"中成药") {
        return QStringLiteral("21");
    }
    if (drugClass == u"其他") {
        return QStringLiteral("3%");
    }
    return QStringLiteral("%");
}

const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        // Built on first use and kept; the empty choice stands for every class.
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << FilterField<Filter>{
            FilterSpec::choice(QStringLiteral("drugclass"),
                               QStringLiteral("药品分类：西药、中草药、中成药或其他；空为全部"), {},
                               {QString(), QStringLiteral("西药"), QStringLiteral("中草药"),
                                QStringLiteral("中成药"), QStringLiteral("其他")}),
            [](Filter& f, const QString& v) { f.drugClass = v; }};
        return FilterTable<Filter>(fields);
    }();
    return table;
}

QString Filter::printedClass() const {
    // Empty exactly when the class gives the '%' pattern, so the title's drug class line stays
    // blank both for no class and for unknown text.
    return goodsPatternFor(drugClass) == u"%" ? QString() : drugClass;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    // Binds the same two patterns as cellLines, so the drill-down lines match the figures they
    // open.
    return dailyConsumption(db, filter.startDay, filter.endDay,
                            departmentPatternFor(filter.operatorGrade),
                            goodsPatternFor(filter.drugClass));
}

}  // namespace orbista::consumption
