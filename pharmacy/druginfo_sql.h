#pragma once

#include "db/queryunit.h"
#include "db/statement.h"

#include <QString>

namespace orbista::druginfo {

// Western-medicine master records whose pinyin code starts with the typed text (all of them
// when nothing is typed), each with its margin of retail over wholesale price.
Statement drugs(const QString& pym);

QueryUnit queryUnit();

}  // namespace orbista::druginfo
