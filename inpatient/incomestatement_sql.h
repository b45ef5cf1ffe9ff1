#pragma once

#include "db/queryunit.h"

namespace orbista {
class Database;
}

namespace orbista::incomestatement {

// @reptype of pr_zybr_shouru_rep:
//  "0" every fee that arose in the period (total inpatient income);
//  "1" the fees of the period of patients still in hospital;
//  "2" every fee of the patients discharged in the period;
//  "3" the fees of those patients that arose before the period, booked earlier as in-hospital
//      income and now written off against their discharge.
// Rows pair the fee categories in name order, two a row (recno 1, 2, …), and end with a
// row "合计" carrying the grand total and "共N项" in memo. @retflag comes back "1".
std::unique_ptr<ResultSet> callStatement(Database& db, const QString& fromDay, const QString& toDay,
                                         const QString& reportType, QString* retflag = nullptr);

QueryUnit queryUnit();

}  // namespace orbista::incomestatement
