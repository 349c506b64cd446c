#!/bin/bash
# The program's command line: --help and --version answer and exit 0 without a display or a
# window; anything else that Qt does not take is one line on standard error naming --help and a
# non-zero exit; no display is one line and exit 1, not Qt's abort; Qt's own options still work.
#
# Usage: command_line_e2e.sh PROGRAM VERSION
set -euo pipefail

program=$1
version=$2
source "$(dirname "$0")/../../scripts/session.sh"
start_xvfb

# display | arguments | exit code | where the answer goes | what it says (a grep pattern)
cases=(
    "none|--help|0|stdout|^Usage: .*ormiquanta \[options\]"
    "none|-h|0|stdout|--version"
    "none|--help-all|0|stdout|^Usage: .*ormiquanta \[options\]"
    "none|--version|0|stdout|^ormiquanta $version\$"
    "none|-v|0|stdout|^ormiquanta $version\$"
    "private|--bogus|2|stderr|^ormiquanta: Unknown option 'bogus'. Try 'ormiquanta --help'.\$"
    "private|speed|2|stderr|^ormiquanta: unexpected argument 'speed'. Try 'ormiquanta --help'.\$"
    "none||1|stderr|^ormiquanta: no display .*DISPLAY.*WAYLAND_DISPLAY"
    "broken||1|stderr|^ormiquanta: cannot open the display"
    "broken|-platform xcb|1|stderr|^ormiquanta: cannot open the display"
    "no socket||1|stderr|^ormiquanta: cannot open the display \(DISPLAY=, WAYLAND_SOCKET=99\)\$"
    "not a socket||1|stderr|^ormiquanta: cannot open the display \(DISPLAY=, WAYLAND_SOCKET=0\)\$"
)

for row in "${cases[@]}"; do
    IFS='|' read -r display arguments expected stream pattern <<<"$row"
    case $display in
    none) environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM) ;;
    broken) environment=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:1999) ;;
    private) environment=(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM) ;;
    # A socket handed over that is none: a descriptor not open, and standard input (a file).
    "no socket") environment=(env -u DISPLAY -u WAYLAND_DISPLAY WAYLAND_SOCKET=99
        QT_QPA_PLATFORM=wayland) ;;
    "not a socket") environment=(env -u DISPLAY -u WAYLAND_DISPLAY WAYLAND_SOCKET=0
        QT_QPA_PLATFORM=wayland) ;;
    esac
    status=0
    # shellcheck disable=SC2086 # the arguments are split on purpose
    timeout 10 "${environment[@]}" "$program" $arguments </dev/null >"$work/stdout" 2>"$work/stderr" ||
        status=$?
    grep -v '^QStandardPaths:' "$work/stderr" >"$work/stderr.own" || true
    mv "$work/stderr.own" "$work/stderr"
    what="'ormiquanta $arguments' ($display display)"
    [ "$status" -eq "$expected" ] ||
        fail "$what exited with $status, not $expected; it said: $(cat "$work/stdout" "$work/stderr")"
    grep -Eq -e "$pattern" "$work/$stream" ||
        fail "$what printed to $stream: $(cat "$work/$stream")"
    if [ "$stream" = stderr ]; then
        [ "$(wc -l <"$work/stderr")" -eq 1 ] || fail "$what printed more than one line"
        [ ! -s "$work/stdout" ] || fail "$what printed to stdout"
    fi
done

# Qt's own options are Qt's: with no DISPLAY, the window opens on the display that -display
# names, in the style -style names, and the program runs until it is asked to end.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" -display "$DISPLAY" -style Fusion \
    >"$work/program.log" 2>&1 &
program_pid=$!
main_window_shown() { [ -n "$(x11_window "$main_title")" ]; }
wait_until 20 main_window_shown || fail "the program did not take Qt's own options"
program_has_ended && fail "the program ended by itself"
kill -TERM "$program_pid"
expect_clean_exit "sent SIGTERM"
echo "command line: passed (${#cases[@]} cases)"
