#!/bin/bash
# What a screen reader says at every step. Starts a private X server, a session bus, the
# accessibility bus, a window manager and Orca, with its debug log on and no speech server, so
# that everything Orca would say is on record; then drives the program from the keyboard and
# checks, key by key, what Orca said. Everything runs in a scratch HOME: Orca writes settings
# there that switch accessibility on for every later program of the user.
# Usage: orca_e2e.sh PROGRAM
set -euo pipefail
program=$1
here=$(dirname "$0")
# shellcheck source=../../scripts/session.sh
source "$here/../../scripts/session.sh"

# Orca speaks in the user's language; what is checked here is its English.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
export XDG_CACHE_HOME="$work/home/.cache"
mkdir -p "$HOME"
log="$work/orca.log"

# Orca will not start beside another Orca of the same user, on any display. Another run of this
# test ends within a minute; a screen reader the user is running does not, and then the test
# cannot run here.
no_other_orca() { ! pgrep -u "$(id -u)" -x orca >/dev/null; }
if ! wait_until 60 no_other_orca; then
    echo "SKIP: another Orca of this user is running, and Orca runs once per user"
    exit 77
fi

start_xvfb
eval "$(dbus-launch --sh-syntax)"
background_pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/atspi.log" 2>&1 &
background_pids+=($!)
openbox >"$work/desktop.log" 2>&1 &
background_pids+=($!)
# Orca writes its debug log through a buffer and would hold back the last things it said; on a
# terminal it writes a line at a time, so it runs under script, which keeps the log as it comes.
script -qfec "orca --disable speech --debug-file /dev/stdout" "$log" </dev/null >/dev/null 2>&1 &
orca_pid=$!
background_pids+=("$orca_pid")
orca_ready() { grep -q "ATSPI registry initialized" "$log" 2>/dev/null; }
orca_ready_or_gone() { orca_ready || ! kill -0 "$orca_pid" 2>/dev/null; }
wait_until 30 orca_ready_or_gone && orca_ready || fail "Orca did not start: $(tail -n 5 "$log")"

# Drawing's isolation marks (U+2066 to U+2069, in UTF-8 whatever the locale) are nothing to say
# or to show on a braille display.
carries_isolation_marks() {
    LC_ALL=C grep -qF -e $'\xe2\x81\xa6' -e $'\xe2\x81\xa7' -e $'\xe2\x81\xa8' -e $'\xe2\x81\xa9'
}

# What Orca said from byte offset $1 of its log on, an utterance a line.
said_since() { "$here/orca_speech.py" "$log" "$1"; }

# Whether the utterances in `expected` were all said since `mark`, in that order.
said_in_order() {
    local next=0 line
    while IFS= read -r line; do
        [ "$next" -lt "${#expected[@]}" ] && [ "$line" = "${expected[$next]}" ] && next=$((next + 1))
    done < <(said_since "$mark")
    [ "$next" -eq "${#expected[@]}" ]
}

table=""
# step LABEL KEYS UTTERANCE...: presses KEYS (xdotool key names, or "-" for none) and waits up
# to 30 s for Orca to say the UTTERANCEs in order: a second or two quiet, many more when a
# loaded machine leaves at-spi's calls unanswered for a while.
step() {
    local label=$1 keys=$2
    shift 2
    expected=("$@")
    mark=$(stat -c %s "$log")
    case "$keys" in
    -) ;;
    *) xdotool key --delay 50 $keys ;; # split on purpose: one xdotool key name a word
    esac
    local ok=0
    wait_until 30 said_in_order || ok=1
    local heard
    heard=$(said_since "$mark" | paste -sd '|' | sed 's/|/ | /g')
    table+=$(printf '%-18s %s' "$label" "$heard")$'\n'
    if [ "$ok" -ne 0 ]; then
        printf '%s' "$table" >&2
        echo "--- the end of Orca's log:" >&2
        tail -n 40 "$log" >&2
        fail "after $label, Orca did not say: $(printf '"%s" ' "${expected[@]}")"
    fi
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

instruction="Ormiquanta v1 Называй цвет которым сделана надпись. З.Ы. Это не так-то просто"
step "start-up" - "Ormiquanta dialog $instruction" "OK push button."
step "Return" Return "Ormiquanta by Drevask frame." "Старт push button."
step "Tab" Tab "Скорость text." "3 selected."
step "Tab" Tab "Изменение скорости 3 spin button."
step "Up" Up "4"
step "Shift+Tab" shift+Tab "Скорость text." "4 selected."
step "Up" Up "Скорость text." "5"
step "Ctrl+A, 2" "ctrl+a 2"
# The spinner's value is where its next step starts: from the 2 just typed.
step "Tab" Tab "Изменение скорости 2 spin button."
step "Up" Up "3"
step "Shift+Tab, abc" "shift+Tab ctrl+a a b c"
step "Tab" Tab "Изменение скорости 3 spin button."
step "Tab" Tab "Старт push button."
step "Space" space "alert Ormiquanta." "'abc' is not a valid integer value." "OK push button."
step "Escape" Escape "Старт push button."

printf 'Key                What Orca said\n%s' "$table"
# Anything said or shown in braille at any point, late output included.
! carries_isolation_marks <"$log" || fail "speech or braille carries isolation marks"
kill "$program_pid"
expect_clean_exit "asked to end with SIGTERM"
