#!/bin/bash
# DLLs named as Windows' own ones that the program loads late (usp10 and oleacc; ole32 and
# oleaut32 too for the probe) planted beside it, as in a Downloads folder the portable zip was unpacked into, with Wine told
# to prefer such DLLs to its own, as Windows always does. The program, shown with its
# instruction box (which Uniscribe lays out), must have loaded none of them. The probe loads the
# same DLLs through the same delay-loading import libraries: without the program's guard it loads
# every planted one (so this test can see a planted DLL being loaded), with the fallback for
# Windows 7 without SetDefaultDllDirectories none.
#
# Usage: planted_dll_e2e.sh PROGRAM PROBE PLANTED_DLL TEMPLATE_PREFIX
set -euo pipefail

program=$1
probe_program=$2
planted=$3
template=$4

# shellcheck source=SCRIPTDIR/../../../scripts/wine-session.sh
source "$(dirname "$0")/../../../scripts/wine-session.sh" "${TMPDIR:-/tmp}"
wine_session_start "$template"

names=(usp10 oleacc ole32 oleaut32)
folder="$work/Downloads/Ormiquanta"
mkdir -p "$folder"
cp "$program" "$probe_program" "$folder/"
for name in "${names[@]}"; do
    cp "$planted" "$folder/$name.dll"
done
# Native (a DLL file found on the search path) before Wine's builtin one, for these names.
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$(IFS=, && echo "${names[*]}")=n,b"
export WINEDLLOVERRIDES

marks() { (cd "$folder" && ls -- *.loaded 2>/dev/null) || true; }
clear_marks() { rm -f "$folder"/*.loaded; }
probe() { (cd "$folder" && wine_run "./$(basename "$probe_program")" "$1" | tr -d '\r'); }

# The control: with no guard, every planted DLL is loaded.
probe none >"$work/none.txt" || true
for name in "${names[@]}"; do
    [ -e "$folder/$name.dll.loaded" ] ||
        fail "without the guard the planted $name.dll was not loaded, so this test would see" \
            "nothing: $(cat "$work/none.txt")"
done
echo "without the guard: $(marks | tr '\n' ' ')"
clear_marks

for guard in fallback program; do
    probe "$guard" >"$work/$guard.txt" || fail "the probe with the guard '$guard' failed"
    [ -z "$(marks)" ] || fail "with the guard '$guard' the probe loaded $(marks | tr '\n' ' ')"
    grep -qi 'system32' "$work/$guard.txt" ||
        fail "with the guard '$guard' the DLLs were not loaded from the system folder:" \
            "$(cat "$work/$guard.txt")"
    echo "with the guard '$guard': none planted loaded"
done

# The program itself, started from that folder (its own folder first on the old search order)
# and shown with its instruction box, which it lays out through Uniscribe. Not with ole32 and
# oleaut32 planted: Windows always takes those from the system folder (they are KnownDLLs),
# while Wine's own imm32 loads ole32 by name as the process starts, before the program's first
# line.
rm "$folder/ole32.dll" "$folder/oleaut32.dll"
cd "$folder"
wine_start "./$(basename "$program")"
wait_until 20 box_shown || fail "the program did not show its window and its instruction box"
sleep 1
[ -z "$(marks)" ] || fail "the program loaded the planted $(marks | tr '\n' ' ')"
send_keys Return
sleep 0.5
[ -z "$(marks)" ] || fail "the program loaded the planted $(marks | tr '\n' ' ')"
send_keys alt+F4
expect_clean_exit "closed with Alt+F4"
echo "the program loaded none of the planted DLLs"
