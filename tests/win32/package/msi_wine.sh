#!/bin/bash
# Puts the MSI through what an administrator's deployment does with it, under Wine on a private
# display, silently (msiexec /qn): installs an older version (the same package with a lower
# version number, built here by wixl as the build builds the real one), then the build's MSI over
# it, which replaces it (a major upgrade: one copy, one Apps & features entry, the new version);
# finds the program in Program Files, its Start-menu shortcut and its entry with version, icon and
# publisher; installs a new build of the same version over it, which replaces it as well, and the
# older version again, which refuses to go over it; starts the program from the shortcut; then
# removes it, leaving no trace.
#
# Usage: msi_wine.sh BUILD_DIR VERSION WXS WIXL WINE_SESSION_SCRIPT
set -euo pipefail

build=$1
version=$2
wxs=$3
wixl=$4
session=$5
# shellcheck source=../../../scripts/wine-session.sh
source "$session"

msi="$build/ormiquanta-$version-win64.msi"
[ -f "$msi" ] || fail "no $msi"
older_version=0.9.0
older="$work/ormiquanta-$older_version-win64.msi"
(cd "$build/msi" && "$wixl" -a x64 -D Version=$older_version -D ProgramFile=ormiquanta.exe \
    -D IconFile=ormiquanta.ico -o "$older" "$wxs") >"$work/wixl.log" 2>&1 ||
    fail "wixl cannot build the older MSI: $(cat "$work/wixl.log")"
echo "MSI: $(stat -c %s "$msi") bytes"

wine_session_start "$(wine_build_prefix "$build")"
folder="$WINEPREFIX/drive_c/Program Files/Ormiquanta"
# A per-machine package's Start-menu folder is the common one on Windows; Wine's msi takes the
# user's own for it whatever the package says, so the shortcut is looked for where Wine puts it.
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ormiquanta.lnk"
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# The Apps & features entries named Ormiquanta: their keys, one a line.
entries() {
    wine_run reg query "$uninstall" /s 2>/dev/null | tr -d '\r' | awk '
        /^HKEY_/ { key = $0; next }
        $1 == "DisplayName" && $3 == "Ormiquanta" { print key }'
}
# A value of the one entry.
entry_value() {
    wine_run reg query "$(entries)" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 \{4\}REG_[A-Z_]* \{4\}//p"
}
# The icon of the product named Ormiquanta in Windows Installer's record (values come sorted).
product_icon() {
    wine_run reg query 'HKLM\Software\Classes\Installer\Products' /s 2>/dev/null | tr -d '\r' |
        awk '/^HKEY_/ { icon = "" }
            $1 == "ProductIcon" { icon = $3; for (i = 4; i <= NF; i++) icon = icon " " $i }
            $1 == "ProductName" && $3 == "Ormiquanta" { print icon }'
}
msiexec() {
    local status=0
    wine_run msiexec "$@" /qn >"$work/msiexec.log" 2>&1 || status=$?
    [ "$status" -eq 0 ] || fail "msiexec $* /qn exited with $status: $(cat "$work/msiexec.log")"
}

msiexec /i "Z:$older"
[ "$(entries | wc -l)" -eq 1 ] || fail "after installing $older_version: entries $(entries)"
[ "$(entry_value DisplayVersion)" = "$older_version" ] ||
    fail "the older version's entry says $(entry_value DisplayVersion)"

# The upgrade: the build's MSI over the older one.
msiexec /i "Z:$msi"
[ "$(entries | wc -l)" -eq 1 ] || fail "after the upgrade, the entries are: $(entries)"
while IFS='|' read -r name expected; do
    actual=$(entry_value "$name")
    [ "$actual" = "$expected" ] || fail "the entry's $name is '$actual', not '$expected'"
done <<EOT
DisplayName|Ormiquanta
DisplayVersion|$version
Publisher|Drevask
EOT
# Apps & features shows an MSI product's icon from Windows Installer's own record of the product,
# a copy of the icon in its cache.
icon=$(product_icon)
[[ "$icon" == 'C:\windows\Installer\'*'\ormiquanta.ico' ]] || fail "the product's icon is '$icon'"
icon_file="$WINEPREFIX/drive_c/${icon#C:\\}"
cmp -s "${icon_file//\\//}" "$build/msi/ormiquanta.ico" || fail "the product's icon is not the program's"
[ "$(cd "$folder" && ls)" = ormiquanta.exe ] || fail "Program Files\\Ormiquanta holds: $(ls "$folder")"
cmp -s "$folder/ormiquanta.exe" "$build/msi/ormiquanta.exe" ||
    fail "the installed program is not the build's"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
grep -qaF 'ormiquanta.exe' "$shortcut" || fail "the shortcut does not name ormiquanta.exe"
echo "version $older_version installed, then upgraded to $version: one entry, one copy"

# A new build of the same version (a new ProductCode, as every build has) replaces it too,
# rather than installing beside it.
rebuilt="$work/ormiquanta-$version-rebuilt-win64.msi"
(cd "$build/msi" && "$wixl" -a x64 -D Version="$version" -D ProgramFile=ormiquanta.exe \
    -D IconFile=ormiquanta.ico -o "$rebuilt" "$wxs") >"$work/wixl.log" 2>&1 ||
    fail "wixl cannot build the MSI again: $(cat "$work/wixl.log")"
replaced=$(entries)
msiexec /i "Z:$rebuilt"
[ "$(entries | wc -l)" -eq 1 ] ||
    fail "after a new build of the same version, the entries are: $(entries | tr '\n' ' ')"
[ "$(entries)" != "$replaced" ] || fail "the new build of $version did not replace the old"
[ "$(entry_value DisplayVersion)" = "$version" ] || fail "the entry says $(entry_value DisplayVersion)"
[ "$(cd "$folder" && ls)" = ormiquanta.exe ] || fail "Program Files\\Ormiquanta holds: $(ls "$folder")"
[ "$(product_icon)" != "" ] || fail "Windows Installer has no record of the new build"
icon=$(product_icon)
icon_file="$WINEPREFIX/drive_c/${icon#C:\\}"
echo "a new build of $version replaced the installed one: one entry, one copy"

# An older version refuses to go over it, and leaves it as it was.
status=0
wine_run msiexec /i "Z:$older" /qn >"$work/msiexec.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the older version went over $version"
[ "$(entries | wc -l)" -eq 1 ] ||
    fail "after the refused downgrade, the entries are: $(entries | tr '\n' ' ')"
[ "$(entry_value DisplayVersion)" = "$version" ] ||
    fail "after the refused downgrade the entry says $(entry_value DisplayVersion)"
cmp -s "$folder/ormiquanta.exe" "$build/msi/ormiquanta.exe" ||
    fail "the refused downgrade touched the installed program"
echo "version $older_version refused to go over $version (exit code $status)"

wine_start start "C:\\users\\$(basename "$profile")\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs\\Ormiquanta.lnk"
main_window_shown() { [ -n "$(x11_window_named "$main_title")" ]; }
wait_until 30 main_window_shown || fail "no window '$main_title' after starting the shortcut"
wine_run taskkill /f /im ormiquanta.exe >/dev/null 2>&1 || fail "cannot end the program"
program_gone() { [ -z "$(x11_windows_of ormiquanta.exe)" ]; }
wait_until 10 program_gone || fail "the program's windows are still up after taskkill"
echo "the installed program's window came up from the shortcut"

msiexec /x "Z:$rebuilt"
[ ! -e "$folder" ] || fail "the removal left Program Files\\Ormiquanta: $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the removal left the Start-menu shortcut"
[ -z "$(entries)" ] || fail "the removal left the entry $(entries)"
[ -z "$(product_icon)" ] || fail "the removal left Windows Installer's record of the product"
[ ! -e "${icon_file//\\//}" ] || fail "the removal left the icon in Windows Installer's cache"
! wine_run reg query 'HKLM\Software\Drevask' >/dev/null 2>&1 ||
    fail "the removal left HKLM\\Software\\Drevask"
echo "removed with no trace"
