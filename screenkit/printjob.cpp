/*
 * Builds a print context from the current session's hospital and operator names and the given
 * period.
 */
#include "screenkit/printjob.h"

#include "common/session.h"

namespace orbista {

report::PrintContext sessionPrintContext(const QString& startDay, const QString& endDay) {
    const Session& s = Session::current();
    return {s.hospitalName, s.operatorName, startDay, endDay};
}

}  // namespace orbista
