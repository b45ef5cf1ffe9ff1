#pragma once

#include "pharmacy/monthlysales_sql.h"
#include "report/reportlayout.h"
#include "screenkit/screenregistry.h"

#include <QList>
#include <QString>

namespace orbista {
class ResultSet;
}

namespace orbista::monthlysales {

// One window of the monthly sales statements: everything in which the two differ.
struct Variant {
    QString className;  // "Tfrm_yuexiao_x"
    QString unitName;   // "Unit_yuexiao_x"
    QString caption;
    Side side;
    QString reportName;  // printed after the pharmacy's name
    // The pharmacy list; the western one ends with an empty item.
    QStringList items;
    QList<Pharmacy> pharmacies;
};

// Tfrm_yuexiao_x and Tfrm_yuexiao_z.
const QList<Variant>& variants();
// The code of a pharmacy item of the variant, empty for any other text.
QString pharmacyCode(const Variant& variant, const QString& item);

// QuickRep1, A4 landscape: title, maker and period on the first page; the daily list; the
// summary of sales by class, the stock movement and the signature line.
void buildStatement(report::ReportLayout& layout, const Variant& variant);
// The run-time texts: title, maker, period, report date and every summary figure (the
// Chinese statement's sales also in capitals); `summaryRow` is the procedure's one row.
void fillStatement(report::ReportLayout& layout, const Variant& variant,
                   const QString& pharmacyName, const QString& startDay, const QString& endDay,
                   ResultSet& summaryRow);

// "QuickRep1" filled without the window from start, end and the pharmacy ("depa", a code;
// the first pharmacy by default).
QList<Printout> printouts(const Variant& variant);
// A day's amount opens the dispensed or handed-back lines behind it.
QList<Drill> drills(const Variant& variant);

}  // namespace orbista::monthlysales
