#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista {
class Database;
}

namespace orbista::workdetail {

// pr_work for a period given to the second ("yyyy-mm-dd hh:nn:ss", both ends inclusive): one
// row per department and doctor that ordered medicine, depa "内科/王建国" (the department
// alone when the line names no doctor), with xy, cy and zcy the western ("01"), herbal ("20")
// and patent ("21") medicine charges, each to the fen. The lines are the outpatient charges
// that stand (mz_cost, fyprice) and the inpatient fee lines (zy_cost, fynum × fyprice),
// classed by their goods kind (see feeclasses_sql.h), under their ordering department and
// doctor with surrounding blanks dropped. Ordered by department, then doctor.
std::unique_ptr<ResultSet> workDetail(Database& db, const QString& start, const QString& end);

// Whole days: the sheet covers the start day from midnight to the end day's last second.
struct Filter {
    QString start;  // "yyyy-mm-dd 00:00:00"
    QString end;    // "yyyy-mm-dd 23:59:59"

    static Filter ofDays(const QString& startDay, const QString& endDay);
    // From the values the printout takes (filterSpecs()).
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen previews and the printout prints: workDetail under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// A department's (or doctor's) amount of one medicine kind, and a printed column total, open
// the charges and fee lines behind them.
DrillFigure cellFigure();
CrossCells cellsOf();
Statement cellLines(const Filter& filter, const QVariantMap& group);

QueryUnit queryUnit();

}  // namespace orbista::workdetail
