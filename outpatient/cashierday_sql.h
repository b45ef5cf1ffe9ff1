#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <QString>

#include <memory>
#include <optional>

namespace orbista::cashierday {

// The cashiers the screen offers: operators of grade "收费员".
Statement cashierList();
// One cashier's charges of one whole day ("yyyy-mm-dd"), by document number. The name is
// compared exactly as chosen, so an empty name finds nothing.
Statement cashierCharges(const QString& cashier, const QString& day);
// Every cashier's charges of the day, by cashier and document number (the sheets of a day).
Statement dayCharges(const QString& day);

// Whose charges of which day.
struct Filter {
    QString day;                     // "yyyy-mm-dd"
    std::optional<QString> cashier;  // exactly as chosen; none for every cashier of the day

    // From the values the printout takes (filterSpecs()): the day is "start", an empty
    // cashier every cashier.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: start (the day) and cashier.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen lists and the printout prints: cashierCharges of the cashier, or dayCharges
// when there is none.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::cashierday
