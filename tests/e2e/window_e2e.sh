#!/bin/bash
# Runs the real program on its own Xvfb: dismisses the instruction message with the keyboard,
# sets speed 5, presses Start, sees the word display change, closes the window and expects
# exit code 0.
#
# Usage: window_e2e.sh PROGRAM CLOSE_WINDOW_HELPER [SCREENSHOT.png]
# With QT_SCALE_FACTOR set, the window is expected that many times larger, at the same place.
set -euo pipefail

program=$1
close_window=$2
screenshot=${3:-}

source "$(dirname "$0")/../../scripts/session.sh"
start_xvfb

"$program" 2>"$work/program.log" &
program_pid=$!

# The first window that shows is the instruction message, captioned with the program's title.
wait_until 20 x11_box_open || fail "no instruction message"
main=$(x11_window "$main_title")
[ -n "$main" ] || fail "no main window"
xprop -id "$main" _NET_WM_NAME | grep -qx "_NET_WM_NAME(UTF8_STRING) = \"$main_title\"" ||
    fail "caption is $(xprop -id "$main" _NET_WM_NAME)"
geometry=$(xdotool getwindowgeometry "$main")
grep -q "Geometry: $(layout_px 400)x$(layout_px 297)" <<<"$geometry" ||
    fail "window size: $geometry"
# Where the layout puts it, not scaled, to the nearest logical pixel.
read -r x y < <(sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/\1 \2/p' <<<"$geometry")
[ $((x - 355)) -le 1 ] && [ $((355 - x)) -le 1 ] && [ $((y - 250)) -le 1 ] &&
    [ $((250 - y)) -le 1 ] || fail "window at $x,$y"

xdotool key Return
wait_until 5 x11_box_closed || fail "the message stayed open"

window_hash() { xwd -silent -id "$main" | md5sum | cut -d' ' -f1; }
empty=$(window_hash)

x11_start_with "$main" 5

# A new word every 0.5 s: within 6 s the display must have left its empty state and changed.
declare -A seen=()
two_words_seen() {
    local hash
    hash=$(window_hash)
    [ "$hash" != "$empty" ] && seen[$hash]=1
    [ "${#seen[@]}" -ge 2 ]
}
wait_until 6 two_words_seen || fail "the word display changed ${#seen[@]} times"

if [ -n "$screenshot" ]; then
    import -window "$main" "$screenshot"
fi

"$close_window" "$main"
expect_clean_exit "its window closed"
echo "window end to end: passed (${#seen[@]} different screens)"
