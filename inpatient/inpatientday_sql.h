#pragma once

#include "db/queryunit.h"

namespace orbista::inpatientday {

// The fee lines that arose on `day` ("yyyy-mm-dd"), of the department named exactly
// `department` when one is given, by department and inpatient number.
Statement feeLinesOfDay(const QString& day, const std::optional<QString>& department);
Statement departmentsByCode();

QueryUnit queryUnit();

}  // namespace orbista::inpatientday
