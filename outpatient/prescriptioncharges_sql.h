#pragma once

#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

#include <memory>
#include <optional>

namespace orbista::prescriptioncharges {

// Prescription charges (type_flag "1") or the others ("0").
enum class Kind { Prescription, Other };

struct Filter {
    Kind kind = Kind::Prescription;
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString loginDepartmentCode;  // the site whose charges count (depa)

    // From the values the printout takes (filterSpecs()); the login department is the
    // session's, not a value.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period and type.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// The charges of the period at the login's site, by outpatient number.
Statement charges(const Filter& filter);
// The sum of fyprice over every row of a charge result; nullopt when no row has an amount
// (the sheet then shows no figure).
std::optional<Money> totalOf(ResultSet& charges);
// What the screen lists and the printout prints: the charges under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::prescriptioncharges
