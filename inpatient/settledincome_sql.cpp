/*
 * Builds the SQL behind the settled inpatient income screen, printout, chart and drill, and runs
 * the main pair of queries. Every statement reads zy_cost rows with fystatus '已结' and compares
 * settlement days as "yyyy-mm-dd" text. The department is an optional exact-match parameter. run()
 * queries the lines first and queries the per-department totals only when there are lines,
 * recording each step before it starts so a caller can say which query failed. queryUnit lists the
 * texts of every statement shape, with and without a department.
 */
#include "inpatient/settledincome_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "db/resultset.h"

namespace orbista::settledincome {

namespace {

// "  and  convert(char(10),jzdate,20)>=:a2\n  and  convert(char(10),jzdate,20)<=:a3", each
// comparison on its own line as the statements have always been laid out.
Statement settlementDays(const QString& lead, const QString& from, const QString& to,
                         const QString& startDay, const QString& endDay) {
    // jzdate is converted to style-20 text, and its first ten characters are the date. Inclusive
    // string bounds therefore cover whole days, and a line settled late on the end day still
    // passes.
    const QString day = convertedDay(QStringLiteral("jzdate"), DayForm::char20());
    // from and to are both the placeholders written into the text and the parameter keys. Each
    // caller passes its own pair (:a2/:a3 or :b1/:b2) so they cannot clash with the caller's other
    // parameters.
    return {
        lead + day + QStringLiteral(">=") + from + u'\n' + lead + day + QStringLiteral("<=") + to,
        {{from, startDay}, {to, endDay}}};
}

}  // namespace

Statement settledLines(const std::optional<QString>& department, const QString& startDay,
                       const QString& endDay) {
    Statement s{QStringLiteral("select * from zy_cost \nwhere  fystatus='已结'\n"), {}};
    // With no department, neither the clause nor :a1 is added, so lines of every department are
    // listed.
    if (department) {
        s += Statement{QStringLiteral("  and  fydepa=:a1\n"),
                       {{QStringLiteral(":a1"), *department}}};
    }
    return s +
           settlementDays(QStringLiteral("  and  "), QStringLiteral(":a2"), QStringLiteral(":a3"),
                          startDay, endDay) +
           QStringLiteral("\norder by jzdate,code ");
}

Statement incomeByDepartment(const std::optional<QString>& department, const QString& startDay,
                             const QString& endDay) {
    Statement s{QStringLiteral("select fydepa,sum(isnull(fynum,0)*isnull(fyprice,0)) as shouru_sum "
                               "from zy_cost \n"),
                {}};
    // Either branch leaves an open where clause, so settlementDays can always append with " and ".
    // The status test follows the department test here.
    if (department) {
        s += Statement{QStringLiteral(" where  fydepa=:b0 and fystatus='已结'\n"),
                       {{QStringLiteral(":b0"), *department}}};
    } else {
        s = s + QStringLiteral(" where  fystatus='已结'\n");
    }
    // Grouping by fydepa gives one row per department, so when a department is set there is at
    // most one row.
    return s +
           settlementDays(QStringLiteral(" and "), QStringLiteral(":b1"), QStringLiteral(":b2"),
                          startDay, endDay) +
           QStringLiteral("\ngroup by fydepa \norder by fydepa ");
}

Statement departmentsByCode() {
    return {QStringLiteral("select code,name from data_depa order by code"), {}};
}

Statement monthTotals(const Filter& filter) {
    // The span is the twelve months ending with the month of endDay and ignores startDay. The
    // chart's months can therefore reach back before the screen's period.
    const TwelveMonths span = TwelveMonths::ending(filter.endDay);
    const QString month = monthOf(QStringLiteral("jzdate"));
    Statement s{QStringLiteral("select ") + month +
                    QStringLiteral(" as month,sum(isnull(fynum,0)*isnull(fyprice,0)) as amount "
                                   "from zy_cost where fystatus='已结'"),
                {}};
    if (filter.department) {
        s += Statement{QStringLiteral(" and fydepa=:b0"),
                       {{QStringLiteral(":b0"), *filter.department}}};
    }
    return s +
           settlementDays(QStringLiteral(" and "), QStringLiteral(":b1"), QStringLiteral(":b2"),
                          span.firstDay, span.lastDay) +
           QStringLiteral(" group by ") + month + QStringLiteral(" order by month");
}

ChartData chartOf(Database& db, const Filter& filter, ResultSet& totals) {
    ChartData chart;
    // With a department, its name and a space come before the start day. Without one, the title
    // runs straight from the label to the start day.
    chart.title = QStringLiteral("住院收入统计 %1%2 至 %3")
                      .arg(filter.department ? *filter.department + u' ' : QString(),
                           filter.startDay, filter.endDay);
    // The bars come from the totals already fetched. Only the month totals are queried here, so
    // chartOf makes a single database call.
    chart.groups =
        groupsOf(totals, totals.columnIndex(u"fydepa"), totals.columnIndex(u"shouru_sum"));
    auto months = db.query(monthTotals(filter));
    chart.months = monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

const FilterTable<Filter>& Filter::table() {
    // The function-local static is built once, on first use, and describes only the period fields.
    static const FilterTable<Filter> table(periodFields(&Filter::startDay, &Filter::endDay));
    return table;
}

Outcome run(Database& db, const Filter& filter, Step* reached) {
    // The step is written only when the caller passed somewhere to put it, so nullptr is allowed.
    const auto reach = [reached](Step step) {
        if (reached) {
            *reached = step;
        }
    };
    reach(Step::Lines);
    Outcome outcome{db.query(settledLines(filter.department, filter.startDay, filter.endDay)),
                    nullptr};
    // When no line is settled in the range, totals stays null and callers must test it before use.
    if (outcome.lines->isEmpty()) {
        return outcome;
    }
    // The step is set before the query so that a failure inside it is reported as Totals, not
    // Lines.
    reach(Step::Totals);
    outcome.totals =
        db.query(incomeByDepartment(filter.department, filter.startDay, filter.endDay));
    return outcome;
}

DrillFigure departmentFigure() {
    return {QStringLiteral("department"),
            QStringLiteral("费用部门"),
            {QStringLiteral("fydepa")},
            QStringLiteral("shouru_sum"),
            QStringLiteral("amount")};
}

// Unlike settledLines, this ignores filter.department and narrows to the clicked group's fydepa
// through sameGroup. It adds each line's amount, computed as the totals compute it.
Statement departmentLines(const Filter& filter, const QVariantMap& group) {
    return Statement{QStringLiteral("select *,isnull(fynum,0)*isnull(fyprice,0) as amount "
                                    "from zy_cost where fystatus='已结'"),
                     {}} +
           settlementDays(QStringLiteral(" and "), QStringLiteral(":b1"), QStringLiteral(":b2"),
                          filter.startDay, filter.endDay) +
           sameGroup(group, QStringLiteral("fydepa"), QStringLiteral("fydepa"),
                     QStringLiteral(":g1")) +
           QStringLiteral(" order by jzdate,code");
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitzy_shouru_totalquery"),
            [] {
                QStringList texts;
                // An engaged empty string and nullopt give both shapes of each statement, with and
                // without the department clause. The days are left empty because only the SQL text
                // is collected.
                for (const auto& department :
                     {std::optional<QString>(QString()), std::optional<QString>()}) {
                    texts << settledLines(department, {}, {}).sql
                          << incomeByDepartment(department, {}, {}).sql
                          << monthTotals({department, {}, {}}).sql;
                }
                return texts << departmentsByCode().sql;
            },
            {},
            [](const QString& start, const QString& end) {
                return incomeByDepartment(std::nullopt, start, end);
            }};
}

}  // namespace orbista::settledincome
