/*
 * Builds the statements on mz_cost for the doctor income window and its printouts: the charge
 * list, the totals by trimmed doctor name and department, the range total and a twelve-month
 * series. It also runs them and shapes their rows into chart data. Every statement restricts
 * fydate through days(). Both the doctor comparison and the grouping trim fydoctor, so a name
 * stored with surrounding blanks counts as the same doctor throughout. queryUnit() lists each
 * statement text once, without values.
 */
#include "outpatient/doctorincome_sql.h"

#include "db/dayrange.h"
#include "db/resultset.h"

#include <algorithm>

namespace orbista::doctorincome {

namespace {

Statement days(const QString& startDay, const QString& endDay) {
    return dayRange(QStringLiteral("fydate"), startDay, endDay);
}

}  // namespace

// With a name, the stored fydoctor is trimmed before comparing, but the given name is compared as
// it is.
Statement charges(const QString& doctorName, const QString& startDay, const QString& endDay) {
    if (doctorName.isEmpty()) {
        return QStringLiteral("select * from mz_cost where ") + days(startDay, endDay);
    }
    Statement s = QStringLiteral("select * from mz_cost where ltrim(rtrim(fydoctor))=:a3 and ") +
                  days(startDay, endDay);
    s.params.append({QStringLiteral(":a3"), doctorName});
    return s;
}

// A doctor who charged under two departments gives two rows, one per fydepa.
Statement summary(const QString& startDay, const QString& endDay) {
    // A name stored with blanks around it is the same doctor, as in the charge list.
    return QStringLiteral(
               "select sum(fyprice) doctorsum,ltrim(rtrim(fydoctor)) fydoctor,fydepa "
               "from mz_cost where ") +
           days(startDay, endDay) + QStringLiteral(" group by ltrim(rtrim(fydoctor)),fydepa");
}

// One row whose fysum is NULL when the period has no charges.
Statement rangeTotal(const QString& startDay, const QString& endDay) {
    return QStringLiteral("select sum(fyprice) fysum from mz_cost where ") + days(startDay, endDay);
}

// Counts and sums on the client, over the rows already bound to the grid, so the panels match the
// list exactly.
Totals totalsOf(ResultSet& rows) {
    Totals t;
    t.count = rows.recordCount();
    const int price = rows.columnIndex(u"fyprice");
    for (int row = 0; row < t.count; ++row) {
        t.total += rows.money(row, price);
    }
    return t;
}

// Built once. The fields are the period followed by "doctor", and an empty doctor means every
// doctor.
const FilterTable<Filter>& Filter::table() {
    static const FilterTable<Filter> table = [] {
        QList<FilterField<Filter>> fields = periodFields(&Filter::startDay, &Filter::endDay);
        fields << textField(QStringLiteral("doctor"), QStringLiteral("医生姓名；空为全部医生"),
                            &Filter::doctorName);
        return FilterTable<Filter>(fields);
    }();
    return table;
}

std::unique_ptr<ResultSet> run(Database& db, const Filter& filter) {
    return db.query(charges(filter.doctorName, filter.startDay, filter.endDay));
}

Summary runSummary(Database& db, const Filter& filter) {
    // The total starts empty. It is set only when the range sum exists and is not NULL, so
    // rangeTotalText then yields an empty text and the summary prints "￥" alone.
    Summary summed{db.query(summary(filter.startDay, filter.endDay)), std::nullopt};
    auto sum = db.query(rangeTotal(filter.startDay, filter.endDay));
    // No charges in the period: the sum is NULL.
    if (!sum->isEmpty() && !sum->isNull(0, 0)) {
        summed.total = sum->money(0, 0);
    }
    return summed;
}

// The group keys are the two columns the summary groups by, so each drilled total is one summary
// row.
DrillFigure doctorFigure() {
    return {QStringLiteral("doctor"),
            QStringLiteral("医生"),
            {QStringLiteral("fydoctor"), QStringLiteral("fydepa")},
            QStringLiteral("doctorsum"),
            QStringLiteral("fyprice")};
}

// The same period and the same trimmed-name comparison as the summary, so a drilled row's lines
// add up to its doctorsum.
Statement doctorLines(const Filter& filter, const QVariantMap& group) {
    return QStringLiteral("select * from mz_cost where ") + days(filter.startDay, filter.endDay) +
           sameGroup(group, QStringLiteral("fydoctor"), QStringLiteral("ltrim(rtrim(fydoctor))"),
                     QStringLiteral(":g1")) +
           sameGroup(group, QStringLiteral("fydepa"), QStringLiteral("fydepa"),
                     QStringLiteral(":g2"));
}

// The twelve months end with the month of endDay; the start day plays no part. The doctor
// condition ends in "and" so that the day range can follow it.
Statement monthTotals(const QString& doctorName, const QString& endDay) {
    const TwelveMonths span = TwelveMonths::ending(endDay);
    const QString month = monthOf(QStringLiteral("fydate"));
    Statement s{QStringLiteral("select ") + month +
                    QStringLiteral(" as month,sum(fyprice) as amount from mz_cost where "),
                {}};
    if (!doctorName.isEmpty()) {
        s = s + Statement{QStringLiteral("ltrim(rtrim(fydoctor))=:a3 and "),
                          {{QStringLiteral(":a3"), doctorName}}};
    }
    return s + days(span.firstDay, span.lastDay) + QStringLiteral(" group by ") + month +
           QStringLiteral(" order by month");
}

// One bar per summary row, labelled with the name and then the department in brackets. A row with
// neither gets "(空)", and a NULL sum counts as zero.
ChartData summaryChart(Database& db, const Filter& filter, ResultSet& doctors) {
    ChartData chart;
    chart.title = QStringLiteral("门诊医生收入汇总 %1 至 %2").arg(filter.startDay, filter.endDay);
    const int doctor = doctors.columnIndex(u"fydoctor");
    const int department = doctors.columnIndex(u"fydepa");
    const int amount = doctors.columnIndex(u"doctorsum");
    const int n = doctors.recordCount();
    for (int row = 0; row < n; ++row) {
        QString name = doctors.text(row, doctor).trimmed();
        const QString depa = doctors.text(row, department).trimmed();
        if (!depa.isEmpty()) {
            name += QStringLiteral("（%1）").arg(depa);
        }
        chart.groups.append({name.isEmpty() ? QStringLiteral("(空)") : name,
                             doctors.isNull(row, amount) ? Money() : doctors.money(row, amount)});
    }
    // The month series covers every doctor, matching the summary.
    auto months = db.query(monthTotals({}, filter.endDay));
    chart.months = monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

// Sums the listed charges by trimmed fee name, in order of first appearance. For example, rows for
// 挂号 5, 药费 10 and 挂号 3 give two groups: 挂号 8, then 药费 10.
ChartData chargesChart(Database& db, const Filter& filter, ResultSet& charges) {
    ChartData chart;
    chart.title =
        QStringLiteral("%1 %2 至 %3")
            .arg(filter.doctorName.isEmpty() ? QStringLiteral("全部医生") : filter.doctorName,
                 filter.startDay, filter.endDay);
    const int fee = charges.columnIndex(u"fyname");
    const int price = charges.columnIndex(u"fyprice");
    const int n = charges.recordCount();
    for (int row = 0; row < n; ++row) {
        QString name = charges.text(row, fee).trimmed();
        if (name.isEmpty()) {
            name = QStringLiteral("(空)");
        }
        const Money amount = charges.isNull(row, price) ? Money() : charges.money(row, price);
        auto it = std::find_if(chart.groups.begin(), chart.groups.end(),
                               [&](const auto& g) { return g.first == name; });
        if (it == chart.groups.end()) {
            chart.groups.append({name, amount});
        } else {
            it->second += amount;
        }
    }
    // Here the month series is limited to the listed doctor, or covers all doctors when none was
    // named.
    auto months = db.query(monthTotals(filter.doctorName, filter.endDay));
    chart.months = monthTotals(TwelveMonths::ending(filter.endDay), *months);
    return chart;
}

QueryUnit queryUnit() {
    return {QStringLiteral("Unitmz_query_cost_doctor"),
            [] {
                // The non-empty "x" only selects the variant with the doctor condition, so both
                // texts of charges and monthTotals are listed.
                return QStringList{charges(QStringLiteral("x"), {}, {}).sql,
                                   charges({}, {}, {}).sql,
                                   summary({}, {}).sql,
                                   rangeTotal({}, {}).sql,
                                   monthTotals(QStringLiteral("x"), {}).sql,
                                   monthTotals({}, {}).sql};
            },
            {},
            [](const QString& start, const QString& end) { return charges({}, start, end); }};
}

}  // namespace orbista::doctorincome
