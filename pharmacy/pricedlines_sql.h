#pragma once

#include "db/queryfilter.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::pricedlines {

// The pharmacies the window offers, in list order; their codes are "01" to "05".
QStringList pharmacyItems();
// "01" for "一门诊西药房" … "05" for "三门诊药房"; empty for any other text.
QString pharmacyCodeOf(const QString& pharmacyItem);
// The pharmacy of a code "01" … "05"; empty for any other code.
QString pharmacyItemOf(const QString& code);

// How the priced lines are narrowed: the search mode chosen on the window.
enum class Mode {
    All,           // every undispensed line of the pharmacy, whatever its date
    Clerk,         // pricing clerk (jzman) name prefix
    Department,    // ordering department name, exactly
    Doctor,        // ordering doctor name prefix
    Prescription,  // prescription number (fycode) prefix
    Drug,          // drug name prefix
};

struct Filter {
    QString pharmacy;  // pharmacy code, "01" … "05"
    Mode mode = Mode::All;
    QString value;     // what the mode compares; typed text, bound
    QString startDay;  // "yyyy-mm-dd"; every mode but All keeps to the period
    QString endDay;

    // The printout's filter: one doctor's lines (the name prefix "doctor", every doctor when
    // empty) of the pharmacy "depa" ("01" when not given) in the period.
    static Filter from(const FilterValues& values);
};
// The values the printout takes: the period, "depa" and "doctor".
QList<FilterSpec> filterSpecs();

// The undispensed lines (mz_xy_hj, fy_flag 0) of the pharmacy that meet the filter, by
// prescription number, each with its day fy_date ("yyyy-mm-dd") and its amount fysum
// (price × quantity to the fen, so the printed total is the sum of the printed lines).
Statement pricedLines(const Filter& filter);

// What the window shows and the printout prints: the lines of pricedLines(filter).
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

QueryUnit queryUnit();

}  // namespace orbista::pricedlines
