#pragma once

#include "db/chartdata.h"
#include "db/database.h"
#include "db/drill.h"
#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

namespace orbista::costtotal {

// Which charges the outpatient income statistics total.
enum class Mode { Cashier, Doctor, Department, Whole };

struct Filter {
    Mode mode = Mode::Department;
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString cashier;              // cashier mode: jzman equals it
    QString doctorName;           // doctor mode: fydoctor contains it
    QString departmentName;       // department mode: fydepa equals it; empty = every department
    QString loginDepartmentCode;  // whole-department mode: the listed charges' depa equals it
    QString doctorCode;           // the chosen doctor, whose department the summary prints

    // From the values a printout takes (filterSpecs(), checked there); the login department
    // is the session's, not a value.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printouts take: the period, mode, cashier, doctor, doctorcode, department.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}

// The charge rows listed on screen.
Statement chargeRows(const Filter& filter);
// The fee-item totals written into mz_total: one row per (style, fyname). In every mode but
// the whole department they total exactly the listed charges; the whole department's totals
// cover every charge of the range, whichever desk (depa) booked it, while its list shows the
// login department's charges only.
Statement groupedTotals(const Filter& filter);

// A fee item's total in mz_total opens the charges it covers (picked by mz_total's name).
DrillFigure feeItemFigure();
Statement feeItemLines(const Filter& filter, const QVariantMap& group);

struct Refill {
    bool done = false;  // false when data_fy_mz is empty: mz_total is left as it was
    Money total;
    int groups = 0;
    std::unique_ptr<ResultSet> table;  // mz_total as this refill wrote it (when done)
};

// Empties mz_total, writes one row per fee-item group and reads the table back, all in one
// transaction: a failure leaves the previous contents, and two workstations refilling at once
// never mix rows nor read each other's.
Refill refillTotals(Database& db, const Filter& filter);

// The amounts mz_total totals (the same charges, the same conditions), summed by month over
// the twelve months ending with the filter's last month: "month" ("yyyy-mm"), "amount".
Statement monthTotals(const Filter& filter);
// The chart of a refill: its fee-item totals as read back (`totals`, mz_total as the screen
// lists it) and the twelve months of monthTotals().
ChartData chartOf(Database& db, const Filter& filter, ResultSet& totals);

// What the screen shows and prints for a filter: the listed charges and, when there are any,
// mz_total refilled for them (left as it was when none are listed).
struct Outcome {
    std::unique_ptr<ResultSet> charges;
    Refill refill;
};
Outcome run(Database& db, const Filter& filter);

// The scratch table as the screen lists and prints it.
QString totalsTableStatement();
// The plain department names the department list offers after its code-name items.
QStringList departmentNames(Database& db);
// The department (data_doctor.depa) of the doctor with this code; empty when unknown.
QString doctorDepartment(Database& db, const QString& doctorCode);

// Every statement text this unit sends, its default query, no procedures.
QueryUnit queryUnit();

}  // namespace orbista::costtotal
