#pragma once

#include "pharmacy/outpatientdispensing_sql.h"

namespace orbista::dispensing {

// The inpatient window's pharmacy list: "住院部药房" is "06", the others "01"–"05"; an unknown
// text has no code.
QString pharmacyCode(const QString& item);

// Pharmacy "06" reads the ward's lines (zy_ypout_x, every line with a patient); another
// pharmacy its outpatient lines. The department, doctor and drug modes take the whole days
// from start to end; the clerk and prescription modes, and no mode, every day.
Statement inpatientLines(const Filter& filter);
// The lines of the period, whatever the boxes hold: the printout outside the window.
Statement inpatientPeriodLines(const QString& pharmacy, const QString& startDay,
                               const QString& endDay);

// Exact code look-ups of the code boxes.
Statement departmentOfCode(const QString& code);
Statement doctorOfCode(const QString& code);
Statement drugOfMnemonic(const QString& pym);

// The inpatient printout's filter: the ward pharmacy "06" and the period ("start", "end").
Filter inpatientFilterFrom(const FilterValues& values);
// The values that printout takes: the period.
QList<FilterSpec> inpatientFilterSpecs();
// The window's 查询: the lines of the filter by its mode, each with its amount fytotal
// (fynum × fyprice), and the sum of those amounts.
Listed listInpatient(Database& db, const Filter& filter);
// The printout: the lines of the filter's pharmacy and period whatever the mode, with fytotal.
std::unique_ptr<ResultSet> listInpatientPeriod(Database& db, const Filter& filter);

QueryUnit inpatientQueryUnit();

}  // namespace orbista::dispensing
