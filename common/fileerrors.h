#pragma once

#include <QString>

namespace orbista {

// A file system failure (an errno value) as the operator reads it: Chinese for the failures a
// clerk can act on (disk full, no permission, read-only, missing folder), else the system's
// own text.
QString fileErrorText(int errnum);

}  // namespace orbista
