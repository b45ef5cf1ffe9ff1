#pragma once

#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

namespace orbista::outpatientstock {

// What the stock list is narrowed by, each condition only when its box is checked.
struct Filter {
    QString pharmacy{};  // "01" for "门诊药房"
    bool byPym = false;
    QString pym{};  // a pinyin prefix
    bool byCategory = false;
    QString category{};  // the exact category
};

// The category names of both drug catalogues, by code.
Statement categoryList();
// The pharmacy's drugs with a stock quantity, with their alarm level and pack size.
Statement stock(const Filter& filter);
// The pharmacy's drugs whose stock is below the alarm level, by code.
Statement shortage(const QString& pharmacy);

QueryUnit queryUnit();

}  // namespace orbista::outpatientstock
