#!/usr/bin/env bash
# Builds the RTF reader's fuzz target with clang and runs it for the given number of seconds
# (default 600), starting from the sample documents. Findings land in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPANTRIO_FUZZ=ON -DPANTRIO_TESTS=OFF >/dev/null
cmake --build build/fuzz --target rtf_reader_fuzz
corpus=build/fuzz/corpus
mkdir -p "$corpus" build/fuzz/findings
cp -n tests/data/rtf/*.rtf "$corpus"/
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 build/fuzz/tests/fuzz/rtf_reader_fuzz \
    -dict=tests/fuzz/rtf.dict -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix=build/fuzz/findings/ "$corpus"
