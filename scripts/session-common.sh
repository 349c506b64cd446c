# shellcheck shell=bash
# What every test session shares, on Linux (scripts/session.sh) and under Wine
# (scripts/wine-session.sh): waiting for a condition, a private Xvfb, ending a process with all
# it started, and the checks on how the program ends. Sourced by both; `work` is the session's
# scratch folder, `program_pid` the program's process.

# Waits up to SECONDS for COMMAND to succeed, looking every tenth of a second.
wait_until() {
    local seconds=$1 tries
    shift
    for ((tries = seconds * 10; tries > 0; tries--)); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# Starts Xvfb on a free display into `xvfb_pid` and points DISPLAY at it; LOG gets its output.
xvfb_start() {
    local log=$1 number
    number=$(mktemp)
    # -noreset: an X server resets when its last client leaves, and refuses clients meanwhile.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number" </dev/null \
        >"$log" 2>&1 &
    xvfb_pid=$!
    wait_until 10 test -s "$number" || { echo "Xvfb did not start" >&2 && return 1; }
    DISPLAY=":$(cat "$number")"
    export DISPLAY
    rm -f "$number"
    # Xvfb names its display before it answers clients: wait until one is served.
    wait_until 10 xdpyinfo >/dev/null 2>&1 || { echo "Xvfb does not answer on $DISPLAY" >&2 &&
        return 1; }
}

# The processes PID started, and those they started, and so on: children before their parents.
process_descendants() {
    local child
    for child in $(pgrep -P "$1"); do
        process_descendants "$child"
        echo "$child"
    done
}

# Ends PID and every process below it with SIGNAL (TERM unless given), found before any ends,
# so that none is left to its new parent.
end_process_tree() {
    local signal=${2:-TERM} pids
    pids=$(process_descendants "$1")
    # shellcheck disable=SC2086 # one id a word
    kill -"$signal" "$1" $pids 2>/dev/null || true
}

# Prints why the test failed, with what the program, Xvfb and the desktop printed, and stops.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$work/program.log" ]; then
        echo "--- what the program printed:" >&2
        # Less the Wayland protocol log a program on Wayland writes there too.
        { grep -v '^\[.*\] *[<-]' "$work/program.log" || true; } | tail -n 60 >&2
    fi
    # Less the busy displays Xvfb tried before a free one.
    if grep -qv '^_XSERVTrans' "$work/xvfb.log" 2>/dev/null; then
        echo "--- what Xvfb printed:" >&2
        grep -v '^_XSERVTrans' "$work/xvfb.log" | tail -n 20 >&2
    fi
    if [ -s "$work/desktop.log" ]; then
        echo "--- what the desktop printed:" >&2
        tail -n 20 "$work/desktop.log" >&2
    fi
    exit 1
}

program_has_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# Waits up to SECONDS (5 unless given) for the program to end, and expects exit code 0; WHEN
# says what ended it.
expect_clean_exit() {
    local when=$1 seconds=${2:-5} status=0
    wait_until "$seconds" program_has_ended ||
        fail "the program did not end within $seconds s when $when"
    wait "$program_pid" || status=$?
    program_pid=""
    [ "$status" -eq 0 ] || fail "exit code $status when $when"
}
