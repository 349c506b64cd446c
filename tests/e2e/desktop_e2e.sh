#!/bin/bash
# Runs the real program on a desktop people use, a window manager on X11 or a Wayland
# compositor, on a private Xvfb or headless, and checks it as a person would: the caption and
# the taskbar name, the place and the fixed size, the instruction message once and dismissed
# with Return, Start from the keyboard, the words changing, the error box for "abc" with the
# words changing behind it, maximise, full-screen and resize requests refused with the program
# still running, and the desktop's close keystroke ending it at once with exit code 0.
#
# Usage: desktop_e2e.sh ENVIRONMENT PROGRAM LAUNCHER [SCREENSHOT.png]
#   ENVIRONMENT: a name in the table of desktops below
#   LAUNCHER: wayland_launch_on_socket, for the desktops that start the program with a socket
set -euo pipefail

environment=$1
program=$2
launcher=$3
screenshot=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/session.sh"

# The desktops, one row each, and what differs between them:
# - protocol: how the program talks to it, x11 or wayland;
# - driver: how keys are pressed and the screen is read: xdotool on the X server the desktop
#   runs on (or in a window of), or wlroots for sway, headless (wtype, grim, swaymsg);
# - launch: how the program is started on it: by the display's name, or, as a compositor starts
#   its helpers, with a connected socket handed over (WAYLAND_SOCKET);
# - caption: who draws the window's caption on Wayland, the desktop or the program;
# - pointer: a place on the screen, away from where windows open, for the pointer to rest while
#   keys are typed (a nested compositor takes keys from the X server only while the pointer is
#   over it), or "-";
# - stretch_keys: the desktop's own keystrokes that maximise or make full screen; close_keys: its
#   close keystroke;
# - stretch_by: the other ways it is asked to stretch the window: ewmh (as a taskbar does), kwin
#   (KWin scripts), sway (swaymsg), or "-";
# - command: the desktop itself.
# name|protocol|driver|launch|caption|pointer|stretch_keys|close_keys|stretch_by|command
desktops=(
    "openbox|x11|xdotool|name|-|-|-|alt+F4|ewmh|openbox --sm-disable"
    "xfwm4|x11|xdotool|name|-|-|alt+F10 alt+F11|alt+F4|ewmh|xfwm4 --compositor=off --sm-client-disable"
    "kwin_x11|x11|xdotool|name|-|-|-|alt+F4|ewmh kwin|kwin_x11 --replace"
    "mutter_x11|x11|xdotool|name|-|-|super+Up alt+F10|alt+F4|ewmh|mutter --x11 --replace --sm-disable"
    "weston|wayland|xdotool|name|program|1275 995|super+shift+m super+shift+f|alt+F4|-|weston --backend=x11-backend.so --use-pixman --width=1280 --height=1000 --idle-time=0 --socket=ormiquanta-e2e --config=$work/weston.ini"
    "weston_socket|wayland|xdotool|socket|program|1275 995|super+shift+m super+shift+f|alt+F4|-|weston --backend=x11-backend.so --use-pixman --width=1280 --height=1000 --idle-time=0 --socket=ormiquanta-e2e --config=$work/weston.ini"
    "mutter_wayland|wayland|xdotool|name|program|795 595|super+Up alt+F10|alt+F4|-|mutter --nested --wayland --no-x11 --wayland-display=ormiquanta-e2e"
    "kwin_wayland|wayland|xdotool|name|desktop|1020 764|-|alt+F4|kwin|$work/kwin_wayland --socket ormiquanta-e2e --width 1024 --height 768 --no-lockscreen"
    "sway|wayland|wlroots|name|desktop|-|-|super+shift+q|sway|sway --config $work/sway.config"
)

row=""
for candidate in "${desktops[@]}"; do
    [ "${candidate%%|*}" = "$environment" ] && row=$candidate
done
[ -n "$row" ] || fail "unknown environment $environment"
IFS='|' read -r _ protocol driver launch caption pointer stretch_keys close_keys stretch_by \
    command <<<"$row"
read -ra stretch_keys <<<"${stretch_keys#-}"
read -ra stretch_by <<<"${stretch_by#-}"
read -ra desktop <<<"$command"
[ "$pointer" = - ] && pointer=""

export HOME="$work/home"
mkdir -p "$HOME"
log="$work/program.log"

# --- Starting the desktop and the program ----------------------------------------------------

# sway will not run as root, so it and its clients run as nobody, in folders of their own.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups
    env HOME="$HOME" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY=wayland-1)
as_nobody() { "${nobody[@]}" "$@"; }

start_session_bus() {
    eval "$(dbus-launch --sh-syntax)"
    background_pids+=("$DBUS_SESSION_BUS_PID")
}

# What a desktop needs before it starts, where it needs anything: prepare_NAME.
prepare_weston() { printf '[shell]\npanel-position=none\nlocking=false\n' >"$work/weston.ini"; }
prepare_weston_socket() { prepare_weston; }
prepare_kwin_wayland() {
    # kwin_wayland carries a file capability that a sandbox refuses to root; a plain copy under
    # the same name starts. It runs in a window on the X server in DISPLAY.
    cp "$(command -v kwin_wayland)" "$work/kwin_wayland"
}
prepare_sway() {
    chmod 755 "$work"
    chown 65534:65534 "$HOME" "$XDG_RUNTIME_DIR"
    # The default keystroke that closes a window; sway offers nothing else by default.
    printf 'output HEADLESS-1 resolution 1280x1024\nbindsym Mod4+Shift+q kill\n' \
        >"$work/sway.config"
}

# Each driver starts the desktop (DRIVER_start), presses keys (DRIVER_press KEY), types text
# (DRIVER_type TEXT), and reads the screen (DRIVER_screen, as PPM or XWD on standard output).

xdotool_start() {
    start_xvfb
    start_session_bus
    "${desktop[@]}" >"$work/desktop.log" 2>&1 &
    background_pids+=($!)
    if [ "$protocol" = wayland ]; then
        wait_until 20 test -S "$XDG_RUNTIME_DIR/ormiquanta-e2e" ||
            fail "$environment did not start"
    else
        wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
        wait_until 20 wm_running || fail "$environment did not start"
    fi
}
xdotool_press() { xdotool key --clearmodifiers "$1"; }
xdotool_type() { xdotool type "$1"; }
xdotool_screen() {
    # Of the main window alone on X11; on Wayland, of the nested compositor's whole screen.
    if [ "$protocol" = x11 ]; then xwd -silent -id "$main"; else xwd -root -silent; fi
}
xdotool_screenshot() { import -window root "$1"; }

wlroots_start() {
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${nobody[@]}" dbus-run-session "${desktop[@]}" >"$work/desktop.log" 2>&1 &
    background_pids+=($!)
    sway_ipc() { compgen -G "$XDG_RUNTIME_DIR/sway-ipc.*.sock"; }
    wait_until 10 sway_ipc >/dev/null || fail "sway did not start"
    SWAYSOCK=$(sway_ipc)
    export SWAYSOCK
    # A virtual keyboard that stays: the seat then has a keyboard before the program starts,
    # and the program receives every key press, not only the releases.
    "${nobody[@]}" wtype -s 600000 &
    background_pids+=($!)
}
wlroots_press() {
    local key=$1 modifiers=() name=${1##*+} part args=()
    if [ "$key" != "$name" ]; then
        for part in $(tr '+' ' ' <<<"${key%+*}"); do
            case $part in super) part=logo ;; control) part=ctrl ;; esac
            modifiers+=("$part")
        done
    fi
    for part in "${modifiers[@]}"; do args+=(-M "$part"); done
    args+=(-k "$name")
    for part in "${modifiers[@]}"; do args+=(-m "$part"); done
    as_nobody wtype "${args[@]}"
}
wlroots_type() { as_nobody wtype "$1"; }
wlroots_screen() { as_nobody grim -t ppm -; }
wlroots_screenshot() { as_nobody grim -t ppm - | convert ppm:- "$1"; }

start_desktop() {
    if declare -F "prepare_$environment" >/dev/null; then "prepare_$environment"; fi
    "${driver}_start"
}

start_program() {
    local run=("$program")
    # sway and its clients run as nobody, who cannot reach the build tree.
    if [ "$driver" = wlroots ]; then
        cp "$program" "$work/ormiquanta"
        run=("${nobody[@]}" "$work/ormiquanta")
    fi
    if [ "$protocol" = wayland ]; then
        case $launch in
        name) [ "$driver" = wlroots ] || run=(env WAYLAND_DISPLAY=ormiquanta-e2e "${run[@]}") ;;
        socket) run=(env -u WAYLAND_DISPLAY "$launcher" "$XDG_RUNTIME_DIR/ormiquanta-e2e"
            "${run[@]}") ;;
        esac
        QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "${run[@]}" >"$log" 2>&1 &
    else
        "${run[@]}" >"$log" 2>&1 &
    fi
    program_pid=$!
    if [ -n "$pointer" ]; then
        # shellcheck disable=SC2086
        xdotool mousemove $pointer
    fi
}

# --- Keys ------------------------------------------------------------------------------------

# press KEY...: xdotool's key names, whatever the driver. Keys reach the program in the order
# they are pressed, so no pause between them: where a key changes what the next one reaches (a
# box opening or closing, the focus moving between windows), the script waits for that change.
press() {
    local key
    for key in "$@"; do
        "${driver}_press" "$key"
    done
}

type_text() { "${driver}_type" "$1"; }

# Puts TEXT into the speed field and presses Start with the Return key, from the keyboard only:
# Tab from Start reaches the field, Shift+Tab goes back.
start_with() {
    press Tab ctrl+a
    type_text "$1"
    press shift+Tab Return
}

# --- What the screen shows ---------------------------------------------------------------------

# A fingerprint of what is on the screen now (of the main window alone on X11).
screen_hash() { "${driver}_screen" | md5sum | cut -d' ' -f1; }

take_screenshot() {
    [ -n "$screenshot" ] || return 0
    "${driver}_screenshot" "$screenshot"
}

# Counts how often the main window shows something new in SECONDS: on Wayland the frames it
# sends, as the compositor may put a box right over the word; on X11 the changes of its picture,
# sampled every 0.2 s.
count_changes() {
    if [ "$protocol" = wayland ]; then
        local before
        before=$(wayland_facts | grep -c "^frame $main_title\$" || true)
        sleep "$1"
        echo $(($(wayland_facts | grep -c "^frame $main_title\$" || true) - before))
        return
    fi
    local changes=0 previous current
    previous=$(screen_hash)
    for _ in $(seq $(($1 * 5))); do
        sleep 0.2
        current=$(screen_hash)
        [ "$current" != "$previous" ] && changes=$((changes + 1))
        previous=$current
    done
    echo "$changes"
}

# --- The program's windows on X11 --------------------------------------------------------------

x11_active_is() { [ "$(xdotool getactivewindow getwindowname 2>/dev/null)" = "$1" ]; }

# The frame's place and the client area's size: "x,y wxh".
x11_geometry() {
    local info extents left top
    info=$(xwininfo -id "$main")
    extents=$(xprop -id "$main" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
    left=$(cut -d, -f1 <<<"${extents:-0,0,0,0}")
    top=$(cut -d, -f3 <<<"${extents:-0,0,0,0}")
    awk -v left="$left" -v top="$top" '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { printf "%d,%d %dx%d\n", x - left, y - top, w, h }' <<<"$info"
}

x11_states() { xprop -id "$main" _NET_WM_STATE | sed -n 's/.*= *//p'; }

# --- The program's windows on Wayland, from its side of the protocol --------------------------

# Follows the client's protocol log in order (object ids are reused) and prints one line per
# fact: "limits TITLE|same" (or the two limits), "geometry TITLE|WxH", "frame TITLE",
# "box-shown", "box-closed", "focus TITLE".
wayland_facts() {
    awk -v main="$main_title" -v box="$box_title" '
        function id(text, prefix) {
            match(text, prefix "@[0-9]+")
            return substr(text, RSTART + length(prefix) + 1, RLENGTH - length(prefix) - 1)
        }
        /get_xdg_surface\(new id xdg_surface@/ {
            xdg = id($0, "new id xdg_surface"); wl = id($0, ", wl_surface"); surface_of[xdg] = wl
        }
        /get_toplevel\(new id xdg_toplevel@/ {
            top = id($0, "new id xdg_toplevel"); xdg = id($0, "xdg_surface")
            xdg_of[top] = xdg; top_of[xdg] = top
        }
        /xdg_toplevel@[0-9]+\.set_(min|max)_size\(/ {
            top = id($0, "xdg_toplevel"); size = $0
            sub(/.*_size\(/, "", size); sub(/\).*/, "", size)
            if ($0 ~ /set_min_size/) smallest[top] = size; else largest[top] = size
        }
        /xdg_toplevel@[0-9]+\.set_title\(/ {
            top = id($0, "xdg_toplevel"); t = $0
            sub(/.*set_title\("/, "", t); sub(/"\).*/, "", t)
            title[top] = t; title_of_surface[surface_of[xdg_of[top]]] = t
            fixed = smallest[top] != "" && smallest[top] == largest[top]
            print "limits " t "|" (fixed ? "same" : smallest[top] " to " largest[top])
            if (t == box) { print "box-shown"; open_box = top }
        }
        /xdg_toplevel@[0-9]+\.destroy\(\)/ {
            top = id($0, "xdg_toplevel")
            if (top == open_box) { print "box-closed"; open_box = "" }
        }
        /xdg_surface@[0-9]+\.set_window_geometry\(/ {
            xdg = id($0, "xdg_surface"); g = $0
            sub(/.*set_window_geometry\([0-9-]+, [0-9-]+, /, "", g); sub(/\).*/, "", g)
            sub(/, /, "x", g)
            print "geometry " title[top_of[xdg]] "|" g
        }
        /wl_surface@[0-9]+\.attach\(wl_buffer@/ {
            print "frame " title_of_surface[id($0, "wl_surface")]
        }
        /wl_keyboard@[0-9]+\.enter\(/ { print "focus " title_of_surface[id($0, "wl_surface")] }
        /wl_keyboard@[0-9]+\.leave\(/ { print "focus none" }
    ' "$log"
}

wayland_boxes_shown() { wayland_facts | grep -c '^box-shown$' || true; }
wayland_box_open() { [ "$(wayland_facts | grep '^box-' | tail -n 1)" = box-shown ]; }
wayland_focus_is() { [ "$(wayland_facts | grep '^focus ' | tail -n 1)" = "focus $1" ]; }
wayland_main_sizes() { wayland_facts | sed -n "s/^geometry $main_title|//p" | sort -u; }

# --- Checks shared by both protocols ---------------------------------------------------------

box_open() { if [ "$protocol" = x11 ]; then x11_box_open; else wayland_box_open; fi; }
box_closed() { ! box_open; }
focus_is() { if [ "$protocol" = x11 ]; then x11_active_is "$1"; else wayland_focus_is "$1"; fi; }
program_runs() { kill -0 "$program_pid" 2>/dev/null; }

# Whether the window's size (and on X11 its place and states) is as it was laid out.
window_as_laid_out() {
    if [ "$protocol" = x11 ]; then
        [ "$(x11_geometry)" = "$laid_out" ] && ! grep -Eq 'MAXIMIZED|FULLSCREEN' <<<"$(x11_states)"
    else
        [ "$(wayland_main_sizes)" = "$laid_out" ]
    fi
}

# The window's size (and on X11 its place and states) as it was laid out, still, or again
# within 10 s: the desktop and the program take their turns, later on a loaded machine; a window
# left stretched stays so.
expect_window_as_laid_out() {
    program_runs || fail "the program ended after $1"
    wait_until 10 window_as_laid_out && return 0
    if [ "$protocol" = x11 ]; then
        local geometry
        geometry=$(x11_geometry)
        [ "$geometry" = "$laid_out" ] || fail "after $1 the window is at $geometry"
        ! grep -Eq 'MAXIMIZED|FULLSCREEN' <<<"$(x11_states)" ||
            fail "after $1 the window is $(x11_states)"
    else
        [ "$(wayland_main_sizes)" = "$laid_out" ] ||
            fail "after $1 the window had the sizes $(wayland_main_sizes | tr '\n' ' ')"
    fi
}

# Asks the desktop, each its own way, to maximise, make full screen or resize the main window:
# its keystrokes, then the ways its row names (stretch_by_WAY).
stretch_requests() {
    local key way
    for key in "${stretch_keys[@]}"; do
        wait_until 5 focus_is "$main_title" || fail "the main window lost the keyboard focus"
        press "$key"
        sleep 1
        expect_window_as_laid_out "$key"
    done
    for way in "${stretch_by[@]}"; do
        "stretch_by_$way"
    done
}

# What a taskbar or a pager sends: EWMH requests to the window manager.
stretch_by_ewmh() {
    wmctrl -i -r "$main" -b add,maximized_vert,maximized_horz
    sleep 1
    expect_window_as_laid_out "a maximise request"
    wmctrl -i -r "$main" -b add,fullscreen
    sleep 1
    expect_window_as_laid_out "a full-screen request"
    wmctrl -i -r "$main" -e 0,-1,-1,800,600
    sleep 1
    expect_window_as_laid_out "a resize request"
}

stretch_by_sway() {
    local criteria="[title=\"^$main_title\$\"]" state
    as_nobody swaymsg "$criteria fullscreen enable" >/dev/null
    sleep 1
    expect_window_as_laid_out "a full-screen request"
    as_nobody swaymsg "$criteria resize set 800 600" >/dev/null
    sleep 1
    expect_window_as_laid_out "a resize request"
    state=$(as_nobody swaymsg -t get_tree | grep -A40 "\"name\": \"$main_title\"" |
        grep -m1 '"fullscreen_mode"')
    grep -q '"fullscreen_mode": 0' <<<"$state" || fail "sway shows the window $state"
}

# KWin scripts, as the desktop's own tools send them: full screen and maximised, then what KWin
# holds the window to be, printed to KWin's log.
stretch_by_kwin() {
    kwin_script stretch 'window.fullScreen = true; window.setMaximize(true, true);'
    sleep 1.5
    expect_window_as_laid_out "KWin's full-screen and maximise requests"
    kwin_script state 'print("ormiquanta-e2e full screen: " + window.fullScreen);'
    wait_until 5 grep -q 'ormiquanta-e2e full screen' "$work/desktop.log" ||
        fail "KWin ran no script"
    grep -q 'ormiquanta-e2e full screen: false' "$work/desktop.log" ||
        fail "KWin holds the window full screen"
}

# kwin_script NAME BODY: runs BODY with `window` set to the main window, in KWin.
kwin_script() {
    printf '%s\n' 'workspace.clientList().forEach(function (window) {' \
        "    if (window.caption == \"$main_title\") { $2 }" '});' >"$work/$1.js"
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.loadScript string:"$work/$1.js" string:"$1" >/dev/null
    dbus-send --session --print-reply --dest=org.kde.KWin /Scripting \
        org.kde.kwin.Scripting.start >/dev/null
}

# --- The run -----------------------------------------------------------------------------------

start_desktop
start_program

# Main window and instruction message.
if [ "$protocol" = x11 ]; then
    wait_until 20 x11_box_open || fail "no instruction message"
    main=$(x11_window "$main_title")
    [ -n "$main" ] || fail "no main window"
    xprop -id "$main" _NET_WM_NAME | grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$main_title\"" ||
        fail "caption: $(xprop -id "$main" _NET_WM_NAME)"
    xprop -id "$main" _NET_WM_ICON_NAME |
        grep -qx "_NET_WM_ICON_NAME(UTF8_STRING) = \"$box_title\"" ||
        fail "taskbar name: $(xprop -id "$main" _NET_WM_ICON_NAME)"
    box=$(x11_window "$box_title")
    xprop -id "$box" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" ||
        fail "the box is not transient for the main window"
    xprop -id "$box" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR ||
        fail "the box has a taskbar entry: $(xprop -id "$box" _NET_WM_STATE)"
    laid_out=$(x11_geometry)
    # The frame where the layout puts it, to a pixel; the client area as laid out.
    read -r x y size < <(tr ',' ' ' <<<"$laid_out")
    [ $((x - 355)) -le 1 ] && [ $((355 - x)) -le 1 ] && [ $((y - 250)) -le 1 ] &&
        [ $((250 - y)) -le 1 ] && [ "$size" = 400x297 ] || fail "window at $laid_out"
    laid_out="$x,$y $size"
else
    wait_until 20 box_open || fail "no instruction message"
    grep -q "xdg_toplevel@[0-9]*\.set_title(\"$main_title\")" "$log" || fail "no main window"
    grep -q 'set_app_id("org.ormiquanta.Ormiquanta")' "$log" || fail "no app id"
    # Fixed: the compositor is told the smallest and the largest size are the same.
    [ "$(wayland_facts | sed -n "s/^limits $main_title|//p" | sort -u)" = same ] ||
        fail "the main window's size limits: $(wayland_facts | grep "^limits")"
    laid_out=$(wayland_main_sizes)
    [ "$(wc -l <<<"$laid_out")" -eq 1 ] && [ "${laid_out%x*}" = 400 ] ||
        fail "main window sizes: $laid_out"
    # 297 high, and where the program draws its caption, the caption above that.
    height=${laid_out#*x}
    if [ "$caption" = program ]; then
        [ "$height" -gt 297 ] && [ "$height" -le $((297 + 48)) ] ||
            fail "the main window is $laid_out, not 297 high below a caption of its own"
    else
        [ "$height" -eq 297 ] || fail "the main window is $laid_out, not 400x297"
    fi
fi

wait_until 5 focus_is "$box_title" || fail "the instruction message has no keyboard focus"
press Return
wait_until 5 box_closed || fail "Return left the instruction message open"

# Once only: not again when the main window takes the focus back.
wait_until 5 focus_is "$main_title" || fail "the main window did not take the focus back"
sleep 1
box_closed || fail "the instruction message came back"
if [ "$protocol" = wayland ]; then
    [ "$(wayland_boxes_shown)" -eq 1 ] || fail "$(wayland_boxes_shown) instruction messages"
fi

# Start has the focus: Space starts at speed 3, the first word after 1.5 s.
empty=$(screen_hash)
press space
screen_changed() { [ "$(screen_hash)" != "$empty" ]; }
wait_until 6 screen_changed || fail "Space did not start the words"

# Speed 5, typed, and Return on Start: the words keep changing.
start_with 5
changes=$(count_changes 3)
[ "$changes" -ge 3 ] || fail "the words changed $changes times in 3 s at speed 5"
take_screenshot

# "abc" fails: the error box, with the words still changing behind it.
start_with abc
wait_until 5 box_open || fail "no error box for abc"
if [ "$protocol" = wayland ]; then
    [ "$(wayland_boxes_shown)" -eq 2 ] || fail "$(wayland_boxes_shown) boxes after abc"
fi
changes=$(count_changes 3)
[ "$changes" -ge 3 ] || fail "the words changed $changes times in 3 s behind the error box"
wait_until 5 focus_is "$box_title" || fail "the error box has no keyboard focus"
press Return
wait_until 5 box_closed || fail "Return left the error box open"
wait_until 5 focus_is "$main_title" || fail "the main window did not take the focus back"

stretch_requests

# The desktop's close keystroke ends the program at once, with exit code 0.
wait_until 5 focus_is "$main_title" || fail "the main window lost the keyboard focus"
press "$close_keys"
wait_until 10 program_has_ended || fail "the program did not end within 10 s of $close_keys"
expect_clean_exit "its window closed"
echo "$environment: passed"
