#!/bin/bash
# Pastes huge texts into the speed field of the real program on its own Xvfb, through the
# clipboard as a user would: a megabyte brings the error box within seconds, with its OK button
# on screen, and SIGTERM then ends the program at once; 16 megabytes keep the program busy, and
# SIGTERM in the middle of that still ends it within a second, with exit code 0.
#
# Usage: hostile_paste_e2e.sh PROGRAM
set -euo pipefail

program=$1
source "$(dirname "$0")/../../scripts/session.sh"
start_xvfb

# Starts the program and answers its instruction message; sets `main`.
start_program() {
    "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_until 20 x11_box_open || fail "no instruction message"
    main=$(x11_window "$main_title")
    xdotool key Return
    wait_until 5 x11_box_closed || fail "the instruction message stayed open"
}

# Puts BYTES digits on the clipboard, pastes them into the speed field over what is there, and
# presses Start.
paste_and_start() {
    head -c "$1" /dev/zero | tr '\0' 7 >"$work/paste.txt"
    xclip -selection clipboard -i "$work/paste.txt"
    x11_start_with "$main" --paste
}

# Sends SIGTERM and expects the program gone within MILLISECONDS, with exit code 0.
terminate_within() {
    local started ended
    started=$(date +%s%N)
    kill -TERM "$program_pid"
    wait_until 5 program_has_ended || fail "SIGTERM did not end the program"
    ended=$(date +%s%N)
    local took=$(((ended - started) / 1000000))
    [ "$took" -le "$1" ] || fail "SIGTERM took $took ms to end the program"
    expect_clean_exit "sent SIGTERM"
    echo "SIGTERM ended it in $took ms"
}

# A megabyte: the error box comes, on screen, with its OK button.
start_program
paste_and_start 1000000
started=$(date +%s)
wait_until 20 x11_box_open || fail "no error box for a pasted megabyte"
echo "a pasted megabyte: error box after $(($(date +%s) - started)) s or less"
box=$(x11_window "$box_title")
geometry=$(xdotool getwindowgeometry "$box")
read -r x y < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
read -r w h < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
    fail "the error box at $x,$y ${w}x$h is not on screen"
terminate_within 1000

# The processor time the program has taken so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

# 16 megabytes keep the program busy for seconds; SIGTERM in the middle of that, once it has
# taken half a second of processor time on them and shows no error box yet.
start_program
before=$(cpu_ticks)
paste_and_start 16000000
busy() { [ "$(cpu_ticks)" -ge $((before + $(getconf CLK_TCK) / 2)) ]; }
wait_until 20 busy || fail "the program did not take up the pasted text"
program_has_ended && fail "the program ended by itself"
x11_box_closed || fail "the error box came before the program could be caught busy"
terminate_within 1000
echo "hostile paste: passed"
