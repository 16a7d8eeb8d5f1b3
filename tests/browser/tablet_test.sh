#!/usr/bin/env bash
# Serves a fresh sample kitchen with pantrio-cli serve on a port of the loopback and drives its tablet
# pages in headless Chromium (tablet.mjs). PANTRIO_TABLET_SHOTS names a folder for the screenshots.
#   tablet_test.sh PANTRIO_CLI
set -euo pipefail
cli=${1:?the pantrio-cli program}
here="$(cd "$(dirname "$0")" && pwd)"
if [ ! -x /usr/bin/chromium ] || [ ! -d "$here/node_modules/playwright-core" ]; then
    echo "Chromium or the browser test's packages are missing: run scripts/setup.sh." >&2
    exit 1
fi
work=$(mktemp -d)
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
"$cli" init "$work/kitchen" >/dev/null
"$cli" serve "$work/kitchen" --port 0 >"$work/serve.log" 2>&1 &
server=$!
for _ in $(seq 100); do
    grep -q "^Pairing code" "$work/serve.log" 2>/dev/null && break
    sleep 0.1
done
url=$(sed -n 's/^Serving the kitchen to tablets at \(http[^ ]*\) .*/\1/p' "$work/serve.log")
code=$(sed -n 's/^Pairing code: \([0-9]*\) \([0-9]*\) .*/\1\2/p' "$work/serve.log")
if [ -z "$url" ] || [ -z "$code" ]; then
    echo "The tablet server did not start:" >&2
    cat "$work/serve.log" >&2
    exit 1
fi
node "$here/tablet.mjs" "$url" "$code" "${PANTRIO_TABLET_SHOTS:-}"
