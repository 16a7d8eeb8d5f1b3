#!/usr/bin/env bash
# Builds the fuzz targets of the readers of outside files (RTF documents, price lists) with clang and
# runs each for the given number of seconds (default 600), starting from the sample files. Findings
# land in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
scripts/setup.sh clang libclang-rt-14-dev
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DPANTRIO_FUZZ=ON -DPANTRIO_TESTS=OFF >/dev/null
cmake --build build/fuzz --target rtf_reader_fuzz price_list_fuzz
mkdir -p build/fuzz/findings
run() {
    local target=$1 samples=$2
    shift 2
    local corpus=build/fuzz/corpus/$target
    mkdir -p "$corpus"
    cp -n "$samples"/* "$corpus"/
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "build/fuzz/tests/fuzz/$target" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build/fuzz/findings/$target-" "$@" "$corpus"
}
run rtf_reader_fuzz tests/data/rtf -dict=tests/fuzz/rtf.dict -max_len=65536
run price_list_fuzz tests/data/pricelists -max_len=16384
