#pragma once

#include "db/queryunit.h"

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

QueryUnit queryUnit();

}  // namespace orbista::settledincome
