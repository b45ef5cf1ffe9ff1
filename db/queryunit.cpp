/*
 * Keeps a process-wide registry of query units in registration order. Registering also registers
 * each unit's procedures. A name seen before replaces the earlier record where it stands, so that
 * unit keeps its first position.
 */
#include "db/queryunit.h"

namespace orbista {

namespace {

QList<QueryUnit>& units() {
    static QList<QueryUnit> all;
    return all;
}

}  // namespace

void registerQueryUnit(QueryUnit unit) {
    for (const StoredProcedure& p : unit.procedures) {
        registerStoredProcedure(p);
    }
    for (QueryUnit& known : units()) {
        if (known.name == unit.name) {
            known = std::move(unit);
            return;
        }
    }
    units().append(std::move(unit));
}

QList<QueryUnit> queryUnits() {
    return units();
}

const QueryUnit* findQueryUnit(const QString& name) {
    for (const QueryUnit& unit : units()) {
        if (unit.name == name) {
            return &unit;
        }
    }
    return nullptr;
}

}  // namespace orbista
