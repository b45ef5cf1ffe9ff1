#pragma once

#include "db/money.h"
#include "db/queryunit.h"

#include <optional>

namespace orbista {
class Database;
}

namespace orbista::discharges {

struct Filter {
    QString number{};      // prefix of the inpatient number, as typed
    QString department{};  // prefix of the discharging department's name
    // The discharge days, when the date filter is on.
    std::optional<std::pair<QString, QString>> days{};
};

// The discharged patients (admission joined with discharge) by discharging department,
// number and admission time.
Statement dischargedPatients(const Filter& filter);
// The numbers discharged in the days (the list of the number box).
Statement numbersDischarged(const QString& startDay, const QString& endDay);
Statement departmentsByCode();

// One patient's money from zy_out_feiyon: deposits, fees and what remains; zeros for a
// number with nothing on file (also an empty one).
struct Balance {
    Money deposits;
    Money fees;
    Money remaining;
};
Balance balanceOf(Database& db, const QString& number);

QueryUnit queryUnit();

}  // namespace orbista::discharges
