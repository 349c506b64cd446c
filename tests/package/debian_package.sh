#!/bin/bash
# Builds the .deb with CPack, installs it with dpkg, runs the installed program on Xvfb, removes
# it and checks that nothing it installed is left behind.
#
# Usage: debian_package.sh BUILD_DIR APP_ID WINDOW_E2E_SCRIPT CLOSE_WINDOW_HELPER
set -euo pipefail

build=$1
app_id=$2
window_e2e=$3
close_window=$4

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi
if dpkg-query -W -f='${Status}' ormiquanta 2>/dev/null | grep -q "ok installed"; then
    echo "SKIP: ormiquanta is installed on this machine already; not touching it"
    exit 77
fi

work=$(mktemp -d)
installed=""
cleanup() {
    [ -n "$installed" ] && dpkg -r ormiquanta >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$work" && cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >/dev/null)
deb=$(ls "$work"/ormiquanta_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in fonts-liberation qt6-qpa-plugins libqt6widgets6 libc6; do
    grep -q "$needed" <<<"$depends" || { echo "FAIL: Depends lacks $needed" >&2; exit 1; }
done
echo "package size: $(stat -c %s "$deb") bytes"

dpkg -i "$deb" >/dev/null
installed=yes
mapfile -t files < <(dpkg -L ormiquanta | while read -r path; do [ -f "$path" ] && echo "$path"; done)
echo "installed size: $(du -cb "${files[@]}" | tail -n 1 | cut -f1) bytes in ${#files[@]} files"
[ -x /usr/bin/ormiquanta ] || { echo "FAIL: /usr/bin/ormiquanta" >&2; exit 1; }
desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" >/dev/null

"$window_e2e" /usr/bin/ormiquanta "$close_window"

dpkg -r ormiquanta >/dev/null
installed=""
for path in "${files[@]}"; do
    [ -e "$path" ] && { echo "FAIL: $path is left behind" >&2; exit 1; }
done
if dpkg-query -W -f='${Status}' ormiquanta 2>/dev/null | grep -q "installed"; then
    echo "FAIL: dpkg still lists ormiquanta" >&2
    exit 1
fi
echo "debian package: passed"
