#pragma once

#include "db/drill.h"
#include "db/queryfilter.h"
#include "db/queryunit.h"

namespace orbista {
class Database;
}

namespace orbista::consumption {

// pr_chufa_xiao: one row per day from startDay to endDay ("yyyy-mm-dd", inclusive) on which
// anything was prescribed or charged:
//  mz_cf_num1..3 / mz_cf_fee1..3  outpatient prescriptions and their amount, by payer class;
//  mz_zl_fee                      outpatient charges for services (lines without a goods kind);
//  zy_cf_num1..3 / zy_cf_fee1..3  inpatient prescriptions and their amount (fynum × fyprice).
// Payer class 1 ordinary ("普通", "自费"), 2 public-funded ("公费"), 3 any other; outpatient
// by mz_cost.yltype, inpatient by the patient's zy_in.yltype. A prescription is a set of goods
// lines (a goods kind set) under one prescription number (cfno, cfcode), or under one charge
// document (fycode) where the lines carry none (materials). Refunded charges (tk_flag "2")
// count nowhere. Amounts are each day's and class's to the fen.
// `departmentPattern` and `goodsPattern` are like patterns over the department code (mz_cost.depa;
// for inpatient lines the data_depa code of fydepa) and the goods kind ("01", "20", "21", "3%",
// "%"); the goods pattern does not restrict the service charges.
std::unique_ptr<ResultSet> dailyConsumption(Database& db, const QString& startDay,
                                            const QString& endDay, const QString& departmentPattern,
                                            const QString& goodsPattern);

// The department pattern of an operator grade: every department for an administrator,
// else "04".
QString departmentPatternFor(const QString& grade);

// The goods pattern of a drug class: "西药" "01", "中草药" "20", "中成药" "21", "其他" "3%",
// anything else every kind ("%").
QString goodsPatternFor(const QString& drugClass);

// Which days' consumption the table shows.
struct Filter {
    QString startDay;  // "yyyy-mm-dd"
    QString endDay;
    QString drugClass;  // "西药", "中草药", "中成药" or "其他"; anything else every class
    QString operatorGrade;  // the session's: whose departments are counted

    // From the values the printout takes (filterSpecs()); the grade is the session's.
    static Filter from(const FilterValues& values) { return table().from(values); }
    // Its values described once: their names, meanings, defaults and accepted words.
    static const FilterTable<Filter>& table();
    // The class as the table prints it: empty when every class is counted.
    QString printedClass() const;
};
// The values the printout takes: the period and drugclass.
inline QList<FilterSpec> filterSpecs() {
    return Filter::table().specs();
}
// What the screen previews and the printout prints: dailyConsumption under the filter.
std::unique_ptr<ResultSet> run(Database& db, const Filter& filter);

// A day's amount of one source and payer class (and a printed column total) opens the lines
// behind it; the prescription counts open nothing.
DrillFigure cellFigure();
CrossCells cellsOf();
Statement cellLines(const Filter& filter, const QVariantMap& group);

QueryUnit queryUnit();

}  // namespace orbista::consumption
