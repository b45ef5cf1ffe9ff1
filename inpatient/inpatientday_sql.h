#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>
#include <optional>

namespace orbista::inpatientday {

// The fee lines that arose on `day` ("yyyy-mm-dd"), of the department named exactly
// `department` when one is given, by department and inpatient number.
Statement feeLinesOfDay(const QString& day, const std::optional<QString>& department);
Statement departmentsByCode();

// The day and department whose fee lines the list shows.
struct Filter {
    QString day;                        // "yyyy-mm-dd"
    std::optional<QString> department;  // the name, exactly; none for every department

    // From the values the printout takes (filterSpecs()): the day is "start", an empty
    // department every department.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, of which only the start day is read, and the
// department.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen lists and the printout prints: feeLinesOfDay under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::inpatientday
