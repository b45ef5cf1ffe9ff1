#!/usr/bin/env bash
# Builds the whole test suite again with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/ and runs it. Any sanitizer report ends its test with a failure, so CI fails.
# Optimised lightly (-O1) with line tables only: it builds faster than the release build and
# the reports still name file and line.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${ORBISTA_ASAN_BUILD:-$root/build-asan}"
sanitize="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"

start=$(date +%s)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
  -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" >/dev/null
cmake --build "$build" -j"$(nproc)"
built=$(date +%s)

# Leaks are checked; the suppressions name only third-party libraries (Qt's plugins and
# fonts, fontconfig), whose one-off allocations live until exit by design.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=1:detect_stack_use_after_return=0:strict_init_order=1:check_initialization_order=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
cd "$build"
status=0
# The second pass through ODBC (label odbc) runs the same code of the client again; the
# release build's suite runs it, here it would only double the time. So does the year-long
# printout check (label year), which alone took 500 s here.
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" -LE 'odbc|year' || status=$?
end=$(date +%s)
echo "sanitize: build $((built - start)) s, tests $((end - built)) s"
exit "$status"
