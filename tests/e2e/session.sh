# Shared by the scripts that run the real program: a scratch folder, a private display or
# compositor, and the checks on how the program ends. Source it; it sets `work` and a trap that
# ends whatever it started.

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
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    server_pid=$!
    wait_until 10 test -s "$work/display" || fail "Xvfb did not start"
    export DISPLAY=":$(cat "$work/display")"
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
