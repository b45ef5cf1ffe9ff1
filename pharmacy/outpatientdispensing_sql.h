#pragma once

#include "db/money.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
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

// What the outpatient list shows and prints: its lines, each with its amount fytotal
// (fynum × fyprice), and mz_ypout_query's amount of the boxes' lines (zero with no lines).
struct Listed {
    std::unique_ptr<ResultSet> lines;
    Money total;
};
// The outpatient printout's filter: pharmacy "01", the period ("start", "end"), every line.
Filter outpatientFilterFrom(const FilterValues& values);
// The values that printout takes: the period.
QList<FilterSpec> outpatientFilterSpecs();
// The window's 查询 and the printout: the lines of the filter and their amount.
Listed listOutpatient(Database& db, const Filter& filter);
// The live search as a number is typed: the period's lines whose prescription number begins
// with the prescription box, and their amount.
Listed searchPrescription(Database& db, const Filter& filter);

QueryUnit outpatientQueryUnit();

}  // namespace orbista::dispensing
