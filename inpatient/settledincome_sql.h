#pragma once

#include "db/chartdata.h"
#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>
#include <optional>

namespace orbista::settledincome {

// The settled fee lines (fystatus "已结") whose settlement day lies in the range, of one
// ordering department named exactly or of all, by settlement time and number.
Statement settledLines(const std::optional<QString>& department, const QString& startDay,
                       const QString& endDay);
// Their income per department: fydepa, shouru_sum.
Statement incomeByDepartment(const std::optional<QString>& department, const QString& startDay,
                             const QString& endDay);
Statement departmentsByCode();

// Whose settled income over which settlement days.
struct Filter {
    std::optional<QString> department;  // the name, exactly; none for every department
    QString startDay;                   // "yyyy-mm-dd"
    QString endDay;

    // From the values the printout takes (filterSpecs()): every department.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// What the screen lists and the printout prints: the settled lines, then their income per
// department (none when there are no lines: nothing to total).
struct Outcome {
    std::unique_ptr<ResultSet> lines;
    std::unique_ptr<ResultSet> totals;
};
// The step run() has reached, so a failure can say which one failed.
enum class Step { Lines, Totals };
Outcome run(Database& db, const Filter& filter, Step* reached = nullptr);

// A department's settled income opens its settled lines, each with its amount
// (fynum × fyprice).
DrillFigure departmentFigure();
Statement departmentLines(const Filter& filter, const QVariantMap& group);
// The settled income incomeByDepartment() adds up (one department's or all), summed by month of
// the settlement day over the twelve months ending with the filter's last month: "month",
// "amount".
Statement monthTotals(const Filter& filter);
// The chart of a run: one bar per department of `totals` (the income per department the
// screen lists) and the twelve months of monthTotals().
ChartData chartOf(Database& db, const Filter& filter, ResultSet& totals);

QueryUnit queryUnit();

}  // namespace orbista::settledincome
