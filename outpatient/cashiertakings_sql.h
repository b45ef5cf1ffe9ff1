#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace orbista::cashiertakings {

// The cashiers the screen offers: operators of grade "门诊管理".
Statement cashierList();
// A cashier's takings between two moments (both included, to the second), by fee name:
// fyname and COLUMN1, the amount rounded to tenths of a yuan. Refunds (tk_flag other than
// "0" or "1") are left out. The cashier is a prefix: 李娜 also counts 李娜娜, and an empty
// name counts every cashier.
Statement takingsByFee(const QString& cashier, const QDateTime& start, const QDateTime& end);

// Whose takings between which moments.
struct Filter {
    QString cashier;  // a prefix; empty for every cashier
    QDateTime start;
    QDateTime end;

    // From the values the printout takes (filterSpecs()): days and times of day apart, a time
    // not given midnight.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period, starttime, endtime, cashier.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen totals and prints: takingsByFee under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// A fee name's takings open the charges they add up (the figure is their sum rounded to the
// jiao).
DrillFigure feeFigure();
Statement feeLines(const Filter& filter, const QVariantMap& group);

QueryUnit queryUnit();

}  // namespace orbista::cashiertakings
