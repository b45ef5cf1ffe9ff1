#pragma once

#include "db/queryunit.h"

#include <QString>

#include <memory>

namespace orbista {
class Database;
class ResultSet;
}  // namespace orbista

namespace orbista::stocktake {

// The pharmacy code of a list text: "门诊西药房" "01", "门诊中药房" "02", any other text none.
QString pharmacyCode(const QString& text);

// The western-medicine categories, by code.
Statement categoryList();
// The stock-take lines (yf_pc) of a pharmacy, category (whole) and day "yyyy-mm-dd".
Statement countedLines(const QString& pharmacy, const QString& category, const QString& day);
// The stock-take sheet from pr_yfpc_rep: counted, book, surplus and shortfall per line.
std::unique_ptr<ResultSet> sheet(Database& db, const QString& pharmacy, const QString& category,
                                 const QString& day);

QueryUnit queryUnit();

}  // namespace orbista::stocktake
