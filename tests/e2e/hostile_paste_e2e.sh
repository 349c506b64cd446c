#!/bin/bash
# Pastes huge texts into the speed field of the real program on its own Xvfb, through the
# clipboard as a user would: a megabyte brings the error box, with its OK button on screen, and
# SIGTERM then ends the program; 16 megabytes keep the program busy for many seconds of
# processor time, and SIGTERM in the middle of that still ends it, by the watchdog, before it has
# done much more of that work. Either way with exit code 0. How soon SIGTERM ends it is a figure,
# printed here and measured by bench/termination_benchmark.sh; the test holds on a loaded machine.
#
# Usage: hostile_paste_e2e.sh PROGRAM
set -euo pipefail

program=$1
source "$(dirname "$0")/../../scripts/session.sh"
start_xvfb

# Puts BYTES digits on the clipboard, pastes them into the speed field over what is there, and
# presses Start.
paste_and_start() {
    head -c "$1" /dev/zero | tr '\0' 7 >"$work/paste.txt"
    xclip -selection clipboard -i "$work/paste.txt"
    x11_start_with "$main" --paste
}

# The processor time the program has taken so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat" 2>/dev/null; }

# Whether the program has ended; while it has not, keeps its processor time in `last_ticks`.
ended_after_sampling() {
    local ticks
    ticks=$(cpu_ticks) || return 0
    [ -n "$ticks" ] || return 0
    last_ticks=$ticks
    return 1
}

# Sends SIGTERM and expects the program gone within 10 s, with exit code 0, having taken less
# than SECONDS of processor time after the signal: processor time, unlike the time on the clock,
# a loaded machine does not stretch. Prints both.
terminate_within_processor_time() {
    local started ended before
    before=$(cpu_ticks)
    last_ticks=$before
    started=$(date +%s%N)
    kill -TERM "$program_pid"
    wait_until 10 ended_after_sampling || fail "SIGTERM did not end the program within 10 s"
    ended=$(date +%s%N)
    expect_clean_exit "sent SIGTERM"
    local took=$(((ended - started) / 1000000)) used=$(((last_ticks - before) * 1000 / $(getconf CLK_TCK)))
    echo "SIGTERM ended it in $took ms, after $used ms or more of processor time"
    [ "$used" -lt $(($1 * 1000)) ] ||
        fail "after SIGTERM the program went on for $used ms of processor time"
}

# A megabyte: the error box comes, on screen, with its OK button.
x11_start_past_instruction "$program"
paste_and_start 1000000
started=$(date +%s)
wait_until 60 x11_box_open || fail "no error box for a pasted megabyte within 60 s"
echo "a pasted megabyte: error box after $(($(date +%s) - started)) s or less"
box=$(x11_window "$box_title")
geometry=$(xdotool getwindowgeometry "$box")
read -r x y < <(sed -n 's/.*Position: \([0-9-]*\),\([0-9-]*\).*/\1 \2/p' <<<"$geometry")
read -r w h < <(sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p' <<<"$geometry")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 1024 ] ||
    fail "the error box at $x,$y ${w}x$h is not on screen"
terminate_within_processor_time 3

# 16 megabytes keep the program busy: 14 s of processor time in the release build, more under
# AddressSanitizer. SIGTERM in the middle of that, once it has taken half a second of processor
# time on them and shows no error box yet; the watchdog ends it 0.7 s after the signal, in
# which it can take no more than that of one core, where a program that waited for its event
# loop would take the many seconds of work left.
x11_start_past_instruction "$program"
before=$(cpu_ticks)
paste_and_start 16000000
busy() { [ "$(cpu_ticks)" -ge $((before + $(getconf CLK_TCK) / 2)) ]; }
wait_until 60 busy || fail "the program did not take up the pasted text"
program_has_ended && fail "the program ended by itself"
x11_box_closed || fail "the error box came before the program could be caught busy"
terminate_within_processor_time 3
echo "hostile paste: passed"
