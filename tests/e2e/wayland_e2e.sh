#!/bin/bash
# Runs the program on a headless Weston compositor through Qt's Wayland platform, started each
# way a Wayland program is started: by the compositor's name (WAYLAND_DISPLAY), and connected
# already, with the socket handed over (WAYLAND_SOCKET), as compositors start their helpers. It
# must map its window with the caption it draws itself (Weston draws no frames), paint it, and
# end the ordinary way, with exit code 0, when the session asks it to.
#
# Usage: wayland_e2e.sh PROGRAM LAUNCHER
#   LAUNCHER: wayland_launch_on_socket, which connects and hands the socket over.
set -euo pipefail

program=$1
launcher=$2
source "$(dirname "$0")/../../scripts/session.sh"

unset DISPLAY
weston --backend=headless-backend.so --socket=ormiquanta-test --no-config --idle-time=0 \
    >"$work/weston.log" 2>&1 &
server_pid=$!
socket="$XDG_RUNTIME_DIR/ormiquanta-test"
wait_until 10 test -S "$socket" || fail "Weston did not start"

# how it is started | the command (the program's path follows)
launches=(
    "by name|env WAYLAND_DISPLAY=ormiquanta-test"
    "with a socket handed over|env -u WAYLAND_DISPLAY $launcher $socket"
)

# The main window's toplevel, once it has its title; and facts about it from the client's side
# of the protocol, which shows what the program asked the compositor for.
main_toplevel() {
    sed -n "s/.*xdg_toplevel@\([0-9]*\)\.set_title(\"$main_title\").*/\1/p" "$work/program.log" |
        head -n 1
}
main_shown() { [ -n "$(main_toplevel)" ]; }
main_painted() { grep -q 'wl_surface@[0-9]*\.attach(wl_buffer@' "$work/program.log"; }
main_destroyed() { grep -q "xdg_toplevel@$(main_toplevel)\.destroy()" "$work/program.log"; }

for row in "${launches[@]}"; do
    IFS='|' read -r how command <<<"$row"
    : >"$work/program.log"
    # shellcheck disable=SC2086 # the command is split on purpose
    QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client $command "$program" >"$work/program.log" 2>&1 &
    program_pid=$!

    # The instruction message waits for the window's first activation, which a headless
    # compositor with no seat never gives, so only the main window is looked for here.
    wait_until 10 main_shown || fail "$how: the main window did not show"
    grep -q 'set_app_id("org.ormiquanta.Ormiquanta")' "$work/program.log" || fail "$how: no app id"
    # A sign of life: the window painted, after it was mapped.
    wait_until 10 main_painted || fail "$how: the main window was never painted"
    program_has_ended && fail "$how: the program ended by itself"
    # The client area as laid out, below the caption the program draws where Weston draws none.
    height=$(sed -n 's/.*xdg_surface@[0-9]*\.set_window_geometry(0, 0, 400, \([0-9]*\)).*/\1/p' \
        "$work/program.log" | tail -n 1)
    [ -n "$height" ] && [ "$height" -gt 297 ] && [ "$height" -le $((297 + 48)) ] ||
        fail "$how: the window is $(grep -o 'set_window_geometry([^)]*)' "$work/program.log" |
            tail -n 1), not 400 wide and 297 plus a caption high"

    kill -TERM "$program_pid"
    expect_clean_exit "$how, asked to"
    # Closed by the event loop, not by the watchdog that ends a busy program.
    main_destroyed || fail "$how: the window was not closed the ordinary way"
    echo "$how: passed (400 x $height with the caption)"
done
echo "wayland: passed (${#launches[@]} launches)"
