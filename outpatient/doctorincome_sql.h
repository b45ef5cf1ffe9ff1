#pragma once

#include "db/chartdata.h"
#include "db/database.h"
#include "db/drill.h"
#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>
#include <optional>

namespace orbista::doctorincome {

// One doctor's charges (the stored name trimmed before comparing, so " 王建国 " matches
// 王建国), or every charge of the range when the doctor name is empty.
Statement charges(const QString& doctorName, const QString& startDay, const QString& endDay);
// The range totalled by doctor (the stored name trimmed) and department: doctorsum,
// fydoctor, fydepa.
Statement summary(const QString& startDay, const QString& endDay);
// The range's grand total: fysum.
Statement rangeTotal(const QString& startDay, const QString& endDay);

struct Totals {
    int count = 0;
    Money total;  // exact; NULL amounts count as nothing
};
// Adds up fyprice over every row of a charge result.
Totals totalsOf(ResultSet& charges);

// Whose charges over which days.
struct Filter {
    QString doctorName;  // exactly, blanks around the stored name aside; empty for every doctor
    QString startDay;    // "yyyy-mm-dd"
    QString endDay;

    // From the values the printouts take (filterSpecs()).
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printouts take: the period and doctor (the summary reads the period only).
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen lists and the charge table prints: the doctor's charges.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// What the doctor summary shows and prints: the period totalled by doctor, and its grand
// total (none when no charge of the period has an amount).
struct Summary {
    std::unique_ptr<ResultSet> doctors;
    std::optional<Money> total;
};
// The summary of the filter's period; its doctor is not read.
Summary runSummary(Database& db, const Filter& filter);

// A doctor's row of the summary opens the charges it totals (picked by the trimmed name and
// the department, as the summary groups them).
DrillFigure doctorFigure();
Statement doctorLines(const Filter& filter, const QVariantMap& group);
// The charges' fyprice summed by month over the twelve months ending with the month of
// `endDay`: one doctor's (as charges() compares the name) or, with no name, every charge's:
// "month", "amount".
Statement monthTotals(const QString& doctorName, const QString& endDay);
// The chart of the doctor summary: one bar per doctor and department of `doctors`, and every
// charge's twelve months.
ChartData summaryChart(Database& db, const Filter& filter, ResultSet& doctors);
// The chart of a charge list: the listed charges added up by fee name (in the order the names
// first appear), and the doctor's twelve months.
ChartData chargesChart(Database& db, const Filter& filter, ResultSet& charges);

// Its statements and default query (every charge of the period).
QueryUnit queryUnit();

}  // namespace orbista::doctorincome
