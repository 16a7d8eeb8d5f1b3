#!/usr/bin/env bash
# Sets up, builds, lays out a ready program directory (program/ or the first argument) and starts Pantrio.
# An existing program directory keeps its Options.mdb and kitchen database; only the program is refreshed.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
progdir="$(realpath -m "${1:-$root/program}")"
build="${PANTRIO_BUILD_DIR:-$root/build/release}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANTRIO_TESTS=OFF -DPANTRIO_PORTABLE=ON
cmake --install "$build" --prefix "$progdir" >/dev/null

if [ ! -e "$progdir/Options.mdb" ]; then
    "$progdir/pantrio-cli" init "$progdir"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "Pantrio is ready in $progdir, but there is no display to show it on." >&2
    echo "Run it from a desktop session, or under a virtual one: xvfb-run -a $progdir/pantrio" >&2
    exit 1
fi
exec "$progdir/pantrio"
