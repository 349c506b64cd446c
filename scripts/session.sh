# Shared by the scripts that run the real program, the end-to-end tests and the benchmarks: a
# scratch folder, a private display, the program's captions, typing a speed, and the checks on
# how the program ends (with scripts/session-common.sh). Source it; it sets `work` and a trap
# that ends whatever it started.

# shellcheck source=scripts/session-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"

# The program's two captions: its window's, and its message boxes' (the application's title).
main_title="Ormiquanta by Drevask"
box_title="Ormiquanta"

work=$(mktemp -d)
server_pid=""
program_pid=""
background_pids=() # anything else started, ended with its children
cleanup() {
    [ -n "$program_pid" ] && kill -9 "$program_pid" 2>/dev/null || true
    local pid
    for pid in "${background_pids[@]}"; do
        end_process_tree "$pid"
    done
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Starts Xvfb on a free display into `server_pid` and points DISPLAY at it.
start_xvfb() {
    xvfb_start "$work/xvfb.log" || fail "no X display"
    server_pid=$xvfb_pid
}

# The shown X11 window captioned TITLE (its id), or nothing; and whether a message box is open.
x11_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
x11_box_open() { [ -n "$(x11_window "$box_title")" ]; }
x11_box_closed() { ! x11_box_open; }

# Starts PROGRAM on the display, its output into the session's log, and answers its instruction
# message with Return: sets `program_pid`, and `main` to the main window.
x11_start_past_instruction() {
    "$1" >"$work/program.log" 2>&1 &
    program_pid=$!
    wait_until 20 x11_box_open || fail "no instruction message"
    main=$(x11_window "$main_title")
    xdotool key Return
    wait_until 5 x11_box_closed || fail "the instruction message stayed open"
}

# A length of the window's layout in the screen's pixels, scaled by QT_SCALE_FACTOR.
layout_px() {
    awk -v size="$1" -v scale="${QT_SCALE_FACTOR:-1}" 'BEGIN { printf "%d", size * scale + 0.5 }'
}

# Puts TEXT into the speed field of the X11 window WINDOW, over what is there, and clicks Start;
# with TEXT "--paste" it pastes the clipboard instead.
x11_start_with() {
    local window=$1 text=$2
    xdotool mousemove --window "$window" "$(layout_px 92)" "$(layout_px 18)" click --repeat 3 1
    xdotool key ctrl+a
    if [ "$text" = --paste ]; then xdotool key ctrl+v; else xdotool type "$text"; fi
    xdotool mousemove --window "$window" "$(layout_px 344)" "$(layout_px 20)" click 1
}
