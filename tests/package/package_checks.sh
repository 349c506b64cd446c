#!/bin/bash
# Builds the .deb and the .rpm as `make package` does and runs the distributions' own checkers
# on them: lintian quiet (errors, warnings, info and pedantic tags alike), hardening-check on the
# packaged program saying yes wherever it does for Debian's own dpkg, rpmlint with no error, and
# the manual page rendered without a warning. Both packages hold the same files, and every place
# that names the version names the project's.
#
# Usage: package_checks.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

build=$1
source=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$work" && cpack -B "$work" --config "$build/CPackConfig.cmake" >/dev/null)
deb="$work/ormiquanta_${version}_amd64.deb"
rpm="$work/ormiquanta-${version}-1.x86_64.rpm"
[ -f "$deb" ] || fail "no $deb"
[ -f "$rpm" ] || fail "no $rpm"

# lintian: not a single tag, at any level.
tags=$(lintian --allow-root --display-info --pedantic "$deb" 2>&1 | grep -v '^running with root' || true)
[ -z "$tags" ] || fail "lintian says:
$tags"

# hardening-check: the packaged program is built as Debian builds its own.
mkdir "$work/deb"
dpkg-deb -x "$deb" "$work/deb"
ours=$(hardening-check "$work/deb/usr/bin/ormiquanta" | tail -n +2 || true)
debians=$(hardening-check /usr/bin/dpkg | tail -n +2 || true)
echo "$ours"
while IFS=: read -r check verdict; do
    if ! grep -q '^ *yes' <<<"$verdict"; then
        grep -qF "$check:$verdict" <<<"$debians" || fail "hardening-check:$check:$verdict"
    fi
done <<<"$ours"
for check in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
    "Read-only relocations" "Immediate binding"; do
    grep -q "$check: yes" <<<"$ours" || fail "hardening-check: $check"
done

# rpmlint: no error.
lint=$(rpmlint -c "$source/packaging/linux/rpmlint.toml" "$rpm" 2>&1 || true)
echo "$lint" | tail -n 1
grep -q ' 0 errors' <<<"$lint" || fail "rpmlint says:
$lint"

# The .rpm's requirements as Fedora names them.
requires=$(rpm -qpR "$rpm" 2>/dev/null)
for needed in 'font(liberationsans)' qt6-qtbase-gui 'libQt6Widgets.so.6()(64bit)'; do
    grep -qxF "$needed" <<<"$requires" || fail "the .rpm does not require $needed"
done

# The same files in both.
deb_files=$(cd "$work/deb" && find . -type f | sed 's|^\.||' | sort)
rpm_files=$(rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" 2>/dev/null |
    sed -n 's|^-[^ ]* ||p' | sort)
[ "$deb_files" = "$rpm_files" ] || fail "the packages hold different files:
$(diff <(echo "$deb_files") <(echo "$rpm_files"))"

# The manual page renders without a warning.
man_page="$work/deb/usr/share/man/man1/ormiquanta.1.gz"
warnings=$(zcat "$man_page" | groff -man -ww -z 2>&1)
[ -z "$warnings" ] || fail "groff says: $warnings"
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$man_page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man says: $warnings"

# One version everywhere.
[ "$("$work/deb/usr/bin/ormiquanta" --version)" = "ormiquanta $version" ] || fail "--version"
zcat "$man_page" | grep -q "^\.TH ORMIQUANTA 1 .* \"Ormiquanta $version\"" || fail "man page version"
zcat "$work/deb/usr/share/doc/ormiquanta/changelog.gz" | head -n 1 |
    grep -qx "ormiquanta ($version) unstable; urgency=medium" || fail "changelog version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"/>" \
    "$work/deb/usr/share/metainfo/org.ormiquanta.Ormiquanta.metainfo.xml" || fail "AppStream release"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail ".deb version"
[ "$(rpm -qp --qf '%{VERSION}' "$rpm" 2>/dev/null)" = "$version" ] || fail ".rpm version"

appstreamcli validate --pedantic --no-net \
    "$work/deb/usr/share/metainfo/org.ormiquanta.Ormiquanta.metainfo.xml" >"$work/appstream" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream")"
# The one pedantic note left: the id's last part is capitalised, as reverse-DNS ids commonly are.
grep -v -e 'cid-contains-uppercase-letter' -e '^$' -e 'Validation was successful' \
    "$work/appstream" | grep . && fail "appstreamcli: $(cat "$work/appstream")"
desktop-file-validate "$work/deb/usr/share/applications/org.ormiquanta.Ormiquanta.desktop"
echo "package checks: passed"
