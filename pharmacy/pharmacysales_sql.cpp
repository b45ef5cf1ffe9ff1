/*
 * Holds the data side of the two sales windows: the variant table, the procedure call, the
 * filter's value table, and the statements behind a cell's lines and the monthly chart. The window
 * and the printout both reach the data through run() and sales(), which call the variant's stored
 * procedure with @startdate, @enddate and @bz. monthTotals and cellLines build their own selects
 * over mz_cost or zy_cost with the same rules. Outpatient lines count fyprice alone and keep only
 * tk_flag 0 or 1; inpatient lines multiply fyprice by fynum.
 */
#include "pharmacy/pharmacysales_sql.h"

#include "db/database.h"
#include "db/dayrange.h"
#include "pharmacy/pharmacyprocedures_sql.h"

namespace orbista::pharmacysales {

namespace {

// The days go to the procedure as the pickers show them, even when the start is later.
ProcedureCall callOf(const Variant& v, const QString& startDay, const QString& endDay,
                     Grouping grouping) {
    // @bz is "2" only for Doctor; Department sends "1".
    ProcedureCall call(v.procedure);
    call.in(QStringLiteral("@startdate"), startDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@enddate"), endDay, QStringLiteral("varchar(10)"))
        .in(QStringLiteral("@bz"),
            grouping == Grouping::Doctor ? QStringLiteral("2") : QStringLiteral("1"),
            QStringLiteral("varchar(1)"));
    return call;
}

// The five goods styles behind fee1 to fee5; lines of any other style are left out of both the
// chart totals and the cell lines.
const QString kClassStyles = QStringLiteral("yp_style in ('01','20','21','30','31')");

// Looks up the variant's body among the procedures defined in pharmacyprocedures, by name.
StoredProcedure shipped(const QString& name) {
    return procedureNamed(pharmacyprocedures::procedures(), name);
}

}  // namespace

const QList<Variant>& variants() {
    // Static, so the Variant references held by screens and the pointers captured by printouts,
    // drills and query units stay valid.
    static const QList<Variant> all{
        {QStringLiteral("Tfrm_yfxs_query"), QStringLiteral("Unitfrm_yfxs_query"),
         QStringLiteral("门诊药房销售信息查询"), QStringLiteral("mzfy_query"),
         QStringLiteral("门 诊 药 房 销 售 查 询")},
        {QStringLiteral("Tfrm_zyfy_total"), QStringLiteral("Unitzyfy_total"),
         QStringLiteral("住院药房销售信息查询"), QStringLiteral("zy_fy_query"),
         QStringLiteral("住 院 药 房 销 售 查 询")},
    };
    return all;
}

std::unique_ptr<ResultSet> sales(Database& db, const Variant& variant, const QString& startDay,
                                 const QString& endDay, Grouping grouping) {
    ProcedureCall call = callOf(variant, startDay, endDay, grouping);
    return db.call(call);
}

const FilterTable<Filter>& Filter::table() {
    // Built once on first use: periodFields adds start and end, then bz maps "1" and "2" to the
    // groupings, with "1" as the default.
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields.append(choiceField<Filter, Grouping>(
            QStringLiteral("bz"), QStringLiteral("1 按部门, 2 按医生"), QStringLiteral("1"),
            {{QStringLiteral("1"), Grouping::Department}, {QStringLiteral("2"), Grouping::Doctor}},
            &Filter::grouping));
        return FilterTable<Filter>(fields);
    }();
    return table;
}

FilterValues Filter::values() const {
    // The inverse of from(): the keys start, end and bz, so a stored record rebuilds the same
    // Filter.
    return {{QStringLiteral("start"), startDay},
            {QStringLiteral("end"), endDay},
            {QStringLiteral("bz"),
             grouping == Grouping::Doctor ? QStringLiteral("2") : QStringLiteral("1")}};
}

std::unique_ptr<ResultSet> run(Database& db, const Variant& variant, const Filter& filter) {
    return sales(db, variant, filter.startDay, filter.endDay, filter.grouping);
}

Statement monthTotals(const Variant& variant, const Filter& filter) {
    // The twelve months end with the end day's month, whatever the start day; an end day in May
    // covers June of the year before through May.
    const TwelveMonths span = TwelveMonths::ending(filter.endDay);
    const QString month = monthOf(QStringLiteral("fydate"));
    // The outpatient case is recognised by its procedure name; every other variant reads zy_cost.
    const bool outpatient = variant.procedure == u"mzfy_query";
    // The heading is a column, not a value: the procedure's two groupings.
    const QString heading =
        filter.grouping == Grouping::Doctor ? QStringLiteral("fydoctor") : QStringLiteral("fydepa");
    const QString amount = outpatient ? QStringLiteral("isnull(fyprice,0)")
                                      : QStringLiteral("isnull(fyprice,0)*isnull(fynum,0)");
    // mz_cost's fydate is ranged with the varchar(20) day form and zy_cost's with char(20).
    const DayForm form =
        outpatient ? DayForm::varchar20().inParentheses() : DayForm::char20().inParentheses();
    // The inner query rounds each month, heading and style sum to two places; the outer query adds
    // those rounded figures. Two groups of 0.005 therefore give 0.01 + 0.01 = 0.02 rather than
    // 0.01.
    Statement s = QStringLiteral("select month,sum(fee) as amount from (select ") + month +
                  QStringLiteral(" as month,round(sum(") + amount +
                  QStringLiteral("),2) as fee from ") +
                  (outpatient ? QStringLiteral("mz_cost") : QStringLiteral("zy_cost")) +
                  QStringLiteral(" where ") +
                  dayRange(QStringLiteral("fydate"), span.firstDay, span.lastDay, form);
    if (outpatient) {
        s = s + QStringLiteral(" and tk_flag in ('0','1')");
    }
    return s + QStringLiteral(" and ") + kClassStyles + QStringLiteral(" group by ") + month +
           QStringLiteral(",") + heading +
           QStringLiteral(",yp_style) as m group by month order by month");
}

DrillFigure cellFigure() {
    // The cell is keyed by fydepa and goods style, and the amount column it names is the one
    // cellLines computes.
    return {QStringLiteral("cell"),
            QStringLiteral("部门或医生与药品类别"),
            {QStringLiteral("fydepa"), QStringLiteral("yp_style")},
            {},
            QStringLiteral("amount"),
            {QStringLiteral("yp_style")}};
}

CrossCells cellsOf() {
    // A column named fee1 to fee5 (any case) maps to its goods style; fee3, for example, gives
    // yp_style 21. Any other column name gives nullopt and opens nothing.
    return [](const ResultSet&, int, const QString& column) -> std::optional<QVariantMap> {
        static const QStringList styles{QStringLiteral("01"), QStringLiteral("20"),
                                        QStringLiteral("21"), QStringLiteral("30"),
                                        QStringLiteral("31")};
        for (int i = 0; i < styles.size(); ++i) {
            if (column.compare(QStringLiteral("fee%1").arg(i + 1), Qt::CaseInsensitive) == 0) {
                return QVariantMap{{QStringLiteral("yp_style"), styles[i]}};
            }
        }
        return std::nullopt;
    };
}

Statement cellLines(const Variant& variant, const Filter& filter, const QVariantMap& group) {
    const bool outpatient = variant.procedure == u"mzfy_query";
    const QString heading =
        filter.grouping == Grouping::Doctor ? QStringLiteral("fydoctor") : QStringLiteral("fydepa");
    const DayForm form =
        outpatient ? DayForm::varchar20().inParentheses() : DayForm::char20().inParentheses();
    // Unrounded single lines of the run's own days, with the same table, day form, tk_flag and
    // style rules as monthTotals.
    Statement s = (outpatient ? QStringLiteral("select *,isnull(fyprice,0) as amount from mz_cost")
                              : QStringLiteral("select *,isnull(fyprice,0)*isnull(fynum,0) as "
                                               "amount from zy_cost")) +
                  QStringLiteral(" where ") +
                  dayRange(QStringLiteral("fydate"), filter.startDay, filter.endDay, form);
    if (outpatient) {
        s = s + QStringLiteral(" and tk_flag in ('0','1')");
    }
    // On a doctor run the group's fydepa value is matched against fydoctor, since the result
    // carries the heading under the fydepa name in both groupings.
    return s + QStringLiteral(" and ") + kClassStyles +
           sameGroup(group, QStringLiteral("fydepa"), heading, QStringLiteral(":g1")) +
           sameGroup(group, QStringLiteral("yp_style"), QStringLiteral("yp_style"),
                     QStringLiteral(":g2")) +
           QStringLiteral(" order by fydate");
}

ChartData chartOf(Database& db, const Variant& variant, const Filter& filter, ResultSet& rows) {
    ChartData chart;
    chart.title = QStringLiteral("%1（%2）%3 至 %4")
                      .arg(variant.caption,
                           filter.grouping == Grouping::Doctor ? QStringLiteral("按医生")
                                                               : QStringLiteral("按部门"),
                           filter.startDay, filter.endDay);
    // Bars are labelled from fydepa, which holds the doctor on a doctor run.
    const int heading = rows.columnIndex(u"fydepa");
    const int n = rows.recordCount();
    for (int row = 0; row < n; ++row) {
        Money total;
        for (int i = 1; i <= 5; ++i) {
            const int fee = rows.columnIndex(QStringLiteral("fee%1").arg(i));
            // Null class amounts are skipped rather than added, so a line with only two classes
            // totals those two.
            if (!rows.isNull(row, fee)) {
                total += rows.money(row, fee);
            }
        }
        const QString name = rows.text(row, heading).trimmed();
        // A blank heading gets the visible label (空).
        chart.groups.append({name.isEmpty() ? QStringLiteral("(空)") : name, total});
    }
    // A second query, over the twelve months rather than the run's period, gives the monthly
    // series.
    auto months = db.query(monthTotals(variant, filter));
    chart.months = monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

// The default query is the department select for the operator's period. The text list holds, for
// both groupings, the embedded select, the month totals and a cell's lines with empty group
// values.
QueryUnit queryUnit(const Variant& variant) {
    const Variant* v = &variant;
    return {
        variant.unitName,
        [v] {
            QStringList texts;
            for (const Grouping g : {Grouping::Department, Grouping::Doctor}) {
                // embeddedSelect throws on any day not in yyyy-mm-dd form, so the sample call
                // passes well-formed days.
                texts << pharmacyprocedures::embeddedSelect(callOf(*v, QStringLiteral("2026-03-01"),
                                                                   QStringLiteral("2026-03-31"), g))
                             .sql;
                texts << monthTotals(*v, {{}, {}, g}).sql
                      << cellLines(*v, {{}, {}, g},
                                   {{QStringLiteral("fydepa"), QString()},
                                    {QStringLiteral("yp_style"), QString()}})
                             .sql;
            }
            return texts;
        },
        {shipped(variant.procedure)},
        [v](const QString& start, const QString& end) {
            return pharmacyprocedures::embeddedSelect(callOf(*v, start, end, Grouping::Department));
        }};
}

}  // namespace orbista::pharmacysales
