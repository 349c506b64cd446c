#!/bin/bash
# Builds the installer and the zip as `make windows` does, and puts the installer through what a
# user does with it, under Wine on a private display: installs silently (/S) into a fresh prefix;
# finds the program in Program Files, its Start-menu shortcut and its Apps & features entry;
# starts the program from the shortcut and sees its window; installs again into another folder
# (/D), which moves it; then removes it all with the uninstaller the entry names (/S), which
# copies itself away and works on after it has returned. The zip holds the very program
# installed.
#
# Usage: installer_wine.sh BUILD_DIR VERSION WINE_SESSION_SCRIPT
# The prefix is a copy of the build tree's shared one (BUILD_DIR/wine/prefix, which
# scripts/wine-run.sh makes) when that is complete, which saves making one; a new one otherwise.
set -euo pipefail

build=$1
version=$2
session=$3
template=""
[ -f "$build/wine/prefix/.ormiquanta-complete" ] && template="$build/wine/prefix"
# shellcheck source=../../../scripts/wine-session.sh
source "$session"

mkdir "$work/packages"
(cd "$work/packages" && cpack -B "$work/packages" --config "$build/CPackConfig.cmake") \
    >"$work/cpack.log" 2>&1 || fail "cpack failed:
$(tail -n 30 "$work/cpack.log")"
installer="$work/packages/ormiquanta-$version-win64.exe"
zip="$work/packages/ormiquanta-$version-win64.zip"
[ -f "$installer" ] || fail "no $installer"
[ -f "$zip" ] || fail "no $zip"
echo "installer: $(stat -c %s "$installer") bytes, zip: $(stat -c %s "$zip") bytes"

# The portable zip: the program alone, in a folder named as the zip is.
listing=$(unzip -Z1 "$zip")
[ "$listing" = "ormiquanta-$version-win64/ormiquanta.exe" ] || fail "the zip holds:
$listing"
unzip -q "$zip" -d "$work/unzipped"

wine_session_start "$template"
programs="$WINEPREFIX/drive_c/Program Files"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Ormiquanta.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormiquanta'

# A value of the uninstall entry, or nothing.
entry_value() {
    wine_run reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$1 \{4\}REG_[A-Z_]* \{4\}//p"
}
entry_exists() { wine_run reg query "$key" >/dev/null 2>&1; }

wine_run "$installer" /S >"$work/install.log" 2>&1 ||
    fail "the installer failed: $(cat "$work/install.log")"
installed=$(cd "$programs/Ormiquanta" && ls)
[ "$installed" = "$(printf 'Uninstall.exe\normiquanta.exe')" ] ||
    fail "Program Files\\Ormiquanta holds:
$installed"
cmp -s "$programs/Ormiquanta/ormiquanta.exe" \
    "$work/unzipped/ormiquanta-$version-win64/ormiquanta.exe" ||
    fail "the installed program and the zip's differ"
[ -f "$shortcut" ] || fail "no Start-menu shortcut at $shortcut"
# A shell link holds its target as a plain string among binary fields.
grep -qaF 'C:\Program Files\Ormiquanta\ormiquanta.exe' "$shortcut" ||
    fail "the shortcut does not point at C:\\Program Files\\Ormiquanta\\ormiquanta.exe"

while IFS='|' read -r name expected; do
    actual=$(entry_value "$name")
    [ "$actual" = "$expected" ] || fail "uninstall entry: $name is '$actual', not '$expected'"
done <<EOT
DisplayName|Ormiquanta
DisplayVersion|$version
Publisher|Drevask
DisplayIcon|C:\\Program Files\\Ormiquanta\\ormiquanta.exe
InstallLocation|C:\\Program Files\\Ormiquanta
UninstallString|"C:\\Program Files\\Ormiquanta\\Uninstall.exe"
QuietUninstallString|"C:\\Program Files\\Ormiquanta\\Uninstall.exe" /S
EOT

# The shortcut starts the installed program: Wine's start opens the link as Explorer would.
wine_start start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Ormiquanta.lnk'
main_window_shown() { [ -n "$(x11_window_named "$main_title")" ]; }
wait_until 30 main_window_shown || fail "no window '$main_title' after starting the shortcut"
echo "the installed program's window is up"

# The program is ended before it is removed, as Windows would insist.
wine_run taskkill /f /im ormiquanta.exe >/dev/null 2>&1 || fail "cannot end the program"
program_gone() { [ -z "$(x11_windows_of ormiquanta.exe)" ]; }
wait_until 10 program_gone || fail "the program's windows are still up after taskkill"

# Installing again into another folder (/D) moves the program: the first copy goes.
elsewhere="$WINEPREFIX/drive_c/Elsewhere/Ormiquanta"
wine_run "$installer" /S '/D=C:\Elsewhere\Ormiquanta' >"$work/install.log" 2>&1 ||
    fail "the installer failed into C:\\Elsewhere\\Ormiquanta: $(cat "$work/install.log")"
[ -f "$elsewhere/ormiquanta.exe" ] || fail "/D: no ormiquanta.exe in C:\\Elsewhere\\Ormiquanta"
[ ! -e "$programs/Ormiquanta" ] ||
    fail "installing elsewhere left the first copy: $(ls "$programs/Ormiquanta")"
[ "$(entry_value InstallLocation)" = 'C:\Elsewhere\Ormiquanta' ] ||
    fail "/D: the entry's InstallLocation is '$(entry_value InstallLocation)'"
grep -qaF 'C:\Elsewhere\Ormiquanta\ormiquanta.exe' "$shortcut" ||
    fail "/D: the shortcut does not point at the moved program"

# Removed as Apps & features does it, by the entry's UninstallString, silently. The
# uninstaller returns at once and goes on from a copy of itself: wait for what it removes.
uninstall=$(entry_value UninstallString)
wine_run "${uninstall//\"/}" /S >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$work/uninstall.log")"
wait_until 30 test ! -e "$elsewhere" ||
    fail "the uninstaller left C:\\Elsewhere\\Ormiquanta: $(ls "$elsewhere")"
wait_until 10 test ! -e "$shortcut" || fail "the uninstaller left the Start-menu shortcut"
wait_until 10 eval '! entry_exists' || fail "the uninstaller left the uninstall entry"
echo "installed, moved, started and uninstalled"
