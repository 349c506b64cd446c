#!/bin/bash
# Installs the build into a scratch folder and checks what a desktop finds there: the program,
# a valid desktop entry and AppStream metadata, and the icon at every size under one name.
#
# Usage: install_layout.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
app_id=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR="$root" cmake --install "$build" --prefix /usr >/dev/null
share="$root/usr/share"

expected=(
    "usr/bin/ormiquanta"
    "usr/share/applications/$app_id.desktop"
    "usr/share/metainfo/$app_id.metainfo.xml"
    "usr/share/icons/hicolor/scalable/apps/$app_id.svg"
    "usr/share/man/man1/ormiquanta.1.gz"
    "usr/share/doc/ormiquanta/copyright"
    "usr/share/doc/ormiquanta/changelog.gz"
)
for size in 16 32 48 64 128; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png")
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" != "$wanted" ]; then
    echo "FAIL: installed files differ from the expected ones" >&2
    diff <(echo "$wanted") <(echo "$actual") >&2 || true
    exit 1
fi

for size in 16 32 48 64 128; do
    file "$share/icons/hicolor/${size}x${size}/apps/$app_id.png" |
        grep -q "PNG image data, $size x $size" || { echo "FAIL: icon $size" >&2; exit 1; }
done

desktop-file-validate "$share/applications/$app_id.desktop"
grep -qx "Icon=$app_id" "$share/applications/$app_id.desktop"
grep -qx "Categories=Education;" "$share/applications/$app_id.desktop"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml"
echo "install layout: passed"
