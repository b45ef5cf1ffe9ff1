#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info), using both cores. The debug
# information is line tables only: backtraces and test failures name file and line, and the
# build takes a quarter less time (configure a folder of your own with -g for a debugger).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build "$root/build" -j"$(nproc)"
