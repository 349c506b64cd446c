#!/bin/bash
# Runs a cross-built Windows program under Wine, as CMake's emulator for the Windows build
# (CMAKE_CROSSCOMPILING_EMULATOR): CTest and gtest_discover_tests run the test programs through
# it as if they were native. The program gets the build tree's shared Wine prefix (made once,
# under a lock), an X display, no standard input, and passes its output and exit status on.
#
#   wine-run.sh PROGRAM.exe [ARGS...]
#   wine-run.sh --start-session BUILD_DIR   a display and a Wine server for every run until
#   wine-run.sh --stop-session BUILD_DIR    this; CTest's fixture wine_session calls both
#
# Within a session a run costs one Wine process start, a few tenths of a second. Outside one a
# run starts a display and a server of its own and ends them after (2 to 3 s more), one such
# run at a time. A session also ends when the process that started it (CTest) has gone.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/wine-session.sh
source "$here/wine-session.sh" --functions

die() {
    echo "wine-run.sh: $*" >&2
    exit 125
}

# The build tree a program belongs to: the nearest folder above it with a CMake cache.
build_tree_of() {
    local folder
    folder=$(cd "$(dirname "$1")" && pwd)
    until [ -f "$folder/CMakeCache.txt" ]; do
        [ "$folder" != / ] || die "$1 is not in a CMake build tree"
        folder=$(dirname "$folder")
    done
    echo "$folder"
}

# The shared state, in BUILD_DIR/wine: the prefix and its home, the lock, and the session's
# display and process ids while one runs.
use_build_tree() {
    state=$1/wine
    mkdir -p "$state"
    session="$state/session"
    wine_environment "$state/prefix" "$state/home"
    # Exclusive: making the prefix, starting and ending the session, a run outside a session.
    exec 9>"$state/lock"
}

# Makes the prefix unless a complete one is there; under the lock.
ensure_prefix() {
    [ -f "$WINEPREFIX/.ormiquanta-complete" ] && return 0
    rm -rf "$WINEPREFIX"
    wine_prefix_create || die "cannot make a Wine prefix in $WINEPREFIX"
    touch "$WINEPREFIX/.ormiquanta-complete"
}

# A process as "ID@START", its start in clock ticks since boot: ids are used again once a
# process has gone, the two together name one process. Nothing when there is no such process.
process_name() {
    local stat
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
    # The fields after the command's name, which may hold spaces and parentheses: the start is
    # the 20th of them.
    stat=${stat##*) }
    echo "$1@$(cut -d' ' -f20 <<<"$stat")"
}
# The id of the process NAME names (as process_name gives it) while that process runs, or
# nothing: a session file left from processes long gone names none.
running_id() {
    [ -n "$1" ] && [ "$(process_name "${1%@*}")" = "$1" ] && echo "${1%@*}"
    return 0
}

# Whether a session runs; if so, reads its DISPLAY and the ids of its processes that still run.
session_xvfb="" session_wineserver="" session_watch=""
session_running() {
    [ -f "$session" ] || return 1
    # shellcheck source=/dev/null
    source "$session"
    session_xvfb=$(running_id "$session_xvfb")
    session_wineserver=$(running_id "$session_wineserver")
    session_watch=$(running_id "$session_watch")
    [ -n "$session_xvfb" ] && [ -n "$session_wineserver" ]
}

# Starts a display and a server for the prefix (into xvfb_pid and wineserver_pid), and a watch
# (watch_pid) that ends both once the process OWNER has gone, whatever ended it. Neither they
# nor the watch may hold the lock (descriptor 9) or the output CTest reads.
start_servers() {
    local owner=$1
    xvfb_start "$state/xvfb.log" 9>&- || die "no X display"
    wine_server_start 9>&- || {
        kill "$xvfb_pid"
        die "Wine does not start in $WINEPREFIX"
    }
    # shellcheck disable=SC2016 # expanded by that shell
    setsid bash -c 'tail --pid="$1" -f /dev/null; "$2" --kill; kill "$3"' watch \
        "$owner" "$WINESERVER" "$xvfb_pid" </dev/null >/dev/null 2>&1 9>&- &
    watch_pid=$!
}

stop_servers() {
    [ -n "$watch_pid" ] && kill -- "-$watch_pid" 2>/dev/null
    [ -n "$wineserver_pid" ] && wine_server_stop "$wineserver_pid"
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    return 0
}

case ${1:-} in
--start-session)
    [ $# -eq 2 ] || die "usage: wine-run.sh --start-session BUILD_DIR"
    use_build_tree "$2"
    flock 9
    session_running && exit 0
    ensure_prefix
    # The session lasts until --stop-session, or until CTest, which started it, has gone.
    start_servers "$PPID"
    printf 'DISPLAY=%s\nsession_xvfb=%s\nsession_wineserver=%s\nsession_watch=%s\n' \
        "$DISPLAY" "$(process_name "$xvfb_pid")" "$(process_name "$wineserver_pid")" \
        "$(process_name "$watch_pid")" >"$session"
    echo "Wine session on display $DISPLAY, prefix $WINEPREFIX"
    exit 0
    ;;
--stop-session)
    [ $# -eq 2 ] || die "usage: wine-run.sh --stop-session BUILD_DIR"
    use_build_tree "$2"
    # Runs still in the session hold the lock shared; should one hang, end it all the same.
    flock -w 30 9 || echo "wine-run.sh: ending the session under runs still going" >&2
    if [ -f "$session" ]; then
        session_running || true
        watch_pid=$session_watch wineserver_pid=$session_wineserver xvfb_pid=$session_xvfb
        stop_servers
        rm -f "$session"
    fi
    exit 0
    ;;
-* | "")
    die "usage: wine-run.sh PROGRAM.exe [ARGS...]"
    ;;
esac

program=$1
[ -f "$program" ] || die "no program $program"
use_build_tree "$(build_tree_of "$program")"

# Runs the program in the session, holding the lock shared while it runs: the session ends
# only after the runs in it (those CTest does not order before the fixture's end, too).
run_in_session() {
    flock -s 9
    export DISPLAY
    exec "$wine" "$@" </dev/null
}
flock -s 9
session_running && run_in_session "$@"

# Outside one: a display and a server of our own for this run, with the lock held throughout,
# for a prefix has one server at a time. A session may have started while we waited.
flock 9
session_running && run_in_session "$@"
ensure_prefix
watch_pid="" wineserver_pid="" xvfb_pid="" program_pid=""
trap 'stop_servers' EXIT
trap '[ -n "$program_pid" ] && kill "$program_pid"; exit 143' TERM INT
start_servers $$
"$wine" "$@" </dev/null &
program_pid=$!
status=0
wait "$program_pid" || status=$?
exit "$status"
