#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista::onedaylist {

// The charges of one day that count as takings (tk_flag "0" or "1"), by department and
// outpatient number: every mz_cost column.
Statement takings(const QString& day);

// The day whose takings the list shows.
struct Filter {
    QString day;  // "yyyy-mm-dd"

    // From the values the printout takes (filterSpecs()): the day is "start".
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, of which only the start day is read.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen previews and the printout prints: the day's takings.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// Its statements and default query (the takings of the start day).
QueryUnit queryUnit();

}  // namespace orbista::onedaylist
