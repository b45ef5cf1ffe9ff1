#pragma once

#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

namespace orbista::incomestatement {

// One of the four statements: its report type, what its title says and how it writes a range.
struct Statement {
    QString reportType;     // @reptype "0".."3"
    QString reportName;     // after the hospital name: "病人住院收入汇总(总收入)"
    QString dayName{};      // a one-day range's name instead, when it has one
    bool tableTwo = false;  // prints "表(2)" at the end of the range line
};

// QuickRep1: the title, the range and the day of the report over a ruled five-cell table of
// two categories a row with their amounts and a remark, then "会计:" and the maker.
void buildStatement(report::ReportLayout& layout, const Statement& statement);
// The run-time texts of one print: title and range from the days, the day of printing, the
// maker; `twoDecimals` prints the amounts "0.00" (else as the numbers stand).
void fillStatement(report::ReportLayout& layout, const Statement& statement,
                   const QString& hospitalName, const QString& operatorName, const QString& fromDay,
                   const QString& toDay, const QDate& printedOn);
void setAmountFormat(report::ReportLayout& layout, const QString& retflag);

// "QuickRep1" filled without the window from start and end.
QList<Printout> printouts(const Statement& statement);
// Every category's amount (and the closing line's whole) opens the fee lines behind it.
QList<Drill> drills(const Statement& statement);

}  // namespace orbista::incomestatement
