#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

#include <memory>

namespace orbista::feestatistics {

// The outpatient takings of a period for one department or one doctor (or all): the charges
// themselves, or their totals by fee name. Only rows whose tk_flag is "0" or "1" count.
enum class By { Department, Doctor };

// The names the screen offers: every department, or every doctor by code.
Statement nameList(By by);
// The charges of the period whose department (doctor) begins with `name`; every charge of the
// period when `name` is empty. Ordered by department and outpatient number.
Statement chargeList(By by, const QString& name, const QString& startDay, const QString& endDay);
// The same charges totalled by fee name: fyname, total.
Statement feeTotals(By by, const QString& name, const QString& startDay, const QString& endDay);

// Whose charges over which days, on the department or the doctor screen.
struct Filter {
    By by = By::Department;
    QString name;      // the department (doctor) begins with it; empty for all
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;

    // From the values the printouts of the `by` screen take (filterSpecs(by)).
    static Filter from(By by, const FilterValues& values);
};
// The values the printouts take: the period, and "depa" (the department screen) or "doctor".
QList<FilterSpec> filterSpecs(By by);
// What the screen previews and the charge list prints: chargeList under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);
// What the totals sheet previews and prints: feeTotals under the filter.
std::unique_ptr<ResultSet> runTotals(Database& db, const Filter& filter);
// A fee name's total opens the charges it adds up: the same takings, of that fee name.
DrillFigure feeFigure();
Statement feeLines(const Filter& filter, const QVariantMap& group);

// The statements of both screens; the default query is every charge of the period.
QueryUnit queryUnit();

}  // namespace orbista::feestatistics
