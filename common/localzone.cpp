/*
 * Points TZ at the system zone file unless the operator already set TZ.
 */
#include "common/localzone.h"

#include <QByteArray>
#include <QtGlobal>

namespace orbista {

void keepLocalZoneRead() {
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    }
}

}  // namespace orbista
