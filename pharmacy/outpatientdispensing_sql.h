#pragma once

#include "db/money.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

namespace orbista {
class Database;
}  // namespace orbista

// The dispensing lists of the pharmacies: the drugs handed out in a period, narrowed by one
// search mode. The outpatient list reads mz_ypout_x; the inpatient list (its own unit) shares
// the modes and the boxes they read.
namespace orbista::dispensing {

// The search mode the radio buttons choose; None when no button is on.
enum class Mode { None, All, Clerk, Department, Doctor, Prescription, Drug };

// What the search boxes hold, as typed or picked.
struct Searched {
    QString clerk;         // editman: dispensing clerk, prefix
    QString department;    // Editdepa: department name, exact
    QString doctor;        // Editdoctor: doctor name, prefix
    QString prescription;  // Editfycode: prescription number, prefix
    QString drugName;      // Editypname: drug name, prefix
};

// "门诊药房" is pharmacy "01"; any other item (the empty ones) has no code.
QString outpatientPharmacyCode(const QString& item);

struct Filter {
    QString pharmacy;  // "01"
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    Mode mode = Mode::None;
    Searched boxes;
};

// The pharmacy's lines of the whole days from start to end, narrowed by the mode's box,
// ordered by prescription number, with fy_date ("yyyy-mm-dd" of fydate).
Statement outpatientLines(const Filter& filter);
// The pharmacy's lines of the period whose prescription number begins with `prefix`.
Statement prescriptionSearch(const QString& pharmacy, const QString& prefix,
                             const QString& startDay, const QString& endDay);

// mz_ypout_query's @price: the amount of the pharmacy's lines of the period matching every
// box (an empty box matches everything), whatever the mode.
Money dispensedTotal(Database& db, const Filter& filter);

QueryUnit outpatientQueryUnit();

}  // namespace orbista::dispensing
