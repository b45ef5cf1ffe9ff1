#pragma once

#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

#include <memory>

namespace orbista {
class Database;
}

namespace orbista::cashierclosing {

// zy_zz for a period given to the second ("yyyy-mm-dd hh:nn:ss") and a cashier pattern (the
// name escaped, then "%"): one row yjk, zb, sy, or none when the cashier did nothing then.
//  yjk  the deposits the cashier took (positive zy_yjk payments, by recman and indate);
//  zb   the change paid back at the cashier's settlements (zy_cost lines settled, by jzman and
//       jzdate), per patient the deposits beyond the bill;
//  sy   what the cashier hands in: yjk − zb plus what settlements collected beyond deposits.
std::unique_ptr<ResultSet> closing(Database& db, const QString& start, const QString& end,
                                   const QString& cashierPattern);
// The cashiers of the list: inpatient clerks and administrators.
Statement cashiers();

// Whose closing over which moments.
struct Filter {
    QString start;    // "yyyy-mm-dd hh:nn:ss"
    QString end;      // the same, its second included
    QString cashier;  // the name as chosen, then any ending; empty for every cashier

    // From the values the printout takes (filterSpecs()): whole days, from midnight of the
    // start day to the last second of the end day.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
};
// The values the printout takes: the period and recman.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen shows and the printout prints: the closing row under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::cashierclosing
