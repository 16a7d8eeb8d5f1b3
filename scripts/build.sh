#!/usr/bin/env bash
# Configures and builds Pantrio. Usage: build.sh BUILD_DIR [CMake configure arguments...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift
cmake -S "$root" -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
