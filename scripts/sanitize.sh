#!/usr/bin/env bash
# Builds the core, command-line and widget tests with AddressSanitizer and UndefinedBehaviorSanitizer
# (clang) and runs them: a memory error or undefined behaviour fails the test it happens in, a window's
# as much as the core's. Run it before every submission.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build/sanitize"
"$root/scripts/setup.sh" clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPANTRIO_SANITIZE=ON \
    -DPANTRIO_BENCH=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target core_tests ui_tests
cd "$build"
# The toolkit's own allocations live until the process ends; leaks are not what this run is for.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions=$root/scripts/ubsan.supp
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" -L "core|ui"
