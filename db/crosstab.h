#pragma once

#include "db/resultset.h"

#include <memory>

namespace orbista {

// A cross table from its long form. The procedures behind the cross tables return one row
// per heading and numbered name: the heading (first column), "k" (the name's number, 1…N in
// name order), optionally "name" (the name itself) and "amount", ordered by heading. A cross
// table's columns depend on the data, which one static T-SQL select cannot give, so the client
// turns them round: the heading, "name1" … "nameN" (zero where a heading has nothing under a name)
// and "total", the row's sum, all exact; with "name", each "name<k>" column carries its name as its
// caption (ResultSet::columnCaption), so printing it asks for nothing again. A result without a "k"
// column is passed on as it is.
std::unique_ptr<ResultSet> crossTabOfNumberedRows(std::unique_ptr<ResultSet> rows);

}  // namespace orbista
