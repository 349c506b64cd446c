# shellcheck shell=bash
# Shared by the tests that run the Windows program under Wine, as scripts/session.sh is by the
# Linux ones: a scratch Wine prefix and home, a private Xvfb, a Wine server kept up for the
# whole session, and helpers to start programs, find their windows, read pixels and type (with
# scripts/session-common.sh: waiting, Xvfb, failing and the checks on how the program ends).
#
#   source scripts/wine-session.sh FOLDER     # sets `work`, a new folder in FOLDER, and a
#                                             # trap that ends all that the session started
#   wine_session_start [TEMPLATE]             # Xvfb, the prefix, Wine's server; TEMPLATE: a
#                                             # ready prefix to copy instead of making one
#
# Registry values a test needs (wine_reg_set) go in after wine_session_start and before the
# program starts. Sourced with --functions, it only defines the functions (scripts/wine-run.sh).

# shellcheck source=scripts/session-common.sh
source "$(dirname "${BASH_SOURCE[0]}")/session-common.sh"

# Debian keeps the loader beside Wine's libraries, off PATH; the server's wrapper there makes
# it quit as soon as its last client has gone, unless told to persist.
wine=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver

# The environment every Wine process of a session shares: PREFIX and HOME are its folders.
# Menu entries and the .NET and HTML engines' installers are nothing a test wants; Wine's
# notes on stderr would bury the program's own output.
wine_environment() {
    export WINEPREFIX=$1 HOME=$2
    export WINEDEBUG=-all WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
    # One locale everywhere, whatever the machine's: the same code pages in every run.
    export LC_ALL=C.UTF-8
}

# Sets a registry value: wine_reg_set 'HKCU\Key' NAME TYPE DATA, TYPE as `reg add` takes it.
wine_reg_set() {
    "$wine" reg add "$1" /v "$2" /t "$3" /d "$4" /f >/dev/null 2>&1 ||
        { echo "cannot set $1\\$2 in $WINEPREFIX" >&2 && return 1; }
}

# Makes a new prefix at WINEPREFIX with the settings every test wants. Wine's own set-up runs
# without a display: on one without a window manager it waits 2 s at each window it hides.
# Ends with the server gone, so that the registry is on disk and the prefix can be copied.
wine_prefix_create() {
    mkdir -p "$WINEPREFIX" "$HOME"
    (unset DISPLAY && "$wine" wineboot --init) </dev/null >/dev/null 2>&1 ||
        { echo "wineboot could not make $WINEPREFIX" >&2 && return 1; }
    # Without a window manager Wine must place and focus its windows itself; a managed window
    # would also wait 2 s for one at every hide.
    (unset DISPLAY && wine_reg_set 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N)
    # Wine looks for its own fonts (MS Sans Serif, Marlett for the caption buttons, Tahoma)
    # among the prefix's; Debian ships them apart.
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    "$WINESERVER" -w
}

# Copies the prefix TEMPLATE to WINEPREFIX. Program images and fonts, which Wine only reads,
# are linked rather than copied (most of the prefix's 700 MB); the registry, the .ini files and
# everything else Wine may write are real copies.
wine_prefix_copy() {
    local template=$1 file
    mkdir -p "$(dirname "$WINEPREFIX")" "$HOME"
    cp -a --link "$template" "$WINEPREFIX"
    while IFS= read -r -d '' file; do
        cp -a --remove-destination "$template/${file#"$WINEPREFIX"/}" "$file"
    done < <(find "$WINEPREFIX" -type f -regextype posix-extended \
        ! -iregex '.*\.(dll|exe|sys|drv|ocx|cpl|acm|ax|tlb|nls|ds|com|msstyles|ttf|fon)' -print0)
    # The user's folders link to the home they were made for.
    find "$WINEPREFIX/drive_c/users" -type l -lname "$(dirname "$template")/*" \
        -exec ln -sfn "$HOME" {} \;
}

# Starts Wine's server for WINEPREFIX into `wineserver_pid`, kept up until it is told to go,
# and has Wine start its own processes (the service manager, the device drivers, the desktop)
# with one that makes a window: the desktop comes with the first. They outlive that process
# and keep its standard output: that is why it writes nowhere, or a test runner reading ours
# would wait for them.
wine_server_start() {
    "$WINESERVER" --foreground --persistent </dev/null >/dev/null 2>&1 &
    wineserver_pid=$!
    # Wine's programs start a server of their own where they find none listening yet: on a busy
    # machine that one would win the prefix, and this one would leave. The server works in its
    # own folder, where it makes its socket.
    wait_until 10 eval "[ -S /proc/$wineserver_pid/cwd/socket ] || ! kill -0 $wineserver_pid 2>/dev/null"
    "$wine" rundll32.exe user32.dll,MessageBeep </dev/null >/dev/null 2>&1 ||
        { echo "Wine does not start in $WINEPREFIX" >&2 && return 1; }
    # A server that was already running for the prefix would have served that process instead.
    kill -0 "$wineserver_pid" 2>/dev/null ||
        { echo "another Wine server runs for $WINEPREFIX" >&2 && return 1; }
}

# The processes of Wine's programs (and server) for WINEPREFIX, which they carry in their
# environment.
wine_processes() {
    local environment
    grep -lzx "WINEPREFIX=$WINEPREFIX" /proc/[0-9]*/environ 2>/dev/null |
        while IFS= read -r environment; do
            case $(readlink "${environment%/environ}/exe") in
            /usr/lib/wine/*) environment=${environment#/proc/} && echo "${environment%/environ}" ;;
            esac
        done
}

# Ends every Wine process of WINEPREFIX and its server, whose PID is SERVER_PID.
wine_server_stop() {
    "$WINESERVER" --kill 2>/dev/null || true
    wait_until 10 eval "! kill -0 $1 2>/dev/null" || kill -9 "$1" 2>/dev/null || true
    # A process whose server went abruptly waits for it for ever: none may stay.
    local pid
    for pid in $(wine_processes); do
        kill -9 "$pid" 2>/dev/null || true
    done
}

[ "${1:-}" = --functions ] && return 0
# Sourced without arguments, $1 would be the sourcing script's: the folder must be named.
if [ $# -eq 0 ] || [ ! -d "$1" ]; then
    echo "wine-session.sh: no folder to work in: ${1:-}" >&2
    exit 2
fi

# --- A session: the folder, the display, the prefix, the program ---------------------------

# The program's captions: its window's, and the application's title (taskbar entry and boxes).
# shellcheck disable=SC2034 # for the tests
{
    main_title="Ormiquanta by Drevask"
    box_title="Ormiquanta"
}

work=$(mktemp -d -p "$1" wine-session.XXXXXX)
xvfb_pid=""
wineserver_pid=""
program_pid=""
background_pids=() # anything else a test started, ended at exit
wine_session_cleanup() {
    local pid
    for pid in "${background_pids[@]}" $program_pid; do
        end_process_tree "$pid" KILL
        wait "$pid" 2>/dev/null || true
    done
    if [ -n "$wineserver_pid" ]; then
        wine_server_stop "$wineserver_pid"
    fi
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap wine_session_cleanup EXIT

# The build tree BUILD's own prefix (BUILD/wine/prefix, which scripts/wine-run.sh makes) when it
# is complete, for wine_session_start to copy rather than make one anew; nothing otherwise.
wine_build_prefix() {
    if [ -f "$1/wine/prefix/.ormiquanta-complete" ]; then echo "$1/wine/prefix"; fi
}

wine_session_start() {
    local template=${1:-}
    wine_environment "$work/prefix" "$work/home"
    if [ -n "$template" ]; then
        [ -f "$template/system.reg" ] || fail "no prefix to copy at $template"
        wine_prefix_copy "$template" || fail "cannot copy the prefix $template"
    else
        wine_prefix_create || fail "cannot make a Wine prefix"
    fi
    xvfb_start "$work/xvfb.log" || fail "no X display"
    wine_server_start || fail "Wine's server does not start"
}

# Starts a Windows PROGRAM with ARGS in the background into `program_pid`, its output in
# $work/program.log. The PID is the Windows process's own, and its exit status the program's.
wine_start() {
    "$wine" "$@" </dev/null >>"$work/program.log" 2>&1 &
    program_pid=$!
}

# Runs a Windows PROGRAM with ARGS and waits for it: a helper program whose output is wanted.
wine_run() { "$wine" "$@" </dev/null; }

# The X windows, shown, captioned exactly TITLE (ids, one a line); Wine names each X window
# after its Windows window's caption.
x11_windows_named() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true; }
x11_window_named() { x11_windows_named "$1" | head -n 1; }
# The X windows of the Windows program IMAGE (ormiquanta.exe): Wine puts it in WM_CLASS.
x11_windows_of() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null || true; }

# Whether the X server shows one of the program's boxes: a window captioned with the
# application's title that is not the application's own zero-size one.
box_shown() {
    local window width
    for window in $(x11_windows_named "$box_title"); do
        read -r _ _ width _ < <(x11_geometry "$window")
        [ "$width" -gt 1 ] && return 0
    done
    return 1
}

# The X window's place on the screen and size, as "X Y WIDTH HEIGHT".
x11_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
        /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# The colour at X, Y of the screen as "R G B", from the X server itself: what a person sees.
x11_pixel() {
    local x=$1 y=$2 image="$work/screen.xwd" header
    xwd -silent -root >"$image"
    # The dump's header: 25 big-endian words, among them the header's size, the byte order,
    # bits per pixel, bytes per line, the red mask and the colour count. With windows of more
    # than one visual on the screen (Wine's) xwd packs 3 bytes a pixel; alone, 4.
    read -r -d '' -a header < <(od -An -v -tu4 --endian=big -N 100 "$image") || true
    local size=$((header[11] / 8))
    if [ "${header[14]}" -ne 16711680 ] || [ "$size" -lt 3 ]; then
        fail "the screen's pixels are not 8-bit red, green and blue"
    fi
    local at=$((header[0] + header[19] * 12 + y * header[12] + x * size))
    od -An -v -tu1 -j "$at" -N "$size" "$image" | awk -v msb="${header[7]}" -v size="$size" \
        '{ if (msb == 0) print $3, $2, $1; else print $(size - 2), $(size - 1), $size }'
}

# Saves the screen as an X window dump (xwd's format) for a person to look at.
x11_screenshot() { xwd -silent -root >"$1"; }

# Types KEYS (xdotool's key names) into the window that has the keyboard focus, as a person
# would: one after another, each pressed and released.
send_keys() { xdotool key --delay 30 "$@"; }
# Types TEXT as it is, character by character.
type_text() { xdotool type --delay 30 "$1"; }
