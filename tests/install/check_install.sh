#!/usr/bin/env bash
# Installs the build as a desktop program and packs it as Debian does, then checks what a desktop and
# apt see: the menu entry, the icons, the AppStream metadata, the package's files and dependencies.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
id=org.pantrio.pantrio
failures=0
fault() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

prefix="$work/root/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/pantrio bin/pantrio-cli bin/pantrio-cli-documents share/pantrio/help/index.html \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$f" ] || fault "$f is not installed"
done
for size in 16 22 24 32 48 64 128 256 512; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    file "$png" | grep -q "PNG image data, $size x $size" || fault "the ${size}x${size} icon is not a $size x $size PNG"
done

desktop-file-validate "$prefix/share/applications/$id.desktop" || fault "the menu entry is not valid"
grep -qx "Exec=pantrio --user" "$prefix/share/applications/$id.desktop" ||
    fault "the menu entry does not start the program on the user's own program directory"
appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml" ||
    fault "the AppStream metadata is not valid"
"$prefix/bin/pantrio" --help | grep -q -- "--user" || fault "pantrio --help does not offer --user"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/package" >/dev/null
deb="$(ls "$work"/package/pantrio_*.deb)"
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libqt6widgets6 libqt6printsupport6 libqt6svg6 libsqlite3-0 libpq5 libxlsxwriter4 adwaita-icon-theme; do
    [[ "$depends" == *"$needed"* ]] || fault "the package does not depend on $needed: $depends"
done
contents="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/pantrio ./usr/bin/pantrio-cli ./usr/bin/pantrio-cli-documents ./usr/share/applications/$id.desktop \
         ./usr/share/metainfo/$id.metainfo.xml ./usr/share/icons/hicolor/scalable/apps/$id.svg \
         ./usr/share/pantrio/help/index.html; do
    grep -q " $f\$" <<<"$contents" || fault "the package does not hold $f"
done
# apt resolves the package against this Debian's archive without installing anything.
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; fault "apt cannot install the package"; }
grep -q "^Inst pantrio " "$work/apt.log" || fault "apt would not install the package"

[ "$failures" -eq 0 ]
