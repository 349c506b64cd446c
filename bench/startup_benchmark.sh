#!/bin/bash
# Start-up time and memory of the program beside a bare Qt window, measured from outside on
# Xvfb, alternating the two; then the program's CPU time idle before Start and running at
# speed 5.
#
# Usage: bench/startup_benchmark.sh [BUILD_DIR] [RUNS]
set -euo pipefail

build=${1:-build}
runs=${2:-10}
launch="$build/bench/launch_until_mapped"
ours="$build/ormiquanta"
bare="$build/bench/bare_window"

source "$(dirname "$0")/../scripts/session.sh"
start_xvfb

resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
# CPU time of every thread of a process, in nanoseconds, from the scheduler's own count.
cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%d", sum }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One launch: the time to the window's mapping, then its resident memory a second later.
measure() {
    local title=$1
    shift
    read -r ms pid < <("$launch" "$title" "$@")
    sleep 1
    echo "$ms $(resident_kib "$pid")"
    kill -TERM "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}

# A first launch of each warms the disk cache, and is not counted.
measure "$main_title" "$ours" >/dev/null
measure "Bare window" "$bare" >/dev/null
measure "Bare window with the same widgets" "$bare" --same-widgets >/dev/null
for _ in $(seq "$runs"); do
    measure "$main_title" "$ours" >>"$work/ours"
    measure "Bare window" "$bare" >>"$work/bare"
    measure "Bare window with the same widgets" "$bare" --same-widgets >>"$work/same"
done

ours_ms=$(cut -d' ' -f1 "$work/ours" | median)
bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
ours_kib=$(cut -d' ' -f2 "$work/ours" | median)
bare_kib=$(cut -d' ' -f2 "$work/bare" | median)
same_ms=$(cut -d' ' -f1 "$work/same" | median)
same_kib=$(cut -d' ' -f2 "$work/same" | median)
echo "Start-up to the window mapped on Xvfb, and resident memory 1 s later; medians of $runs runs each, alternating"
echo "(the bare window has one label; the second one also one of each Qt widget kind the program uses)"
echo
echo "| | ormiquanta | bare Qt window | ours / bare | bare with the same widgets | ours / that |"
echo "|---|---|---|---|---|---|"
awk -v o="$ours_ms" -v b="$bare_ms" -v s="$same_ms" \
    'BEGIN { printf "| start-up | %.1f ms | %.1f ms | %.3f | %.1f ms | %.3f |\n", o, b, o / b, s, o / s }'
awk -v o="$ours_kib" -v b="$bare_kib" -v s="$same_kib" \
    'BEGIN { printf "| resident memory | %.0f KiB | %.0f KiB | %.3f | %.0f KiB | %.3f |\n", o, b, o / b, s, o / s }'

# Where the resident memory goes, 1 s after mapping: one launch of each, its mappings from
# /proc/PID/smaps summed by kind.
smaps_by_kind() {
    awk '
        /^[0-9a-f]+-[0-9a-f]+ / {
            name = $6
            if (name == "[heap]") kind = "heap"
            else if (name == "") kind = "other anonymous memory"
            else if (name ~ /\/fonts\//) kind = "font files"
            else if (name ~ /^\/memfd:|SYSV|^\/dev\/shm/) kind = "shared memory (window buffers)"
            else if (name ~ /\/qt6\/plugins\//) kind = "Qt plugins"
            else if (name ~ /libQt6/) kind = "Qt libraries"
            else if (name ~ /\.so/) kind = "other libraries"
            else if (name ~ /^\[/) kind = "stack and kernel"
            else kind = "the program itself"
            next
        }
        /^Rss:/ { rss[kind] += $2 }
        END { for (k in rss) print k "\t" rss[k] }' "/proc/$1/smaps"
}
breakdown_of() {
    local title=$1
    shift
    read -r _ pid < <("$launch" "$title" "$@")
    sleep 1
    smaps_by_kind "$pid"
    kill -TERM "$pid"
    while kill -0 "$pid" 2>/dev/null; do sleep 0.05; done
}
breakdown_of "$main_title" "$ours" >"$work/ours.kinds"
breakdown_of "Bare window" "$bare" >"$work/bare.kinds"
breakdown_of "Bare window with the same widgets" "$bare" --same-widgets >"$work/same.kinds"
echo
echo "Resident memory by kind, KiB, one launch each"
echo
echo "| kind | bare Qt window | + the same widgets | ormiquanta | same widgets - bare | ours - same widgets |"
echo "|---|---|---|---|---|---|"
awk -F '\t' '
    FILENAME ~ /bare/ { bare[$1] = $2 } FILENAME ~ /same/ { same[$1] = $2 }
    FILENAME ~ /ours/ { ours[$1] = $2 } { kinds[$1] = 1 }
    END {
        for (k in kinds) {
            printf "| %s | %d | %d | %d | %+d | %+d |\n", k, bare[k], same[k], ours[k],
                same[k] - bare[k], ours[k] - same[k]
            tb += bare[k]; ts += same[k]; to += ours[k]
        }
        printf "~| all | %d | %d | %d | %+d | %+d |\n", tb, ts, to, ts - tb, to - ts
    }' "$work/bare.kinds" "$work/same.kinds" "$work/ours.kinds" | LC_ALL=C sort | sed 's/^~//'

# CPU: idle before Start over 10 s, then 10 s at speed 5.
read -r _ pid < <("$launch" "$main_title" "$ours")
sleep 1
xdotool key Return # the instruction message
sleep 1
before=$(cpu_ns "$pid")
sleep 10
idle_ns=$(($(cpu_ns "$pid") - before))
main=$(x11_window "$main_title")
x11_start_with "$main" 5
sleep 1
before=$(cpu_ns "$pid")
sleep 10
running_ns=$(($(cpu_ns "$pid") - before))
kill -TERM "$pid"
echo
echo "| CPU time over 10 s | ormiquanta | goal |"
echo "|---|---|---|"
awk -v n="$idle_ns" 'BEGIN { printf "| idle, before Start | %.2f ms | under 5 ms |\n", n / 1e6 }'
awk -v n="$running_ns" 'BEGIN { printf "| running at speed 5 | %.2f ms (%.3f %% of a core) | under 0.5 %% |\n", n / 1e6, n / 1e8 }'
