#pragma once

#include "db/money.h"
#include "db/queryunit.h"

namespace orbista {
class Database;
}

namespace orbista::orderedfees {

// Fee lines by the department that ordered them or by the doctor.
enum class By { Department, Doctor };

struct Filter {
    By by = By::Department;
    QString name{};      // a prefix of the department's or doctor's name; empty for all
    QString startDay{};  // "yyyy-mm-dd"
    QString endDay{};
};

// The fee lines that arose in the period, ordered by time; the screen adds `fytotal`.
Statement feeLines(const Filter& filter);
// round(sum(price × quantity), 1) of those lines, as `total`; with `inHospitalOnly` only the
// lines of patients still in hospital.
Statement feeSum(const Filter& filter, bool inHospitalOnly);

struct Totals {
    Money all;
    Money inHospital;
    Money discharged() const { return all - inHospital; }  // and numbers with no admission
};
Totals totals(Database& db, const Filter& filter);

// The doctor of a code, exactly.
Statement doctorOfCode(const QString& code);

QueryUnit queryUnit();

}  // namespace orbista::orderedfees
