#pragma once

#include "outpatient/costtotal_sql.h"
#include "report/reportkit.h"
#include "screenkit/screenregistry.h"

namespace orbista::costtotal {

// How the printed reports name the charges a query covered.
struct Scope {
    QString detailLine;  // the detail table's scope line (`off`)
    QString department;  // the summary sheet's "统计科室" (`tjks`)
    QString doctor;      // the summary sheet's "统计医生" (`tjdoctor`)
};

// `department` and `doctor` are the chosen names, empty when the list had no choice;
// `doctorDepartment` is the chosen doctor's department.
Scope scopeOf(Mode mode, const QString& department, const QString& doctor,
              const QString& doctorDepartment);

// Everything the two reports print besides mz_total's rows.
struct PrintTexts {
    report::PrintContext context;
    Scope scope;
    Money total;  // the statistics total of the refill
};

// What the printouts say for a refill over `filter`: the session's hospital and operator,
// the period and scope, and the refill's total. The summary sheet prints the department of
// the chosen doctor (`filter.doctorCode`).
PrintTexts printTexts(Database& db, const Filter& filter, const Money& total);

// The detail table ("明细表", QuickRep1): one line per mz_total row, bound by the screen.
void buildDetailTable(report::ReportLayout& layout);
void fillDetailTable(report::ReportLayout& layout, const PrintTexts& texts);

// The one-page summary sheet ("汇总表", QuickRep2): no rows, a ruled table of five lines.
void buildSummarySheet(report::ReportLayout& layout);
void fillSummarySheet(report::ReportLayout& layout, const PrintTexts& texts);

// "d" (detail table) and "s" (summary sheet) filled without the window: they refill
// mz_total for the filter values (start, end, mode, cashier, doctor, doctorcode, department)
// as the query button does. Modes: cashier, doctor, department, whole.
QList<Printout> printouts();
// The totals' lines, for the command line and the registry-wide check.
QList<Drill> drills();

}  // namespace orbista::costtotal
