#include "warehouse/warehouseprocedures_sql.h"

#include "db/drill.h"

#include <QDate>
#include <QRegularExpression>

namespace orbista::warehouseprocedures {

namespace {

// The three amounts every procedure returns, a line without a value counting as zero. Each
// is rounded to the fen, as the screens show and print them, and the margin is the difference
// of the two rounded values: every printed row then adds up across, and the printed totals
// are the sums of the printed rows.
const QString kAmounts = QStringLiteral(
    "round(sum(isnull(pfmoney,0)),2) as pfmoney, round(sum(isnull(lsmoney,0)),2) as lsmoney, "
    "round(round(sum(isnull(lsmoney,0)),2)-round(sum(isnull(pfmoney,0)),2),2) as cjmoney");

// Lines of the chosen goods style ("00": every style) and category ("%": every category):
// herbal lines by their big category (@yp_style1), the others by their type (@yp_style2).
// The category is compared whole, so a name holding "%" or "_" matches only itself.
QString drugLines(const QString& style) {
    return QStringLiteral(
               "(@ypstyle='00' or %1=@ypstyle) and ((%1='20' and (@yp_style1='%' or "
               "ypbigtype=@yp_style1)) or (isnull(%1,'')<>'20' and (@yp_style2='%' or "
               "yptype=@yp_style2)))")
        .arg(style);
}

// The select of each procedure, its parameters written "@name" as in the T-SQL body; the
// period is @from_day (first day) to before @after_day (the day after the last).
struct Body {
    QString name;
    QString parameters;  // the T-SQL declaration
    QString select;
    // The lines the select totals, and what a row's group is of them (empty: one row only).
    QString lines;
    QString groupExpression;
};

const QList<Body>& bodies() {
    static const QList<Body> all{
        {QStringLiteral("yk_tj_ckyp"),
         QStringLiteral("    @start_date varchar(10),\n    @end_date varchar(10),\n"
                        "    @yp_style1 varchar(60),\n    @ypstyle varchar(2),\n"
                        "    @yp_style2 varchar(60)"),
         QStringLiteral("select depa_name, ") + kAmounts +
             QStringLiteral(" from yp_xy_out where ckdate>=@from_day and ckdate<@after_day and ") +
             drugLines(QStringLiteral("yp_style")) +
             QStringLiteral(" group by depa_name order by depa_name"),
         QStringLiteral("select * from yp_xy_out where ckdate>=@from_day and ckdate<@after_day "
                        "and ") +
             drugLines(QStringLiteral("yp_style")),
         QStringLiteral("depa_name")},
        {QStringLiteral("yk_tj_rkyp"),
         QStringLiteral("    @start_date varchar(10),\n    @end_date varchar(10),\n"
                        "    @yp_style1 varchar(60),\n    @yp_style2 varchar(60),\n"
                        "    @ypstyle varchar(2)"),
         QStringLiteral("select ypbigtype, ") + kAmounts +
             QStringLiteral(" from (select case when ypstyle='20' then ypbigtype else yptype end "
                            "as ypbigtype, pfmoney, lsmoney from yp_xy_in where "
                            "rkdate>=@from_day and rkdate<@after_day and ") +
             drugLines(QStringLiteral("ypstyle")) +
             QStringLiteral(") as r group by ypbigtype order by ypbigtype"),
         QStringLiteral("select * from yp_xy_in where rkdate>=@from_day and rkdate<@after_day "
                        "and ") +
             drugLines(QStringLiteral("ypstyle")),
         QStringLiteral("(case when ypstyle='20' then ypbigtype else yptype end)")},
        {QStringLiteral("yk_tj_ckwc"),
         QStringLiteral("    @start_date varchar(10),\n    @end_date varchar(10),\n"
                        "    @yp_style varchar(2)"),
         QStringLiteral("select depa_name, ") + kAmounts +
             QStringLiteral(" from yp_xy_out where ckdate>=@from_day and ckdate<@after_day and "
                            "yp_style=@yp_style group by depa_name order by depa_name"),
         QStringLiteral("select * from yp_xy_out where ckdate>=@from_day and ckdate<@after_day "
                        "and yp_style=@yp_style"),
         QStringLiteral("depa_name")},
        // Grouped by the one style chosen, so a period without lines gives no row at all.
        {QStringLiteral("yk_tj_rkwc"),
         QStringLiteral("    @start_date varchar(10),\n    @end_date varchar(10),\n"
                        "    @yp_style varchar(2)"),
         QStringLiteral("select ") + kAmounts +
             QStringLiteral(" from yp_xy_in where rkdate>=@from_day and rkdate<@after_day and "
                            "ypstyle=@yp_style group by ypstyle"),
         QStringLiteral("select * from yp_xy_in where rkdate>=@from_day and rkdate<@after_day "
                        "and ypstyle=@yp_style"),
         {}},
    };
    return all;
}

const Body& bodyOf(const QString& name) {
    for (const Body& body : bodies()) {
        if (body.name.compare(name, Qt::CaseInsensitive) == 0) {
            return body;
        }
    }
    throw DbError(QStringLiteral("没有这个存储过程：") + name);
}

// The period is converted with style 120 so that "yyyy-mm-dd" reads the same whatever the
// server's language; comparing the stored date-time itself keeps the date index usable.
QString tsqlOf(const Body& body) {
    return QStringLiteral("CREATE PROCEDURE ") + body.name + u'\n' + body.parameters +
           QStringLiteral(
               "\nAS\nBEGIN\n    SET NOCOUNT ON;\n"
               "    DECLARE @from_day datetime;\n    DECLARE @after_day datetime;\n"
               "    SET @from_day = convert(datetime, @start_date, 120);\n"
               "    SET @after_day = dateadd(day, 1, convert(datetime, @end_date, 120));\n    ") +
           body.select + QStringLiteral(";\n    RETURN 0;\nEND");
}

QDate dayOf(const QVariant& value) {
    const QString text = value.toString().trimmed();
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) {
        throw DbError(QStringLiteral("从字符串转换日期和/或时间时，转换失败：") + text);
    }
    return day;
}

}  // namespace

namespace {

// A procedure's text with its parameters bound from the call: the period as the first day and
// the day after the last, the others as given.
Statement bound(const QString& text, const ProcedureCall& call) {
    static const QRegularExpression parameter(QStringLiteral("@(\\w+)"));
    Statement s{QString(text).replace(parameter, QStringLiteral(":\\1")), {}};
    const QDate first = dayOf(call.value(u"start_date"));
    const QDate last = dayOf(call.value(u"end_date"));
    s.params.append({QStringLiteral(":from_day"), first.toString(QStringLiteral("yyyy-MM-dd"))});
    s.params.append(
        {QStringLiteral(":after_day"), last.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))});
    for (const ProcParam& p : call.params()) {
        const QString name = p.name.mid(1);
        if (name != u"start_date" && name != u"end_date" &&
            s.sql.contains(u':' + name, Qt::CaseInsensitive)) {
            s.params.append({u':' + name, p.value.toString()});
        }
    }
    return s;
}

}  // namespace

Statement embeddedSelect(const ProcedureCall& call) {
    return bound(bodyOf(call.name()).select, call);
}

Statement linesOf(const ProcedureCall& call, const QVariantMap& group, const QString& key) {
    const Body& body = bodyOf(call.name());
    Statement s = bound(body.lines, call);
    if (!body.groupExpression.isEmpty()) {
        s += sameGroup(group, key, body.groupExpression, QStringLiteral(":g1"));
    }
    return s;
}

QList<StoredProcedure> procedures() {
    QList<StoredProcedure> all;
    for (const Body& body : bodies()) {
        all.append({body.name, tsqlOf(body), [](Database& db, ProcedureCall& call) {
                        return db.query(embeddedSelect(call));
                    }});
    }
    return all;
}

}  // namespace orbista::warehouseprocedures
