#pragma once

namespace orbista {

// The version of this build: "0.1.0-124-g6339d0e" from git where the build had the
// repository, else the release alone ("0.1.0").
const char* buildVersion();

}  // namespace orbista
