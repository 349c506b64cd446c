#!/bin/bash
# The uninstaller's launcher (Uninstall.exe) under Wine, with a stand-in for NSIS's uninstaller
# (FakeUninstaller) as uninstall-steps.dat beside it, in an installed copy's folder:
# - it runs the uninstaller from a work folder of its own in the temporary folder, closed to
#   others;
# - the copy's folder is gone when it returns 0, and within seconds nothing of it is left in the
#   temporary folder;
# - the same with the copy on another drive than the temporary folder (another file system
#   here, where Wine cannot rename across either), where the folder goes within seconds;
# - a file of the user's own in the folder stays, with the folder, on either drive;
# - a failing uninstaller's exit code comes back, the copy whole; a work folder that cannot be
#   made is a non-zero exit code, the copy whole;
# - a folder whose name the command processor would expand is a non-zero exit code, no other
#   folder is touched, and the work folder still goes.
# Wine neither keeps nor applies a folder's access list, and every user is an administrator:
# that the work folder's list keeps an unelevated program out is Windows' to show.
#
# Usage: launcher_wine.sh LAUNCHER FAKE_UNINSTALLER TEMPLATE_PREFIX
set -euo pipefail

launcher=$1
fake=$2
template=$3
# shellcheck source=SCRIPTDIR/../../../scripts/wine-session.sh
source "$(dirname "$0")/../../../scripts/wine-session.sh" "${TMPDIR:-/tmp}"
wine_session_start "$template"

temporary_windows=$(wine_run cmd /c echo %TEMP% | tr -d '\r')
temporary=$(wine_run winepath -u "$temporary_windows" | tr -d '\r')
[ -d "$temporary" ] || fail "no temporary folder at $temporary ($temporary_windows)"
leftovers() { (cd "$temporary" && ls -d orq*.tmp 2>/dev/null) || true; }

# Another drive, D:, on another file system than the prefix's (tmpfs).
other_drive=$(mktemp -d -p /dev/shm launcher-drive.XXXXXX)
trap 'rm -rf "$other_drive"; wine_session_cleanup' EXIT
ln -s "$other_drive" "$WINEPREFIX/dosdevices/d:"
[ "$(stat -c %d "$other_drive")" != "$(stat -c %d "$temporary")" ] ||
    fail "D: is on the temporary folder's file system"

# An installed copy at the Unix folder FOLDER: the launcher, the steps, the program.
install_copy() {
    mkdir -p "$1"
    cp "$launcher" "$1/Uninstall.exe"
    cp "$fake" "$1/uninstall-steps.dat"
    echo program >"$1/ormiquanta.exe"
}
# Runs the copy's launcher at the Windows path WINDOWS_FOLDER with /S; its exit code in `status`.
uninstall() {
    status=0
    wine_run "$1\\Uninstall.exe" /S || status=$?
}
# What the stand-in is told: where to write its report, and the exit code to give.
ORMIQUANTA_TEST_REPORT=$(wine_run winepath -w "$work/report.txt" | tr -d '\r')
export ORMIQUANTA_TEST_REPORT ORMIQUANTA_TEST_EXIT_CODE=0
report() { awk -F'\t' -v k="$1" '$1 == k { print $2 }' "$work/report.txt" | tr -d '\r'; }
nothing_left() { [ ! -e "$1" ] && [ -z "$(leftovers)" ]; }

# On the temporary folder's drive.
copy="$WINEPREFIX/drive_c/Ormiquanta"
install_copy "$copy"
uninstall 'C:\Ormiquanta'
[ "$status" -eq 0 ] || fail "the launcher exited with $status"
[ ! -e "$copy" ] || fail "the launcher returned before the copy was gone: $(ls "$copy")"
ran_in=$(report folder)
case $ran_in in
"$temporary_windows"\\orq*.tmp) ;;
*) fail "the uninstaller ran in '$ran_in', not in a folder of its own in $temporary_windows" ;;
esac
# Wine keeps no access list of a folder: it makes the Unix file's mode from it, and reads one
# back made from that. What it can show: nobody else may even look into the folder.
access=$(report access)
echo "the uninstaller ran in $ran_in (its access list as Wine reads it back: $access)"
[[ "$access" != *";;;WD)"* ]] || fail "everyone may look into the work folder: $access"
wait_until 10 nothing_left "$copy" || fail "left in the temporary folder: $(leftovers)"
echo "removed from the temporary folder's drive: nothing left"

# On another drive.
copy="$other_drive/Ormiquanta"
install_copy "$copy"
uninstall 'D:\Ormiquanta'
[ "$status" -eq 0 ] || fail "on another drive, the launcher exited with $status"
wait_until 10 nothing_left "$copy" ||
    fail "on another drive, left: $(ls "$copy" 2>&1) and in the temporary folder: $(leftovers)"
echo "removed from another drive: nothing left"

# A file of the user's own in the copy's folder, on either drive: the launcher takes its own
# file and leaves the folder with the user's, as the uninstaller does, and nothing in the
# temporary folder.
for drive in C D; do
    if [ "$drive" = C ]; then copy="$WINEPREFIX/drive_c/Ormiquanta"; else copy="$other_drive/Ormiquanta"; fi
    install_copy "$copy"
    echo mine >"$copy/notes.txt"
    uninstall "$drive:\\Ormiquanta"
    [ "$status" -eq 0 ] || fail "with a file of the user's on $drive:, the launcher exited with $status"
    launcher_gone() { [ ! -e "$copy/Uninstall.exe" ] && [ -z "$(leftovers)" ]; }
    wait_until 10 launcher_gone ||
        fail "with a file of the user's on $drive:, left: $(ls "$copy") and $(leftovers)"
    [ "$(cat "$copy/notes.txt" 2>/dev/null)" = mine ] ||
        fail "the user's own file on $drive: was removed"
    rm -rf "$copy"
done
echo "a file of the user's own in the folder: kept, on either drive; the launcher's own gone"

# A folder whose name holds a %: the command processor would make D:\Ormi%i into D:\Ormi1 in
# its loop, so the launcher must not hand it over, and must say it could not finish.
copy="$other_drive/Ormi%i"
bystander="$other_drive/Ormi1"
install_copy "$copy"
mkdir -p "$bystander" && echo keep >"$bystander/keep.txt"
uninstall 'D:\Ormi%i'
[ "$status" -ne 0 ] || fail "with a % in the folder's name, the launcher returned 0"
no_work_folder() { [ -z "$(leftovers)" ]; }
wait_until 10 no_work_folder || fail "with a % in the folder's name, left $(leftovers)"
[ -f "$bystander/keep.txt" ] || fail "with a % in the folder's name, another folder was removed"
rm -rf "$copy" "$bystander"
echo "a % in the folder's name: exit code $status, no other folder touched"

# Failures.
copy="$WINEPREFIX/drive_c/Ormiquanta"
install_copy "$copy"
ORMIQUANTA_TEST_EXIT_CODE=3 uninstall 'C:\Ormiquanta'
[ "$status" -eq 3 ] || fail "the uninstaller's exit code 3 came back as $status"
{ [ -f "$copy/uninstall-steps.dat" ] && [ -f "$copy/Uninstall.exe" ]; } ||
    fail "a failed uninstall left the copy with: $(ls "$copy")"
no_leftovers() { [ -z "$(leftovers)" ]; }
wait_until 10 no_leftovers ||
    fail "a failed uninstall left $(leftovers) in the temporary folder"
# No temporary folder to make the work folder in.
printf '@set TMP=C:\\no\\such\\folder\r\n@set TEMP=C:\\no\\such\\folder\r\n%s\r\n%s\r\n' \
    '@"C:\Ormiquanta\Uninstall.exe" /S' '@exit /b %errorlevel%' >"$work/no-temporary.bat"
status=0
wine_run cmd /c "Z:$work/no-temporary.bat" || status=$?
[ "$status" -ne 0 ] || fail "the launcher returned 0 with no work folder to be had"
[ -f "$copy/uninstall-steps.dat" ] || fail "with no work folder, the copy was touched: $(ls "$copy")"
echo "failures: the uninstaller's exit code 3, and $status without a work folder; the copy whole"
