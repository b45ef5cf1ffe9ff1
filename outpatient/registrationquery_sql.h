#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista::registrationquery {

// Which registrations the operator asks for.
enum class Mode { PatientId, Department, Clerk };

struct Filter {
    Mode mode = Mode::Department;
    QString patientId{};            // part of the outpatient ID; empty for every patient
    bool departmentChosen = false;  // a department code was given
    QString departmentName{};       // registrations of departments whose name ends with it
    QString clerk{};                // part of the clerk's name
    QString startDay{};             // "yyyy-mm-dd"
    QString endDay{};

    // From the values a printout takes (filterSpecs()): a patient ID part first, else a
    // clerk, else the department.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, code, recman, department.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// The registrations of the period under the filter: every mz_gh column. Patient IDs come
// in the database's order, the other modes ordered by code.
Statement registrations(const Filter& filter);
// What the screen lists and prints: the registrations under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// Its statements and default query (every registration of the period).
QueryUnit queryUnit();

}  // namespace orbista::registrationquery
