#pragma once

#include "db/queryunit.h"

namespace orbista::inpatientlist {

// The filters of the in-hospital list, each the text as typed (not trimmed); an unchecked
// filter is empty and matches every non-NULL value.
struct Filter {
    QString number{};
    QString department{};
    QString name{};
    QString feeStatus{};
};

// The patients in hospital whose number, admitting department, name and fee status begin
// with the filters, ordered by number.
Statement patientsInHospital(const Filter& filter);
// The numbers of the patients in hospital (the list of the number box).
Statement numbersInHospital();
// The departments in code order (the department list).
Statement departmentsByCode();

QueryUnit queryUnit();

}  // namespace orbista::inpatientlist
