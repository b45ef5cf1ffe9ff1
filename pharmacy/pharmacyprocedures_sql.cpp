/*
 * Defines eight pharmacy report procedures once, as a table of bodies, and derives two things from
 * each. One is the T-SQL CREATE PROCEDURE text (tsqlOf); the other is a plain parameterised select
 * that gives the same rows without the server procedure (embeddedSelect). Each body's select is
 * written against @depa, @from_day, @after_day and similar names. In the T-SQL text these are
 * procedure parameters or locals declared from the period; in the embedded form every @name
 * becomes :name and is bound. procedures() pairs the two forms for each body, and mz_ypout_query
 * returns its sum through an OUTPUT parameter instead of rows.
 */
#include "pharmacy/pharmacyprocedures_sql.h"

#include <QDate>
#include <QRegularExpression>

namespace orbista::pharmacyprocedures {

namespace {

// How a procedure takes its period; the body compares the stored date-times with
// @from_day (first day) and before @after_day (the day after the last), so the date indexes
// serve it. The monthly statements also use @month ("yyyy-mm" of the first day) and
// @month_first (that month's first day) for the opening stock.
enum class Period {
    Days,       // @startdate, @enddate "yyyy-mm-dd"
    DayTimes,   // @start_date "yyyy-mm-dd 00:00:00", @end_date "yyyy-mm-dd 23:59:59"
    SingleDay,  // @pcdate "yyyy-mm-dd"
};

// One procedure: its name, the declaration placed after CREATE PROCEDURE, how its period is
// passed, and the select it runs.
struct Body {
    QString name;
    QString parameters;  // the T-SQL declaration
    Period period;
    QString select;
};

// --- sides of a statement and the lines they read ---

QString westernSide(const QString& style) {
    // Sides are templates: %1 stays in the returned text and is filled later with the style
    // column, for example "x.yp_style" in salesLines. A line with no style counts as western.
    return QStringLiteral("isnull(%1,'') not in ('20','21')").arg(style);
}
QString chineseSide(const QString& style) {
    // Styles 20 and 21 only; a null style fails this test, so such a line falls on the western
    // side alone.
    return QStringLiteral("%1 in ('20','21')").arg(style);
}

// Sales lines are priced at dispensing price times quantity, stock movements at retail price times
// quantity; nulls count as zero.
const QString kSaleAmount = QStringLiteral("isnull(fyprice,0)*isnull(fynum,0)");
const QString kRetailAmount = QStringLiteral("isnull(lsprice,0)*isnull(num,0)");

// The pharmacy's dispensed lines of the period on one side, with the drug's special class
// ("" for an ordinary drug).
QString salesLines(const QString& side) {
    // Each line's tsyp is the largest special class any catalogue row with its drug code carries,
    // or "" when there is none, so kOrdinary takes in ordinary drugs.
    return QStringLiteral(
               "(select x.fycode, x.yp_style, isnull(x.fyprice,0)*isnull(x.fynum,0) as je, "
               "isnull((select max(y.tsyp) from data_yp_x y where y.code=x.ypcode),'') as tsyp "
               "from mz_ypout_x x where x.depa=@depa and x.fydate>=@from_day and "
               "x.fydate<@after_day and %1) as s")
        .arg(side.arg(QStringLiteral("x.yp_style")));
}

// The sum of `amount` over `table`'s lines of the pharmacy and side from `from` to before
// `to`, zero when there are none.
QString movement(const QString& table, const QString& amount, const QString& dateColumn,
                 const QString& side, const QString& from, const QString& to,
                 const QString& extra = {}) {
    // The range is half-open, so a `to` of @from_day stops before the period's first day; `extra`
    // is appended inside the where clause, for example a source condition.
    return QStringLiteral(
               "isnull((select sum(%1) from %2 where depa=@depa and %3>=%4 and %3<%5 "
               "and %6%7),0)")
        .arg(amount, table, dateColumn, from, to, side.arg(QStringLiteral("yp_style")), extra);
}

QString receiptsFrom(const QString& source, const QString& side) {
    // Receipts of the period from one source, matched by exact text and rounded to cents.
    return QStringLiteral("round(") +
           movement(QStringLiteral("yf_rk"), kRetailAmount, QStringLiteral("rkdate"), side,
                    QStringLiteral("@from_day"), QStringLiteral("@after_day"),
                    QStringLiteral(" and source=N'") + source + u'\'') +
           QStringLiteral(",2)");
}

// The month's opening balance carried forward to the first day of the period.
QString openingStock(const QString& side) {
    const QString before = QStringLiteral("@from_day");
    const QString monthFirst = QStringLiteral("@month_first");
    // The month's stored balance (yf_jc) plus receipts, minus sales and losses, from the month's
    // first day up to but not including @from_day. When the period starts on the 1st both bounds
    // are the same day, so each movement is 0 and the opening equals the stored balance.
    return QStringLiteral(
               "round(isnull((select sum(jcmoney) from yf_jc where depa=@depa and "
               "jcmonth=@month and %1),0)+")
               .arg(side.arg(QStringLiteral("yp_style"))) +
           movement(QStringLiteral("yf_rk"), kRetailAmount, QStringLiteral("rkdate"), side,
                    monthFirst, before) +
           u'-' +
           movement(QStringLiteral("mz_ypout_x"), kSaleAmount, QStringLiteral("fydate"), side,
                    monthFirst, before) +
           u'-' +
           movement(QStringLiteral("yf_bs"), kRetailAmount, QStringLiteral("bsdate"), side,
                    monthFirst, before) +
           QStringLiteral(",2)");
}

QString losses(const QString& side) {
    return QStringLiteral("round(") +
           movement(QStringLiteral("yf_bs"), kRetailAmount, QStringLiteral("bsdate"), side,
                    QStringLiteral("@from_day"), QStringLiteral("@after_day")) +
           QStringLiteral(",2)");
}

// The prescriptions and amount of the sales lines meeting `condition` ("" for all).
QString salesClass(const QString& condition, int number) {
    const QString when = condition.isEmpty() ? QStringLiteral("1=1") : condition;
    // Prescriptions are counted as distinct fycode values; the CASE yields null for lines outside
    // the condition, which count and sum skip, and a class with no lines sums to 0. `number`
    // suffixes the columns, so 7 gives num7 and yuan7.
    return QStringLiteral(
               "count(distinct case when %1 then fycode end) as num%2, "
               "round(isnull(sum(case when %1 then je end),0),2) as yuan%2")
        .arg(when)
        .arg(number);
}

// The four special classes; kOrdinary is its complement, which also holds the "" of ordinary
// drugs.
const QString kSpecial = QStringLiteral("tsyp in (N'麻醉',N'精神',N'毒性',N'贵重自费')");
const QString kOrdinary = QStringLiteral("tsyp not in (N'麻醉',N'精神',N'毒性',N'贵重自费')");

QString receiptsAndLosses(const QString& side) {
    // jine1 is the opening stock, jine2 to jine5 are receipts from four sources (the last being
    // patient returns) and bs_yuan is losses, all over the same side.
    return openingStock(side) + QStringLiteral(" as jine1, ") +
           receiptsFrom(QStringLiteral("药库"), side) + QStringLiteral(" as jine2, ") +
           receiptsFrom(QStringLiteral("制剂"), side) + QStringLiteral(" as jine3, ") +
           receiptsFrom(QStringLiteral("调剂"), side) + QStringLiteral(" as jine4, ") +
           receiptsFrom(QStringLiteral("病人退药"), side) + QStringLiteral(" as jine5, ") +
           losses(side) + QStringLiteral(" as bs_yuan");
}

QString westernSummary() {
    // The side is passed with %1 still open, for movement and salesLines to fill with their own
    // column.
    const QString side = westernSide(QStringLiteral("%1"));
    const QString classes = salesClass(kOrdinary, 1) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'麻醉'"), 2) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'精神'"), 3) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'毒性'"), 4) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'贵重自费'"), 5) +
                            QStringLiteral(", ") + salesClass(kSpecial, 6) + QStringLiteral(", ") +
                            salesClass({}, 7);
    // Three levels: the innermost turns the sales lines into num/yuan pairs, the middle adds the
    // stock figures as scalar subqueries, and the outer derives jine6 (opening plus receipts),
    // jine7 (all sales) and jine8 (jine6 less sales and losses).
    return QStringLiteral(
               "select t.*, round(t.jine1+t.jine2+t.jine3+t.jine4+t.jine5,2) as jine6, "
               "t.yuan7 as jine7, "
               "round(t.jine1+t.jine2+t.jine3+t.jine4+t.jine5-t.yuan7-t.bs_yuan,2) "
               "as jine8 from (select c.*, ") +
           receiptsAndLosses(side) + QStringLiteral(" from (select ") + classes +
           QStringLiteral(" from ") + salesLines(side) + QStringLiteral(") as c) as t");
}

QString chineseSummary() {
    const QString side = chineseSide(QStringLiteral("%1"));
    const QString classes = salesClass(QStringLiteral("yp_style='21'"), 1) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("yp_style='20'"), 2) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'麻醉'"), 3) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'毒性'"), 4) + QStringLiteral(", ") +
                            salesClass(QStringLiteral("tsyp=N'贵重自费'"), 5) +
                            QStringLiteral(", ") + salesClass(kOrdinary, 6) + QStringLiteral(", ") +
                            salesClass({}, 7);
    // Unlike the western summary, jine6 here leaves out the opening stock; jine8 is the style 21
    // amount, jine9 repeats all sales, and jine10 is the closing figure.
    return QStringLiteral(
               "select t.*, round(t.jine2+t.jine3+t.jine4+t.jine5,2) as jine6, "
               "t.yuan7 as jine7, t.yuan1 as jine8, t.yuan7 as jine9, "
               "round(t.jine1+t.jine2+t.jine3+t.jine4+t.jine5-t.yuan7-t.bs_yuan,2) "
               "as jine10 from (select c.*, ") +
           receiptsAndLosses(side) + QStringLiteral(" from (select ") + classes +
           QStringLiteral(" from ") + salesLines(side) + QStringLiteral(") as c) as t");
}

// The western daily list: prescriptions and amount dispensed, and the amount patients
// handed back, on each day that has either.
QString westernDays() {
    const QString side = westernSide(QStringLiteral("yp_style"));
    // Sales and patient returns are stacked with union all; return rows carry a null fycode, so
    // they add to t_yuan without counting as prescriptions, and a day with returns only shows num
    // 0. %3 appears twice and both places are filled with the side.
    return QStringLiteral(
               "select day_str, count(distinct fycode) as num, round(sum(je),2) as yuan, "
               "round(sum(tje),2) as t_yuan from ("
               "select convert(char(10),fydate,20) as day_str, fycode, %1 as je, 0 as tje "
               "from mz_ypout_x where depa=@depa and fydate>=@from_day and fydate<@after_day "
               "and %3 union all "
               "select convert(char(10),rkdate,20), null, 0, %2 from yf_rk where depa=@depa "
               "and rkdate>=@from_day and rkdate<@after_day and source=N'病人退药' and %3"
               ") as d group by day_str order by day_str")
        .arg(kSaleAmount, kRetailAmount, side);
}

// The Chinese daily list: patent (1) and herbal (2) prescriptions and amounts.
QString chineseDays() {
    // Each sales line keeps its style, so one grouped pass splits both kinds; the else 0 makes a
    // day with only one kind show 0 for the other amount.
    return QStringLiteral(
               "select day_str, count(distinct case when yp_style='21' then fycode end) as num1, "
               "round(sum(case when yp_style='21' then je else 0 end),2) as yuan1, "
               "count(distinct case when yp_style='20' then fycode end) as num2, "
               "round(sum(case when yp_style='20' then je else 0 end),2) as yuan2 from ("
               "select convert(char(10),fydate,20) as day_str, fycode, yp_style, %1 as je "
               "from mz_ypout_x where depa=@depa and fydate>=@from_day and fydate<@after_day "
               "and %2) as d group by day_str order by day_str")
        .arg(kSaleAmount, chineseSide(QStringLiteral("yp_style")));
}

// Sales of the five goods classes by department (@bz "1") or doctor ("2").
QString salesByClass(const QString& lines) {
    // One fee column per style, in this fixed order: fee1 is 01, fee2 is 20, fee3 is 21, fee4 is
    // 30 and fee5 is 31. The grouped column is named fydepa even when it holds the doctor.
    QString select = QStringLiteral("select fydepa");
    const char* styles[] = {"01", "20", "21", "30", "31"};
    for (int i = 0; i < 5; ++i) {
        select += QStringLiteral(
                      ", round(sum(case when yp_style='%1' then amount else 0 end),2) "
                      "as fee%2")
                      .arg(QLatin1String(styles[i]))
                      .arg(i + 1);
    }
    return select + QStringLiteral(" from (") + lines +
           QStringLiteral(") as c group by fydepa order by fydepa");
}

// Limits the lines to the five styles that salesByClass has columns for.
const QString kClassStyles = QStringLiteral("yp_style in ('01','20','21','30','31')");

QString stockTakeSheet() {
    // Each line's s and z quantities are valued at retail price; py_num and py_fee take the excess
    // of s over z, pk_num and pk_fee the excess of z over s, so at most one pair is nonzero on any
    // line. For example, s 10 and z 7 give py_num 3 and pk_num 0.
    return QStringLiteral(
        "select convert(char(10),pcdate,20) as pcdate, ypbigtype, ph, ypname, ypyxq, ypgg, "
        "ypunit, lsprice, s_pcnum, s_pcfee, z_pcnum, z_pcfee, "
        "case when s_pcnum>z_pcnum then s_pcnum-z_pcnum else 0 end as py_num, "
        "case when s_pcfee>z_pcfee then round(s_pcfee-z_pcfee,2) else 0 end as py_fee, "
        "case when s_pcnum<z_pcnum then z_pcnum-s_pcnum else 0 end as pk_num, "
        "case when s_pcfee<z_pcfee then round(z_pcfee-s_pcfee,2) else 0 end as pk_fee, memo "
        "from (select pcdate, ypbigtype, ph, ypname, ypyxq, ypgg, ypunit, lsprice, ypcode, "
        "isnull(pccount,0) as s_pcnum, round(isnull(pccount,0)*isnull(lsprice,0),2) as s_pcfee, "
        "isnull(zmcount,0) as z_pcnum, round(isnull(zmcount,0)*isnull(lsprice,0),2) as z_pcfee, "
        "memo from yf_pc where depa=@depa and ypbigtype=@bigtype and pcdate>=@from_day and "
        "pcdate<@after_day) as p order by ypcode, ph");
}

// The dispensed amount behind the dispensing list; a column without a value matches a
// pattern as an empty text, so a "%" pattern never leaves a line out.
QString dispensedAmount() {
    // Each of the five patterns is bound as passed; a sum over no lines gives 0 through the outer
    // isnull.
    return QStringLiteral(
        "select isnull(sum(isnull(fyprice,0)*isnull(fynum,0)),0) as price from mz_ypout_x "
        "where depa=@depa and fydate>=@from_day and fydate<@after_day "
        "and isnull(outman,'') like @outman escape '\\' "
        "and isnull(fydepa,'') like @fydepa escape '\\' "
        "and isnull(fydoctor,'') like @fydoctor escape '\\' "
        "and isnull(fycode,'') like @fycode escape '\\' "
        "and isnull(fyname,'') like @fyname escape '\\'");
}

// Shared by the two by-class procedures, where @bz picks department or doctor.
const QString kDaysParameters =
    QStringLiteral("    @startdate varchar(10),\n    @enddate varchar(10),\n    @bz varchar(1)");
// Shared by the four statement procedures; 19 characters fit "yyyy-mm-dd hh:mm:ss".
const QString kStatementParameters = QStringLiteral(
    "    @start_date varchar(19),\n    @end_date varchar(19),\n    @depa varchar(2)");

const QList<Body>& bodies() {
    // Built once, and name lookups walk it in order. The outpatient by-class body counts fyprice
    // alone and only lines whose tk_flag is 0 or 1, while the inpatient body multiplies by fynum.
    static const QList<Body> all{
        {QStringLiteral("mzfy_query"), kDaysParameters, Period::Days,
         salesByClass(QStringLiteral("select case when @bz='2' then fydoctor else fydepa end as "
                                     "fydepa, yp_style, isnull(fyprice,0) as amount from mz_cost "
                                     "where fydate>=@from_day and fydate<@after_day and "
                                     "tk_flag in ('0','1') and ") +
                      kClassStyles)},
        {QStringLiteral("zy_fy_query"), kDaysParameters, Period::Days,
         salesByClass(QStringLiteral("select case when @bz='2' then fydoctor else fydepa end as "
                                     "fydepa, yp_style, isnull(fyprice,0)*isnull(fynum,0) as "
                                     "amount from zy_cost where fydate>=@from_day and "
                                     "fydate<@after_day and ") +
                      kClassStyles)},
        {QStringLiteral("pr_yfpc_rep"),
         QStringLiteral(
             "    @depa varchar(2),\n    @bigtype varchar(20),\n    @pcdate varchar(10)"),
         Period::SingleDay, stockTakeSheet()},
        {QStringLiteral("mz_ypout_query"),
         QStringLiteral("    @flag varchar(10),\n    @depa varchar(2),\n"
                        "    @startdate varchar(10),\n    @enddate varchar(10),\n"
                        "    @outman varchar(20),\n    @fydepa varchar(20),\n"
                        "    @fydoctor varchar(20),\n    @fycode varchar(20),\n"
                        "    @fyname varchar(50),\n    @price decimal(19,4) OUTPUT"),
         Period::Days, dispensedAmount()},
        {QStringLiteral("pr_xy_tj1"), kStatementParameters, Period::DayTimes, westernDays()},
        {QStringLiteral("pr_xy_tj2"), kStatementParameters, Period::DayTimes, westernSummary()},
        {QStringLiteral("pr_zy_tj1"), kStatementParameters, Period::DayTimes, chineseDays()},
        {QStringLiteral("pr_zy_tj2"), kStatementParameters, Period::DayTimes, chineseSummary()},
    };
    return all;
}

// Names match without regard to case; an unknown name throws a DbError that names it.
const Body& bodyOf(const QString& name) {
    for (const Body& body : bodies()) {
        if (body.name.compare(name, Qt::CaseInsensitive) == 0) {
            return body;
        }
    }
    throw DbError(QStringLiteral("没有这个存储过程：") + name);
}

// Style 120 reads "yyyy-mm-dd" the same whatever the server's language.
QString periodDeclarations(Period period) {
    // left(…,10) takes the day part, so "yyyy-mm-dd" and "yyyy-mm-dd 00:00:00" give the same
    // @from_day; @after_day is the next midnight, so "< @after_day" keeps every time on the last
    // day.
    const auto days = [](const QString& first, const QString& last) {
        return QStringLiteral(
                   "    DECLARE @from_day datetime;\n    DECLARE @after_day datetime;\n"
                   "    SET @from_day = convert(datetime, left(%1,10), 120);\n"
                   "    SET @after_day = dateadd(day, 1, convert(datetime, "
                   "left(%2,10), 120));\n")
            .arg(first, last);
    };
    switch (period) {
        case Period::Days:
            return days(QStringLiteral("@startdate"), QStringLiteral("@enddate"));
        case Period::SingleDay:
            return days(QStringLiteral("@pcdate"), QStringLiteral("@pcdate"));
        case Period::DayTimes:
            // DayTimes also declares the month of the first day and that month's first day, which
            // openingStock needs.
            return days(QStringLiteral("@start_date"), QStringLiteral("@end_date")) +
                   QStringLiteral(
                       "    DECLARE @month char(7);\n    DECLARE @month_first "
                       "datetime;\n    SET @month = left(@start_date,7);\n"
                       "    SET @month_first = convert(datetime, @month+'-01', 120);\n");
    }
    // Reached only for a value outside the three periods, which then gets no declarations.
    return {};
}

QString tsqlOf(const Body& body) {
    // mz_ypout_query assigns its single sum to the OUTPUT @price instead of returning rows.
    QString select = body.select + u';';
    if (body.name == u"mz_ypout_query") {
        select = QStringLiteral("SELECT @price = q.price FROM (") + body.select +
                 QStringLiteral(") AS q;");
    }
    // SET NOCOUNT ON comes first, then the period declarations, then the select that uses them.
    return QStringLiteral("CREATE PROCEDURE ") + body.name + u'\n' + body.parameters +
           QStringLiteral("\nAS\nBEGIN\n    SET NOCOUNT ON;\n") + periodDeclarations(body.period) +
           QStringLiteral("    ") + select + QStringLiteral("\n    RETURN 0;\nEND");
}

QDate dayOf(const QVariant& value) {
    // Trimmed and cut to 10 characters, so a date-time text yields its day; anything that does not
    // then parse as yyyy-MM-dd throws.
    const QString text = value.toString().trimmed().left(10);
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) {
        throw DbError(QStringLiteral("从字符串转换日期和/或时间时，转换失败：") + value.toString());
    }
    return day;
}

QString text(const QDate& day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

Statement embeddedSelect(const ProcedureCall& call) {
    const Body& body = bodyOf(call.name());
    static const QRegularExpression parameter(QStringLiteral("@(\\w+)"));
    // Every @word becomes :word, including the locals @from_day, @after_day, @month and
    // @month_first, which are bound here from the call instead of being declared.
    Statement s{QString(body.select).replace(parameter, QStringLiteral(":\\1")), {}};
    QDate first;
    QDate last;
    switch (body.period) {
        case Period::Days:
            first = dayOf(call.value(u"startdate"));
            last = dayOf(call.value(u"enddate"));
            break;
        case Period::SingleDay:
            first = last = dayOf(call.value(u"pcdate"));
            break;
        case Period::DayTimes:
            first = dayOf(call.value(u"start_date"));
            last = dayOf(call.value(u"end_date"));
            s.params.append({QStringLiteral(":month"), first.toString(QStringLiteral("yyyy-MM"))});
            // first.day() is the day of the month, so addDays(1 - day) lands on the 1st; from the
            // 17th that is addDays(-16).
            s.params.append({QStringLiteral(":month_first"), text(first.addDays(1 - first.day()))});
            break;
    }
    s.params.append({QStringLiteral(":from_day"), text(first)});
    // The last day plus one, matching the T-SQL @after_day.
    s.params.append({QStringLiteral(":after_day"), text(last.addDays(1))});
    // The call's own values fill the remaining names, each with its first character dropped.
    // Output parameters are skipped; an input is bound only when :name appears as a whole word,
    // ignoring case, and is not already bound, so the computed period values win. For
    // mz_ypout_query, @startdate does not occur in the select and is left out, while @depa and
    // @outman are bound.
    for (const ProcParam& p : call.params()) {
        const QString name = p.name.mid(1);
        if (!p.output &&
            s.sql.contains(QRegularExpression(u':' + name + QStringLiteral("\\b"),
                                              QRegularExpression::CaseInsensitiveOption))) {
            if (!std::any_of(s.params.cbegin(), s.params.cend(),
                             [&](const Param& bound) { return bound.name == u':' + name; })) {
                s.params.append({u':' + name, p.value.toString()});
            }
        }
    }
    return s;
}

QList<StoredProcedure> procedures() {
    QList<StoredProcedure> all;
    for (const Body& body : bodies()) {
        if (body.name == u"mz_ypout_query") {
            // The sum comes from the first column of the first row and is written back to the
            // call's price at four decimals, matching decimal(19,4); the call then gets an empty
            // result set.
            all.append({body.name, tsqlOf(body), [](Database& db, ProcedureCall& call) {
                            const Money price = db.query(embeddedSelect(call))->money(0, 0);
                            call.setValue(u"price", price.toString(4));
                            return std::make_unique<ResultSet>();
                        }});
            continue;
        }
        all.append({body.name, tsqlOf(body), [](Database& db, ProcedureCall& call) {
                        // Every other procedure returns the select's rows directly.
                        return db.query(embeddedSelect(call));
                    }});
    }
    return all;
}

}  // namespace orbista::pharmacyprocedures
