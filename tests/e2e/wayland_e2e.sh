#!/bin/bash
# Runs the program on a headless Weston compositor through Qt's Wayland platform: it must map
# its window, stay up, and exit 0 when the session asks it to end.
#
# Usage: wayland_e2e.sh PROGRAM
set -euo pipefail

program=$1
source "$(dirname "$0")/../../scripts/session.sh"

unset DISPLAY
weston --backend=headless-backend.so --socket=ormiquanta-test --no-config --idle-time=0 \
    >"$work/weston.log" 2>&1 &
server_pid=$!
wait_until 10 test -S "$XDG_RUNTIME_DIR/ormiquanta-test" || fail "Weston did not start"

# The client's side of the protocol shows what it asked the compositor for. The instruction
# message waits for the window's first activation, which a headless compositor with no seat
# never gives, so only the main window is looked for here.
WAYLAND_DISPLAY=ormiquanta-test QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client \
    "$program" >"$work/program.log" 2>&1 &
program_pid=$!

shown() { grep -q "xdg_toplevel@[0-9]*\.set_title(\"$1\")" "$work/program.log"; }
wait_until 10 shown "$main_title" || fail "the main window did not show"
grep -q 'set_app_id("org.ormiquanta.Ormiquanta")' "$work/program.log" || fail "no app id"

sleep 2
program_has_ended && fail "the program ended by itself"

kill -TERM "$program_pid"
expect_clean_exit "asked to"
echo "wayland: passed"
