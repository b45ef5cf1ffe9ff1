#pragma once

#include "db/chartdata.h"
#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QList>
#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::pharmacysales {

// One line per department (@bz "1") or per doctor ("2").
enum class Grouping { Department, Doctor };

// One window of the two sales queries: everything in which they differ.
struct Variant {
    QString className;  // "Tfrm_yfxs_query"
    QString unitName;   // "Unitfrm_yfxs_query"
    QString caption;
    QString procedure;  // mzfy_query or zy_fy_query
    QString heading;    // the printed title, its characters spaced
};

// Tfrm_yfxs_query (outpatient) and Tfrm_zyfy_total (inpatient).
const QList<Variant>& variants();

// The sales of the five goods classes from the first to the last day, as the procedure
// returns them: fydepa, fee1 … fee5.
std::unique_ptr<ResultSet> sales(Database& db, const Variant& variant, const QString& startDay,
                                 const QString& endDay, Grouping grouping);

// What one run of either window reads: the period and the grouping.
struct Filter {
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    Grouping grouping = Grouping::Department;

    // From the printout's values (filterSpecs()): "start", "end" and "bz" ("1" by department,
    // "2" by doctor).
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
    // The same values, as the print record keeps them.
    FilterValues values() const;
};
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the window previews and the printout prints: sales() of the filter.
std::unique_ptr<ResultSet> run(Database& db, const Variant& variant, const Filter& filter);

// The amounts the sales add up, summed by month over the twelve months ending with the month
// of the filter's last day ("month", "amount"): each line's class amount rounded to the fen
// per department or doctor, class and month as the procedure rounds it, so a month's amount
// is what the window shows for that whole month.
Statement monthTotals(const Variant& variant, const Filter& filter);
// The chart of a run: one bar per line of `rows` (its five classes together) and the twelve
// months of monthTotals().
ChartData chartOf(Database& db, const Variant& variant, const Filter& filter, ResultSet& rows);

// A line's amount of one goods class, and a printed class total, open the charges behind it.
DrillFigure cellFigure();
CrossCells cellsOf();
Statement cellLines(const Variant& variant, const Filter& filter, const QVariantMap& group);

// The variant's procedure; the department lines as the default query.
QueryUnit queryUnit(const Variant& variant);

}  // namespace orbista::pharmacysales
