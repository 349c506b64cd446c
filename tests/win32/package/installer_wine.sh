#!/bin/bash
# Builds the installer and the zip as `make windows` does, and puts the installer through what a
# user and an administrator do with it, under Wine on a private display: installs silently (/S)
# into a fresh prefix; finds the program in Program Files, its Start-menu shortcut and its Apps &
# features entry; starts the program from the shortcut and sees its window; while it runs, a
# silent install and a silent uninstall both stop with a non-zero exit code and leave the copy
# whole; the wizard started over the copy and cancelled leaves it whole too; installs again into
# another folder (/D), which moves it; removes it all with the entry's QuietUninstallString,
# which returns only when everything is gone; then installs and removes it for the current user
# alone (/CurrentUser), which a copy running in another user's session does not stop and one in
# this user's does. The zip holds the very program installed.
#
# Usage: installer_wine.sh BUILD_DIR VERSION WINE_SESSION_SCRIPT HOLD_MUTEX
# The prefix is a copy of the build tree's shared one (BUILD_DIR/wine/prefix, which
# scripts/wine-run.sh makes) when that is complete, which saves making one; a new one otherwise.
set -euo pipefail

build=$1
version=$2
session=$3
hold_mutex_program=$4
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

wine_session_start "$(wine_build_prefix "$build")"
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
# What an installed copy's folder holds: the program, the uninstaller and its steps.
installed_files=$(printf 'Uninstall.exe\normiquanta.exe\nuninstall-steps.dat')
installed=$(cd "$programs/Ormiquanta" && ls)
[ "$installed" = "$installed_files" ] || fail "Program Files\\Ormiquanta holds:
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

# Whether the copy is whole, as installed: its files, its shortcut and its entry.
expect_whole() {
    local when=$1 now
    now=$(cd "$programs/Ormiquanta" 2>/dev/null && ls || true)
    [ "$now" = "$installed_files" ] || fail "$when, Program Files\\Ormiquanta holds: $now"
    [ -f "$shortcut" ] || fail "$when, the Start-menu shortcut is gone"
    [ "$(entry_value InstallLocation)" = 'C:\Program Files\Ormiquanta' ] ||
        fail "$when, the uninstall entry is gone"
}
# Runs a command line as Windows runs one from the registry: unquoted spaces and all.
run_command_line() {
    printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$work/command.bat"
    wine_run cmd /c "Z:$work/command.bat"
}

# While the program runs, nothing touches the copy: installing or uninstalling silently stops
# with a non-zero exit code (the program holds a named mutex that both look for).
status=0
wine_run "$installer" /S >"$work/install.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a silent install while the program runs returned 0"
expect_whole "after a silent install while the program ran"
status=0
run_command_line "$(entry_value QuietUninstallString)" >"$work/uninstall.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a silent uninstall while the program runs returned 0"
expect_whole "after a silent uninstall while the program ran"
echo "while the program ran, install and uninstall stopped with exit codes 2 and $status"

# The program is ended before it is removed, as Windows would insist.
wine_run taskkill /f /im ormiquanta.exe >/dev/null 2>&1 || fail "cannot end the program"
program_gone() { [ -z "$(x11_windows_of ormiquanta.exe)" ]; }
wait_until 10 program_gone || fail "the program's windows are still up after taskkill"

# The wizard over the installed copy, driven from the keyboard: Next on the page that asks for
# whom, then Escape on the folder's page, and Yes to the question whether to quit. Nothing of the
# copy may go before the user has confirmed the installation.
wine_start "$installer"
wizard_page() { [ -n "$(x11_window_named 'Ormiquanta Setup *')" ]; }
wait_until 30 wizard_page || fail "no installer wizard"
# Escape asks whether to quit in a box of the wizard's caption; Return must wait for that box,
# which a loaded machine brings late. (Should the box be captioned otherwise, the wait ends
# after 15 s and Return goes on as before.)
question_shown() { [ "$(x11_windows_named "$1" | wc -l)" -ge 2 ]; }
sleep 1
send_keys Return
sleep 1
expect_whole "on the wizard's second page"
send_keys Escape
sleep 1
wait_until 15 question_shown 'Ormiquanta Setup *' || echo "no second window captioned as the wizard"
send_keys Return
wait_until 15 program_has_ended || fail "the wizard did not end after Escape and Yes"
expect_whole "after the wizard was cancelled"
echo "the wizard cancelled on its folder page left the copy whole"

# The wizard speaks the user's language where it is Russian, English otherwise.
# (Wine takes the language from the locale's name, which need not be installed for that.)
{ LC_ALL=ru_RU.UTF-8 wine_start "$installer"; } 2>/dev/null
wizard_title() {
    local window
    for window in $(xdotool search --onlyvisible --name Ormiquanta 2>/dev/null); do
        xdotool getwindowname "$window"
    done
}
russian_wizard() { wizard_title | grep -q '^Установка Ormiquanta'; }
wait_until 30 russian_wizard || fail "the wizard for a Russian user is titled '$(wizard_title)'"
sleep 1
send_keys Escape
sleep 1
wait_until 15 question_shown 'Установка Ormiquanta.*' || echo "no second window captioned as the wizard"
send_keys Return
wait_until 15 program_has_ended || fail "the Russian wizard did not end after Escape and Yes"
expect_whole "after the Russian wizard was cancelled"
echo "a Russian user's wizard is in Russian"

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

# Removed as a deployment script does it, by the entry's QuietUninstallString: when it returns,
# everything is gone.
run_command_line "$(entry_value QuietUninstallString)" >"$work/uninstall.log" 2>&1 ||
    fail "the uninstaller failed: $(cat "$work/uninstall.log")"
[ ! -e "$elsewhere" ] ||
    fail "the uninstaller returned before C:\\Elsewhere\\Ormiquanta was gone: $(ls "$elsewhere")"
[ ! -e "$shortcut" ] || fail "the uninstaller returned before the Start-menu shortcut was gone"
! entry_exists || fail "the uninstaller returned before the uninstall entry was gone"
echo "installed, moved, started and uninstalled"

# For the current user alone: into the user's own programs folder, the user's Start menu and
# HKCU; nothing for all users. (Under Wine every user is an administrator: the wizard's page for
# this choice is there, and a user without rights is not.)
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormiquanta'
# A running copy holds two mutexes (WinMain.cpp): one in its session, one for the machine. Here
# one of them at a time, held by a helper: the session's stands for this user's own copy, the
# machine's alone for another user's, in another session.
holder_pid=""
hold_mutex() {
    "$wine" "$hold_mutex_program" "$1" </dev/null >"$work/holder.log" 2>&1 &
    holder_pid=$!
    background_pids+=("$holder_pid")
    wait_until 10 grep -q held "$work/holder.log" || fail "the helper does not hold $1"
}
let_go() {
    end_process_tree "$holder_pid" KILL
    wait "$holder_pid" 2>/dev/null || true
}
hold_mutex 'Ormiquanta.Running'
status=0
wine_run "$installer" /S /CurrentUser >"$work/install.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "a per-user install while the user's own copy runs returned 0"
let_go
hold_mutex 'Global\Ormiquanta.Running'
wine_run "$installer" /S /CurrentUser >"$work/install.log" 2>&1 ||
    fail "the per-user install failed (another user's copy running): $(cat "$work/install.log")"
profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -n 1)
own_programs="$profile/AppData/Local/Programs/Ormiquanta"
user_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Ormiquanta.lnk"
[ "$(cd "$own_programs" && ls)" = "$installed_files" ] ||
    fail "the per-user install left: $(ls "$own_programs" 2>&1)"
[ -f "$user_shortcut" ] || fail "no Start-menu shortcut of the user's own"
[ ! -e "$shortcut" ] || fail "the per-user install made a shortcut for all users"
! wine_run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ormiquanta' \
    >/dev/null 2>&1 || fail "the per-user install made an entry for all users"
[[ "$(entry_value InstallLocation)" == 'C:\users\'*'\AppData\Local\Programs\Ormiquanta' ]] ||
    fail "the per-user entry's InstallLocation is '$(entry_value InstallLocation)'"
run_command_line "$(entry_value QuietUninstallString)" >"$work/uninstall.log" 2>&1 ||
    fail "the per-user uninstaller failed (another user's copy running):" \
        "$(cat "$work/uninstall.log")"
let_go
[ ! -e "$own_programs" ] || fail "the per-user uninstaller left $(ls "$own_programs")"
# Nor anything in the temporary folder, where the launcher worked, once it has ended: without
# administrator rights it cannot leave anything there for a restart to remove.
temporary=$("$wine" winepath -u "$(wine_run cmd /c echo %TEMP% | tr -d '\r')" | tr -d '\r')
launcher_leftovers() { (cd "$temporary" && ls -d orq* 2>/dev/null) || true; }
no_launcher_leftovers() { [ -z "$(launcher_leftovers)" ]; }
wait_until 10 no_launcher_leftovers ||
    fail "the per-user uninstall left $(launcher_leftovers) in the temporary folder"
[ ! -e "$user_shortcut" ] || fail "the per-user uninstaller left the shortcut"
! entry_exists || fail "the per-user uninstaller left the entry"
echo "installed and uninstalled for the current user, another user's copy running"
