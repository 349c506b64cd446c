#!/bin/bash
# How soon SIGTERM ends the program, measured from outside on Xvfb: idle after the instruction
# message, beside a bare Qt window (which SIGTERM ends by its default action); and busy with a
# pasted 16 MB speed text, where the event loop cannot answer and the watchdog ends the program
# once its grace (700 ms) is over. RUNS runs each, alternating; median and largest.
#
# Usage: bench/termination_benchmark.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-5}
ours="$build/ormiquanta"
bare="$build/bench/bare_window"

source "$(dirname "$0")/../scripts/session.sh"
start_xvfb

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
largest() { sort -n | tail -n 1; }

start_bare() {
    "$bare" >"$work/program.log" 2>&1 &
    program_pid=$!
    bare_shown() { [ -n "$(x11_window "Bare window")" ]; }
    wait_until 20 bare_shown || fail "no bare window"
}

# Sends SIGTERM and prints the milliseconds until the program has ended.
terminate() {
    local started ended
    started=$(date +%s%N)
    kill -TERM "$program_pid"
    wait "$program_pid" || true
    ended=$(date +%s%N)
    program_pid=""
    echo $(((ended - started) / 1000000))
}

# The processor time the program has taken so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$program_pid/stat"; }

head -c 16000000 /dev/zero | tr '\0' 7 >"$work/paste.txt"
for _ in $(seq "$runs"); do
    x11_start_past_instruction "$ours"
    sleep 0.5
    terminate >>"$work/idle"
    start_bare
    sleep 0.5
    terminate >>"$work/bare"
    # Busy once it has taken half a second of processor time on the pasted text.
    x11_start_past_instruction "$ours"
    xclip -selection clipboard -i "$work/paste.txt"
    before=$(cpu_ticks)
    x11_start_with "$main" --paste
    busy() { [ "$(cpu_ticks)" -ge $((before + $(getconf CLK_TCK) / 2)) ]; }
    wait_until 20 busy || fail "the program did not take up the pasted text"
    terminate >>"$work/busy"
done

echo "SIGTERM to the end of the process, on Xvfb; $runs runs each, alternating"
echo
echo "| state | median | largest | baseline | median / baseline |"
echo "|---|---|---|---|---|"
bare_ms=$(median <"$work/bare")
awk -v m="$(median <"$work/idle")" -v l="$(largest <"$work/idle")" -v b="$bare_ms" \
    'BEGIN { printf "| idle, by the event loop | %d ms | %d ms | bare Qt window %d ms | %.2f |\n", m, l, b, m / (b > 0 ? b : 1) }'
awk -v m="$(median <"$work/busy")" -v l="$(largest <"$work/busy")" \
    'BEGIN { printf "| busy with 16 MB pasted, by the watchdog | %d ms | %d ms | the grace, 700 ms | %.2f |\n", m, l, m / 700 }'
