#pragma once

#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista {
class Database;
}

namespace orbista::inpatientfees {

// The patients whose number begins with `number` (every patient when empty) over the days
// from `startDay` to `endDay`.
struct Filter {
    QString number{};
    QString startDay{};  // "yyyy-mm-dd"
    QString endDay{};

    // From the values the printout takes (filterSpecs()).
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period and code (the number's beginning).
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// The numbers of the patients in hospital (the list of the number box).
Statement numbersInHospital();
// The fee lines of the period with the patient's name, by number, department and time; the
// screen adds `fytotal`. Lines of a number with no admission are left out.
Statement feeLines(const Filter& filter);
// round(sum(price × quantity), 1) over the period and round(…, 2) over every day.
Statement sumInPeriod(const Filter& filter);
Statement sumUsed(const Filter& filter);
// The deposits of the patients.
Statement deposits(const Filter& filter);

// The four figures beside the lines; lines of numbers without an admission count here.
struct Figures {
    Money deposits;
    Money used;      // all fees, any day
    Money inPeriod;  // fees of the period
    Money balance() const { return deposits - used; }
};
Figures figures(Database& db, const Filter& filter);

// What the screen lists and the printout prints: feeLines under the filter, each line's
// fytotal (price × quantity) added.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::inpatientfees
