# Shared by the scripts that run the real program, the end-to-end tests and the benchmarks: a
# scratch folder, a private display, the program's captions, typing a speed, and the checks on
# how the program ends. Source it; it sets `work` and a trap that ends whatever it started.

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
        kill $(pgrep -P "$pid") "$pid" 2>/dev/null || true
    done
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- what the program printed:" >&2
        grep -v '^\[.*\] *[<-]' "$work/program.log" | tail -n 60 >&2
    fi
    if [ -s "$work/xvfb.log" ]; then
        echo "--- what Xvfb printed:" >&2
        tail -n 20 "$work/xvfb.log" >&2
    fi
    if [ -s "$work/desktop.log" ]; then
        echo "--- what the desktop printed:" >&2
        tail -n 20 "$work/desktop.log" >&2
    fi
    exit 1
}

# Waits up to SECONDS for COMMAND to succeed, looking every tenth of a second; fails otherwise.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Starts Xvfb on a free display and points DISPLAY at it.
start_xvfb() {
    # -noreset: an X server resets itself when its last client leaves, and refuses the clients
    # that come meanwhile; a test's clients come and go one after another.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" \
        2>"$work/xvfb.log" &
    server_pid=$!
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
    # Xvfb names its display before it answers clients: wait until one is served.
    wait_until 10 xdpyinfo >/dev/null 2>&1 || fail "Xvfb does not answer on $DISPLAY"
}

# The shown X11 window captioned TITLE (its id), or nothing; and whether a message box is open.
x11_window() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
x11_box_open() { [ -n "$(x11_window "$box_title")" ]; }
x11_box_closed() { ! x11_box_open; }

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

program_has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits up to 5 s for the program started as program_pid to end, and expects exit code 0.
expect_clean_exit() {
    wait_until 5 program_has_ended || fail "the program did not end when $1"
    local status=0
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "exit code $status"
}
