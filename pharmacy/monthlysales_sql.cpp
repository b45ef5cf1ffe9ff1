/*
 * Builds the stored-procedure calls, filters and drill queries behind the monthly sales
 * statements. Each side has two procedures: number 1 gives the daily list and number 2 the summary
 * row. Both are called through callOf with whole-day bounds and a pharmacy code, and run executes
 * them in that order. A filter table per side turns the printout's start, end and depa values into
 * a Filter, with depa defaulting to the side's first pharmacy code. dayLines reads a day's
 * dispensed and handed-back lines straight from the tables, and cellsOf says which clicked column
 * selects which of those lines.
 */
#include "pharmacy/monthlysales_sql.h"

#include "db/database.h"
#include "pharmacy/pharmacyprocedures_sql.h"

#include <QDate>

namespace orbista::monthlysales {

namespace {

// Example: (Western, 2) gives pr_xy_tj2, and (Chinese, 1) gives pr_zy_tj1.
QString procedureName(Side side, int number) {
    return QStringLiteral("pr_%1_tj%2")
        .arg(side == Side::Western ? QStringLiteral("xy") : QStringLiteral("zy"))
        .arg(number);
}

// The whole days as the screens pass them: from 00:00:00 of the first to 23:59:59 of the last.
ProcedureCall callOf(Side side, int number, const QString& startDay, const QString& endDay,
                     const QString& pharmacy) {
    // A yyyy-mm-dd day is 10 characters; adding " 00:00:00" (9 characters) gives the 19 the
    // parameters declare. The pharmacy codes in pharmaciesOf are two characters, matching
    // varchar(2).
    ProcedureCall call(procedureName(side, number));
    call.in(QStringLiteral("@start_date"), startDay + QStringLiteral(" 00:00:00"),
            QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@end_date"), endDay + QStringLiteral(" 23:59:59"),
            QStringLiteral("varchar(19)"))
        .in(QStringLiteral("@depa"), pharmacy, QStringLiteral("varchar(2)"));
    return call;
}

// Finds a procedure's shipped definition by name among pharmacyprocedures::procedures(), for
// queryUnit's list of procedures.
StoredProcedure shipped(const QString& name) {
    return procedureNamed(pharmacyprocedures::procedures(), name);
}

}  // namespace

std::unique_ptr<ResultSet> dailyList(Database& db, Side side, const QString& startDay,
                                     const QString& endDay, const QString& pharmacy) {
    ProcedureCall call = callOf(side, 1, startDay, endDay, pharmacy);
    return db.call(call);
}

std::unique_ptr<ResultSet> summary(Database& db, Side side, const QString& startDay,
                                   const QString& endDay, const QString& pharmacy) {
    ProcedureCall call = callOf(side, 2, startDay, endDay, pharmacy);
    return db.call(call);
}

// Each list is built once. Code 05 appears on both sides under the same name, so a Filter carrying
// 05 is accepted by either side's choice.
const QList<Pharmacy>& pharmaciesOf(Side side) {
    static const QList<Pharmacy> western{{QStringLiteral("一门诊西药房"), QStringLiteral("01")},
                                         {QStringLiteral("二门诊西药房"), QStringLiteral("03")},
                                         {QStringLiteral("三门诊药房"), QStringLiteral("05")}};
    static const QList<Pharmacy> chinese{{QStringLiteral("一门诊中药房"), QStringLiteral("02")},
                                         {QStringLiteral("二门诊中药房"), QStringLiteral("04")},
                                         {QStringLiteral("三门诊药房"), QStringLiteral("05")}};
    return side == Side::Western ? western : chinese;
}

namespace {

// The depa choice accepts the side's codes and shows a prompt such as "药房代码：01 一门诊西药房, 03 …". Its
// default is the first code: 01 on the western side, 02 on the Chinese side. codes.first() needs a
// non-empty list, and pharmaciesOf always returns three entries.
FilterTable<Filter> filterTableOf(Side side) {
    QStringList codes;
    QStringList named;
    for (const Pharmacy& p : pharmaciesOf(side)) {
        codes << p.code;
        named << p.code + u' ' + p.name;
    }
    QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
    fields.append(
        {FilterSpec::choice(QStringLiteral("depa"),
                            QStringLiteral("药房代码：") + named.join(QStringLiteral(", ")),
                            codes.first(), codes),
         [](Filter& f, const QString& v) { f.pharmacy = v; }});
    return FilterTable<Filter>(fields);
}

// The first call, for either side, builds both tables, and later calls reuse them.
const FilterTable<Filter>& filterTable(Side side) {
    static const FilterTable<Filter> western = filterTableOf(Side::Western);
    static const FilterTable<Filter> chinese = filterTableOf(Side::Chinese);
    return side == Side::Western ? western : chinese;
}

}  // namespace

Filter Filter::from(Side side, const FilterValues& values) {
    return filterTable(side).from(values);
}

FilterValues Filter::values() const {
    return {{QStringLiteral("start"), startDay},
            {QStringLiteral("end"), endDay},
            {QStringLiteral("depa"), pharmacy}};
}

QList<FilterSpec> filterSpecs(Side side) {
    return filterTable(side).specs();
}

// Both procedures get the same period and pharmacy. Braced initialisation evaluates left to right,
// so the daily list runs before the summary.
SalesStatement run(Database& db, Side side, const Filter& filter) {
    return {dailyList(db, side, filter.startDay, filter.endDay, filter.pharmacy),
            summary(db, side, filter.startDay, filter.endDay, filter.pharmacy)};
}

// The split is on yp_style 20 and 21. The western side takes every other value, and isnull maps a
// null style to '' so null rows still count as western instead of dropping out of not in. The
// Chinese side takes only those two values.
QString sideCondition(Side side) {
    return side == Side::Western ? QStringLiteral("isnull(yp_style,'') not in ('20','21')")
                                 : QStringLiteral("yp_style in ('20','21')");
}

DrillFigure dayFigure() {
    return {QStringLiteral("day"),
            QStringLiteral("日期"),
            {QStringLiteral("day_str"), QStringLiteral("kind"), QStringLiteral("yp_style")},
            {},
            QStringLiteral("amount"),
            {QStringLiteral("kind"), QStringLiteral("yp_style")}};
}

// Column names are compared in lower case. Western: yuan selects the dispensed lines (kind 发药),
// and t_yuan the handed-back lines (病人退药). Chinese: yuan1 selects dispensed lines with yp_style
// 21, and yuan2 those with 20. Any other column, the counts included, returns nullopt and is not a
// drill cell.
CrossCells cellsOf(Side side) {
    return [side](const ResultSet&, int, const QString& column) -> std::optional<QVariantMap> {
        const QString name = column.toLower();
        const QString sold = QStringLiteral("发药");
        if (side == Side::Western) {
            if (name == u"yuan") {
                return QVariantMap{{QStringLiteral("kind"), sold}};
            }
            if (name == u"t_yuan") {
                return QVariantMap{{QStringLiteral("kind"), QStringLiteral("病人退药")}};
            }
        } else if (name == u"yuan1" || name == u"yuan2") {
            return QVariantMap{{QStringLiteral("kind"), sold},
                               {QStringLiteral("yp_style"),
                                name == u"yuan1" ? QStringLiteral("21") : QStringLiteral("20")}};
        }
        return std::nullopt;
    };
}

Statement dayLines(Side side, const Filter& filter, const QVariantMap& group) {
    // Whole days, as the statement reads them: from the first day to before the day after the
    // last.
    const QDate last = QDate::fromString(filter.endDay, Qt::ISODate);
    // An end day of the 31st of a month gives the 1st of the next month as the limit, so "< :t1"
    // keeps every time on the last day. An end day that does not parse is passed on unchanged.
    const QString after = last.isValid() ? last.addDays(1).toString(Qt::ISODate) : filter.endDay;
    const QString styles = sideCondition(side);
    // Both halves of the union list their columns in the same order: day_str, kind, at, docno,
    // name, yp_style, num, price, amount. The second half takes only yf_rk rows whose source is
    // 病人退药. isnull on both factors makes a missing price or count give an amount of 0 instead of
    // null.
    Statement s{
        QStringLiteral(
            "select l.* from (select convert(char(10),fydate,20) as day_str, N'发药' as kind, "
            "fydate as at, fycode as docno, fyname as name, yp_style, fynum as num, "
            "fyprice as price, isnull(fyprice,0)*isnull(fynum,0) as amount from mz_ypout_x "
            "where depa=:d1 and fydate>=:f1 and fydate<:t1 and ") +
            styles +
            QStringLiteral(
                " union all select convert(char(10),rkdate,20), N'病人退药', rkdate, rkcode, "
                "ypname, yp_style, num, lsprice, isnull(lsprice,0)*isnull(num,0) from yf_rk "
                "where depa=:d2 and rkdate>=:f2 and rkdate<:t2 and source=N'病人退药' and ") +
            styles + QStringLiteral(") l where 1=1"),
        {{QStringLiteral(":d1"), filter.pharmacy},
         {QStringLiteral(":f1"), filter.startDay},
         {QStringLiteral(":t1"), after},
         {QStringLiteral(":d2"), filter.pharmacy},
         {QStringLiteral(":f2"), filter.startDay},
         {QStringLiteral(":t2"), after}}};
    // One sameGroup condition is added per group key, and rows are then ordered by time, then by
    // document number.
    return s +
           sameGroup(group, QStringLiteral("day_str"), QStringLiteral("l.day_str"),
                     QStringLiteral(":g1")) +
           sameGroup(group, QStringLiteral("kind"), QStringLiteral("l.kind"),
                     QStringLiteral(":g2")) +
           sameGroup(group, QStringLiteral("yp_style"), QStringLiteral("l.yp_style"),
                     QStringLiteral(":g3")) +
           QStringLiteral(" order by l.at, l.docno");
}

// Both the sample SQL and the default query use the side's first pharmacy code. The samples hold
// the embedded selects of both procedures and the dayLines query with every group key empty, over
// a fixed period. The default query runs procedure 1 over the period it is given.
QueryUnit queryUnit(Side side) {
    const QString first = side == Side::Western ? QStringLiteral("01") : QStringLiteral("02");
    return {
        side == Side::Western ? QStringLiteral("Unit_yuexiao_x")
                              : QStringLiteral("Unit_yf_yuexiao_z"),
        [side, first] {
            return QStringList{
                pharmacyprocedures::embeddedSelect(callOf(side, 1, QStringLiteral("2026-03-01"),
                                                          QStringLiteral("2026-03-31"), first))
                    .sql,
                pharmacyprocedures::embeddedSelect(callOf(side, 2, QStringLiteral("2026-03-01"),
                                                          QStringLiteral("2026-03-31"), first))
                    .sql,
                dayLines(side, {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"), first},
                         {{QStringLiteral("day_str"), QString()},
                          {QStringLiteral("kind"), QString()},
                          {QStringLiteral("yp_style"), QString()}})
                    .sql};
        },
        {shipped(procedureName(side, 1)), shipped(procedureName(side, 2))},
        [side, first](const QString& start, const QString& end) {
            return pharmacyprocedures::embeddedSelect(callOf(side, 1, start, end, first));
        }};
}

}  // namespace orbista::monthlysales
