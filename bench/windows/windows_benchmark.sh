#!/bin/bash
# The Windows program's benchmarks, under Wine on a display and a Wine server of their own:
# start-up to the window mapped and resident memory beside a bare Win32 window, alternating the
# two; the sizes of the program as shipped and of its installer; then the pacing timer beside a
# bare high-resolution waitable timer. Figures, not tests: nothing here fails on speed.
#
# Usage: bench/windows/windows_benchmark.sh [--ticks N] [--runs N] [--scenario S] [--only PART]
#                                          [BUILD_DIR]
#   --ticks N     ticks a speed for the pace (120: 5 minutes, 120 ticks at 2.5 s beside the rest)
#   --runs N      launches of each program for start-up and memory (30)
#   --scenario S  the pace's scenario: plain, modal, busy, foreign or all (plain)
#   --only PART   startup, sizes or pace alone
#   BUILD_DIR     the Windows build tree, built and packaged (make windows): build-windows
set -euo pipefail

ticks=120
# A launch under Wine on two shared cores varies by a third or more, and a bare window's median
# by a fifth from one run of ten to the next; with thirty, runs still differ by about a tenth.
runs=30
scenario=plain
only=""
build="build-windows"
while [ $# -gt 0 ]; do
    case $1 in
    --ticks | --runs | --scenario | --only)
        [ $# -ge 2 ] || { echo "windows_benchmark.sh: $1 needs a value" >&2 && exit 2; }
        declare "${1#--}=$2"
        shift 2
        ;;
    -*)
        echo "usage: windows_benchmark.sh [--ticks N] [--runs N] [--scenario S] [--only PART] [BUILD_DIR]" >&2
        exit 2
        ;;
    *)
        build=$1
        shift
        ;;
    esac
done
case $only in "" | startup | sizes | pace) ;; *)
    echo "windows_benchmark.sh: --only takes startup, sizes or pace" >&2
    exit 2
    ;;
esac
part() { [ -z "$only" ] || [ "$only" = "$1" ]; }

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$build" 2>/dev/null && pwd) || { echo "no build tree $build: make windows" >&2 && exit 1; }
ours="$build/ormiquanta.exe"
bare="$build/bench/windows/bare_window.exe"
pace="$build/bench/windows/pace_benchmark.exe"
for program in "$ours" "$bare" "$pace"; do
    [ -f "$program" ] || { echo "no $program: build the windows preset first" >&2 && exit 1; }
done

# shellcheck source=scripts/wine-session.sh
source "$here/../../scripts/wine-session.sh" "${TMPDIR:-/tmp}"
if part startup || part pace; then
    # The build tree's own prefix, when the tests have made one, saves making another (half a
    # minute).
    wine_session_start "$(wine_build_prefix "$build")"
fi

# The program as it ships: the install step strips it, as for the installer and the zip. The
# bare window is stripped the same way, so that neither carries symbols the other lacks.
cmake --install "$build" --prefix "$work/install" >/dev/null || fail "cmake --install failed"
shipped="$work/install/ormiquanta.exe"
bare_shipped="$work/install/bare_window.exe"
strip=$(sed -n 's/^CMAKE_STRIP:FILEPATH=//p' "$build/CMakeCache.txt")
"$strip" -o "$bare_shipped" "$bare" || fail "cannot strip $bare"

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# --- Start-up and resident memory -----------------------------------------------------------

if part startup; then
    launch="$work/launch_until_mapped"
    c++ -std=c++20 -O2 -o "$launch" "$here/../LaunchUntilMapped.cpp" -lX11 ||
        fail "cannot build the launcher for the host"

    # A Wine process is a Linux process: wine64 becomes the Windows program's process, its PID
    # the one the launcher prints.
    resident_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status"; }
    # CPU time of every thread of a process, in nanoseconds, from the scheduler's own count;
    # %.0f, for mawk's %d stops at 2^31 (2.1 s, which the Wine server passes early).
    cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{ sum += $1 } END { printf "%.0f", sum }'; }
    alive() { [ -r "/proc/$1/status" ] && ! grep -q '^State:.*Z' "/proc/$1/status"; }
    end_program() {
        kill -TERM "$1" 2>/dev/null || true
        wait_until 10 eval "! alive $1" || kill -9 "$1" 2>/dev/null || true
        program_pid=""
    }
    # Starts PROGRAM.exe and waits for its window TITLE; prints "MILLISECONDS PID". The program's
    # output goes to the log, not to the launcher's pipe.
    # `placement`: a command the launcher runs under, which places it and the program on cores.
    placement=()
    launch_until_mapped() {
        # shellcheck disable=SC2016 # expanded by that shell
        "${placement[@]}" "$launch" "$1" sh -c 'exec "$0" "$1" </dev/null >>"$2" 2>&1' "$wine" "$2" \
            "$work/program.log"
    }
    # One launch: the time to the window's mapping; the CPU time the program's process and the
    # Wine server took until then (read as soon as it is mapped); its resident memory a second
    # later; and for the program whether its instruction box was open then (1 or 0).
    measure() {
        local title=$1 program=$2 ms pid box window width server_before cpu server
        server_before=$(cpu_ns "$wineserver_pid")
        read -r ms pid < <(launch_until_mapped "$title" "$program") ||
            fail "the window \"$title\" of $program did not map"
        cpu=$(cpu_ns "$pid")
        server=$(($(cpu_ns "$wineserver_pid") - server_before))
        program_pid=$pid
        sleep 1
        # The taskbar entry's window has the same title, at 1 by 1 pixel.
        box=0
        for window in $(x11_windows_named "$box_title"); do
            read -r _ _ width _ < <(x11_geometry "$window")
            [ "$width" -gt 1 ] && box=1
        done
        echo "$ms $(resident_kib "$pid") $box $cpu $server"
        end_program "$pid"
    }

    # RUNS launches of each, alternating, into $work/oursSUFFIX and $work/bareSUFFIX. A first
    # launch of each warms the disk cache and Wine's own, and is not counted.
    alternate() {
        measure "$main_title" "$shipped" >/dev/null
        measure "Bare window" "$bare_shipped" >/dev/null
        for _ in $(seq "$runs"); do
            measure "$main_title" "$shipped" >>"$work/ours$1"
            measure "Bare window" "$bare_shipped" >>"$work/bare$1"
        done
    }
    # Launch by launch: the median of each of ours beside the bare one launched right after it,
    # so that what slows the machine for a while slows both.
    launch_by_launch() {
        paste -d' ' "$work/ours$1" "$work/bare$1" | awk '{ print $1 / $6 }' | median
    }

    alternate ""
    ours_ms=$(cut -d' ' -f1 "$work/ours" | median)
    bare_ms=$(cut -d' ' -f1 "$work/bare" | median)
    ours_kib=$(cut -d' ' -f2 "$work/ours" | median)
    bare_kib=$(cut -d' ' -f2 "$work/bare" | median)
    boxes=$(awk '$3 > 0' "$work/ours" | wc -l)
    ours_cpu=$(cut -d' ' -f4 "$work/ours" | median)
    bare_cpu=$(cut -d' ' -f4 "$work/bare" | median)
    ours_server=$(cut -d' ' -f5 "$work/ours" | median)
    bare_server=$(cut -d' ' -f5 "$work/bare" | median)
    paired=$(launch_by_launch "")
    ours_fastest=$(cut -d' ' -f1 "$work/ours" | sort -n | head -n 1)
    bare_fastest=$(cut -d' ' -f1 "$work/bare" | sort -n | head -n 1)

    # The same, placed: the program on the Wine server's core, the X server on the other. Left
    # to the scheduler, a run puts the program beside the Wine server or apart from it, and the
    # programs' ratio moves by a tenth from one run to the next with that; placed, the two meet
    # the same conditions in every run.
    placed=""
    if [ "$(nproc)" -ge 2 ] && command -v taskset >/dev/null; then
        taskset -a -p -c 0 "$wineserver_pid" >/dev/null
        taskset -a -p -c 1 "$xvfb_pid" >/dev/null
        placement=(taskset -c 0)
        alternate .placed
        placement=()
        taskset -a -p -c "0-$(($(nproc) - 1))" "$wineserver_pid" >/dev/null
        taskset -a -p -c "0-$(($(nproc) - 1))" "$xvfb_pid" >/dev/null
        placed_ours=$(cut -d' ' -f1 "$work/ours.placed" | median)
        placed_bare=$(cut -d' ' -f1 "$work/bare.placed" | median)
        placed_paired=$(launch_by_launch .placed)
        placed_ours_cpu=$(cut -d' ' -f4 "$work/ours.placed" | median)
        placed_bare_cpu=$(cut -d' ' -f4 "$work/bare.placed" | median)
        placed=1
    fi

    echo "Start-up under Wine, from launch to the window mapped on Xvfb, and resident memory (VmRSS"
    echo "of the Wine process) 1 s later; medians of $runs runs each, alternating. The bare window"
    echo "holds a static, a button, an edit and an up-down. The instruction box was open at the"
    echo "memory reading in $boxes of $runs runs of ormiquanta.exe. Placed: $runs more of each with the"
    echo "program and the Wine server on one core and the X server on the other."
    echo
    echo "| | ormiquanta.exe | bare Win32 window | ours / bare | goal |"
    echo "|---|---|---|---|---|"
    awk -v o="$ours_ms" -v b="$bare_ms" \
        'BEGIN { printf "| start-up | %.1f ms | %.1f ms | %.3f | within 1.10 |\n", o, b, o / b }'
    awk -v r="$paired" 'BEGIN { printf "| start-up, launch by launch (the median of the ratios) | | | %.3f | |\n", r }'
    awk -v o="$ours_fastest" -v b="$bare_fastest" \
        'BEGIN { printf "| start-up, fastest run | %.1f ms | %.1f ms | %.3f | |\n", o, b, o / b }'
    awk -v o="$ours_cpu" -v b="$bare_cpu" \
        'BEGIN { printf "| CPU time of its process to the window mapped | %.1f ms | %.1f ms | %.3f | |\n", o / 1e6, b / 1e6, o / b }'
    awk -v o="$ours_server" -v b="$bare_server" \
        'BEGIN { printf "| CPU time of the Wine server meanwhile | %.1f ms | %.1f ms | %.3f | |\n", o / 1e6, b / 1e6, o / b }'
    awk -v o="$ours_kib" -v b="$bare_kib" \
        'BEGIN { printf "| resident memory | %.0f KiB | %.0f KiB | %.3f | within 1.10 |\n", o, b, o / b }'
    if [ -n "$placed" ]; then
        awk -v o="$placed_ours" -v b="$placed_bare" \
            'BEGIN { printf "| start-up, placed (the program on the Wine server'"'"'s core) | %.1f ms | %.1f ms | %.3f | within 1.10 |\n", o, b, o / b }'
        awk -v r="$placed_paired" 'BEGIN { printf "| start-up, placed, launch by launch | | | %.3f | |\n", r }'
        awk -v o="$placed_ours_cpu" -v b="$placed_bare_cpu" \
            'BEGIN { printf "| CPU time of its process, placed | %.1f ms | %.1f ms | %.3f | |\n", o / 1e6, b / 1e6, o / b }'
    fi

    # Where the resident memory goes, 1 s after mapping: one more launch of each, its mappings
    # from /proc/PID/smaps summed by kind. Wine maps its Windows DLLs from its own folder and
    # allocates the Windows heaps as anonymous memory.
    smaps_by_kind() {
        awk '
            /^[0-9a-f]+-[0-9a-f]+ / {
                name = $6
                if (name == "") kind = "anonymous (Windows heaps and stacks, Wine data)"
                else if (name == "[heap]") kind = "anonymous (Windows heaps and stacks, Wine data)"
                else if (name ~ /\/x86_64-windows\//) kind = "Wine DLLs (Windows side)"
                else if (name ~ /\/x86_64-unix\//) kind = "Wine libraries (Unix side)"
                else if (name ~ /wine64-preloader|\/wine64$/) kind = "Wine loader"
                else if (name ~ /\.(ttf|ttc|otf|fon|TTF|FON)$/) kind = "font files"
                else if (name ~ /\.nls$/) kind = "locale tables (.nls)"
                else if (name ~ /\.exe$/) kind = "the program itself"
                else if (name ~ /^\/memfd:|SYSV|^\/dev\/shm/) kind = "shared memory"
                else if (name ~ /\.so/) kind = "other libraries (X11, FreeType...)"
                else if (name ~ /^\[/) kind = "stack and kernel"
                else kind = "other files"
                next
            }
            /^Rss:/ { rss[kind] += $2 }
            END { for (k in rss) print k "\t" rss[k] }' "/proc/$1/smaps"
    }
    breakdown_of() {
        local ms pid
        read -r ms pid < <(launch_until_mapped "$1" "$2") ||
            fail "the window \"$1\" of $2 did not map"
        program_pid=$pid
        sleep 1
        smaps_by_kind "$pid"
        end_program "$pid"
    }
    breakdown_of "$main_title" "$shipped" >"$work/ours.kinds"
    breakdown_of "Bare window" "$bare_shipped" >"$work/bare.kinds"
    echo
    echo "Resident memory by kind, KiB, one launch each"
    echo
    echo "| kind | bare Win32 window | ormiquanta.exe | ours - bare |"
    echo "|---|---|---|---|"
    awk -F '\t' '
        FILENAME ~ /bare/ { bare[$1] = $2 } FILENAME ~ /ours/ { ours[$1] = $2 } { kinds[$1] = 1 }
        END {
            for (k in kinds) {
                printf "| %s | %d | %d | %+d |\n", k, bare[k], ours[k], ours[k] - bare[k]
                tb += bare[k]; to += ours[k]
            }
            printf "~| all | %d | %d | %+d |\n", tb, to, to - tb
        }' "$work/bare.kinds" "$work/ours.kinds" | LC_ALL=C sort | sed 's/^~//'
    echo
fi

# --- Sizes ----------------------------------------------------------------------------------

if part sizes; then
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    installer="$build/ormiquanta-$version-win64.exe"
    zip="$build/ormiquanta-$version-win64.zip"
    size_row() {
        local what=$1 file=$2 goal=${3:-}
        if [ ! -f "$file" ] || [ "$file" -ot "$ours" ]; then
            echo "| $what | not built, or older than the program (cd $(basename "$build") && cpack) | | |"
        elif [ -n "$goal" ]; then
            awk -v w="$what" -v s="$(stat -c %s "$file")" -v g="$goal" 'BEGIN {
                printf "| %s | %.3f MB (%d bytes) | at most %d MB | %.2f |\n", w, s / 1e6, s, g, s / (g * 1e6) }'
        else
            awk -v w="$what" -v s="$(stat -c %s "$file")" \
                'BEGIN { printf "| %s | %.3f MB (%d bytes) | | |\n", w, s / 1e6, s }'
        fi
    }
    echo "Sizes (1 MB = 10^6 bytes)"
    echo
    echo "| file | size | goal | size / goal |"
    echo "|---|---|---|---|"
    size_row "ormiquanta.exe as shipped (stripped)" "$shipped" 1
    size_row "installer, $(basename "$installer")" "$installer" 2
    size_row "portable zip, $(basename "$zip")" "$zip"
    size_row "ormiquanta.exe as built (with its symbols)" "$ours"
    echo
fi

# --- Pace -----------------------------------------------------------------------------------

if part pace; then
    echo "Pace under Wine: the program's pacing timer (its ticks taken by the program's message"
    echo "loop as it wakes, or posted by the timer's thread) beside a bare high-resolution waitable"
    echo "timer, and beside the floor of the design, a bare timer thread posting to a window whose"
    echo "loop takes the tick, in one process. Goal: p99 within 1 ms of the floor's, no drift."
    wine_run "$pace" --ticks "$ticks" --scenario "$scenario" || fail "the pace benchmark failed"
fi
