/*
 * Hands out the version text that the generated build header defines.
 */
#include "version/version.h"

#include "buildversion.h"

namespace orbista {

const char* buildVersion() {
    return ORBISTA_BUILD_VERSION;
}

}  // namespace orbista
