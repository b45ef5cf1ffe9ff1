#!/usr/bin/env bash
# Builds the Debian package orbista-finance_<version>_amd64.deb: a Release build of the two
# programs in build-package/ (no tests), then cpack. Prints the package's path last.
# ORBISTA_JOBS sets the parallel jobs (default: every core); ORBISTA_PACKAGE_FROM names a build
# folder to package from instead.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBISTA_PACKAGE_FROM:-$root/build-package}"
"$root/scripts/install-deps.sh"
# Configured every time: the package's version is the commit's (cmake/OrbistaVersion.cmake).
if [ -n "${ORBISTA_PACKAGE_FROM:-}" ]; then
  # A build folder configured already (CI's tested build/: -O2 as well, and cpack strips the
  # debug information): configured again with its own settings, only the version changes.
  cmake -S "$root" -B "$build" >/dev/null
else
  # -O2 as Debian builds its packages (GCC 12's -O3 warns falsely in libstdc++'s string code).
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
fi
cmake --build "$build" --target orbista-finance orbista-admin -j"${ORBISTA_JOBS:-$(nproc)}"
rm -f "$build"/orbista-finance_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/orbista-finance_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  echo "package: cpack made no orbista-finance_*.deb in $build" >&2
  exit 1
fi
echo "${debs[0]}"
