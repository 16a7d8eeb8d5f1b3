#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Pantrio need, and any named as
# arguments (the sanitizers' compiler, say). Does nothing when they are all present, so it is cheap to
# call before every build.
set -euo pipefail

packages=(
    g++ cmake ninja-build
    qt6-base-dev qt6-svg-dev qt6-httpserver-dev qt6-websockets-dev libgl-dev
    libssl-dev libqrencode-dev libsqlite3-dev sqlite3 libpq-dev postgresql libxlsxwriter-dev libcsv-dev pkgconf
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    adwaita-icon-theme fonts-dejavu-core fonts-liberation2
    poppler-utils
    file desktop-file-utils appstream dpkg-dev python3-openpyxl
    xvfb xauth locales
    chromium
    "$@"
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The tablet pages are tested in Chromium, driven by playwright-core and checked by axe-core, at the
# versions the lock file names.
browser_tests="$(cd "$(dirname "$0")/.." && pwd)/tests/browser"
if [ ! -d "$browser_tests/node_modules/playwright-core" ] || [ ! -d "$browser_tests/node_modules/axe-core" ] ||
    [ "$browser_tests/package-lock.json" -nt "$browser_tests/node_modules" ]; then
    # A machine that brings its own Node.js keeps it; one without takes Debian's.
    if ! command -v npm >/dev/null 2>&1; then
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends nodejs npm
    fi
    (cd "$browser_tests" && npm ci --no-audit --no-fund --silent)
fi

# The tests write files under a locale whose decimal mark is a comma.
if ! locale -a | grep -qx 'de_DE.utf8'; then
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
