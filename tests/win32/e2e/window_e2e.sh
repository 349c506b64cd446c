#!/bin/bash
# Runs the Windows program under Wine on its own Xvfb and checks it as a person would, from the
# keyboard: its place, size and caption, one taskbar entry that owns the window and the boxes,
# the instruction message once and dismissed with Return, the speed set with the arrow keys and
# Start pressed with Space or Return, the words coming at the chosen pace in the word inks, the
# error box for "abc" with the words going on behind it and the pace kept, a long pasted text
# in the error box, and Alt+F4 ending it with exit code 0.
# A Windows-side helper (WindowProbe) reads the windows and the screen; ListTopLevelWindows
# reads the taskbar's view.
#
# Usage: window_e2e.sh PROGRAM PROBE LIST TEMPLATE_PREFIX [DPI [SCREENSHOT_FOLDER]]
# At DPI other than 96 (set in the prefix) the window is expected that much larger, at the same
# place, and only the start-up and the first words are checked. With WINDOWS_VERSION set (win7,
# as `winecfg /v` takes it) Wine reports that version of Windows to the program.
set -euo pipefail

program=$1
probe_program=$2
list_program=$3
template=$4
dpi=${5:-96}
screenshots=${6:-}

# shellcheck source=SCRIPTDIR/../../../scripts/wine-session.sh
source "$(dirname "$0")/../../../scripts/wine-session.sh" "${TMPDIR:-/tmp}"
wine_session_start "$template"
if [ "$dpi" != 96 ]; then
    wine_reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
fi
windows_version=${WINDOWS_VERSION:-}
if [ -n "$windows_version" ]; then
    wine_reg_set 'HKCU\Software\Wine' Version REG_SZ "$windows_version"
    reported=$(wine_run cmd /c ver | tr -d '\r' | grep -o '[0-9][0-9.]*' || true)
    case $windows_version in
    win7) [ "$reported" = 6.1.7601 ] || fail "Wine reports Windows '$reported', not 7 SP1" ;;
    esac
    echo "Wine reports Windows $reported"
fi

probe() { wine_run "$probe_program" "$@"; }

# Reads the shown window of CLASS and its children into $work/CLASS.txt (WindowProbe controls).
read_window() { probe controls "$1" >"$work/$1.txt"; }
box_open() { read_window OrmiquantaMessageBox; }
box_closed() { ! box_open; }
# A field of the window's line, or of the line of its child of CLASS (the first).
window_field() { awk -F'\t' -v n="$2" '$1 == "window" { print $n }' "$work/$1.txt"; }
child_field() { awk -F'\t' -v c="$2" -v n="$3" '$1 == "child" && $3 == c { print $n; exit }' \
    "$work/$1.txt"; }
# The class and the text of the control with the keyboard focus in the main window.
focused() {
    read_window TForm1
    local focus
    focus=$(awk -F'\t' '$1 == "focus" { print $2 }' "$work/TForm1.txt")
    awk -F'\t' -v h="$focus" '$1 == "child" && $2 == h { print $3 ":" $4 }' "$work/TForm1.txt"
}
focus_is() { [ "$(focused)" = "$1" ]; }
# Waits for the focus to come to the control CLASS:TEXT; WHEN says after what.
expect_focus() {
    wait_until 5 focus_is "$1" || fail "the focus is on '$(focused)', not on '$1' $2"
}
# Whether the style bits MASK are all set in the hexadecimal STYLE.
has_style() { (((0x$1 & $2) == $2)); }

screenshot() {
    if [ -n "$screenshots" ]; then
        probe screenshot "Z:$screenshots/$1.png" >/dev/null || fail "no screenshot $1"
    fi
}

# How many pixels a length of the layout at 96 dots per inch is, and whether MEASURED is that
# within 4 % (the layout follows the font's own text height, not the plain ratio).
scaled() { echo $(($1 * dpi / 96)); }
near() { [ $((100 * $1)) -ge $((96 * $2)) ] && [ $((100 * $1)) -le $((104 * $2)) ]; }

# --- Start-up: the instruction message over the window ---------------------------------------

wine_start "$program"
wait_until 30 box_open || fail "no instruction message"
read_window TForm1 || fail "no main window"
screenshot instruction

[ "$(window_field TForm1 4)" = "$main_title" ] || fail "caption '$(window_field TForm1 4)'"
IFS=, read -r client_w client_h < <(window_field TForm1 6)
IFS=, read -r frame_l frame_t frame_r frame_b < <(window_field TForm1 7)
if ! near "$client_w" "$(scaled 400)" || ! near "$client_h" "$(scaled 297)"; then
    fail "client area ${client_w}x$client_h at $dpi dpi"
fi
[ "$frame_l,$frame_t" = 355,250 ] || fail "window at $frame_l,$frame_t, not at 355,250"
echo "window at $frame_l,$frame_t, client area ${client_w}x$client_h at $dpi dpi"
# What X shows is where Windows put it.
main_x11=$(x11_window_named "$main_title")
[ -n "$main_x11" ] || fail "no X window captioned '$main_title'"
[ "$(x11_geometry "$main_x11")" = "355 250 $((frame_r - frame_l)) $((frame_b - frame_t))" ] ||
    fail "the X window is at $(x11_geometry "$main_x11")"

# The taskbar's view: one entry, the application's, titled with the application's title; the
# window and the box are owned by it.
wine_run "$list_program" ormiquanta.exe >"$work/windows.txt" || fail "cannot list the windows"
awk -F'\t' '!/^#/ && $11 == 1' "$work/windows.txt" >"$work/taskbar.txt"
[ "$(wc -l <"$work/taskbar.txt")" -eq 1 ] ||
    fail "$(wc -l <"$work/taskbar.txt") taskbar entries: $(cat "$work/windows.txt")"
IFS=$'\t' read -r application _ _ application_class application_title _ <"$work/taskbar.txt"
[ "$application_class:$application_title" = "TApplication:$box_title" ] ||
    fail "the taskbar entry is $application_class '$application_title'"
for class in TForm1 OrmiquantaMessageBox; do
    owner=$(awk -F'\t' -v c=$class '$4 == c && $6 == 1 { print $7 }' "$work/windows.txt")
    [ "$owner" = "$application" ] || fail "$class is owned by '$owner', not by $application"
done
# A tool window of fixed size, close button only, disabled while the message is open.
style=$(awk -F'\t' '$4 == "TForm1" { print $8 }' "$work/windows.txt")
ex_style=$(awk -F'\t' '$4 == "TForm1" { print $9 }' "$work/windows.txt")
has_style "$ex_style" 0x80 || fail "the window is no tool window (ex-style $ex_style)"
# WS_SYSMENU for the close button; no WS_THICKFRAME, WS_MINIMIZEBOX or WS_MAXIMIZEBOX.
if ! has_style "$style" 0x80000 || (((0x$style & 0x70000) != 0)); then
    fail "the window has more than a close button, or a sizing border (style $style)"
fi
has_style "$style" 0x8000000 || fail "the window takes input while the message is open"

# The message: the application's title, no icon, one OK button that has the focus and is the
# default, centred on the 1280 x 1024 screen, with its three lines.
[ "$(window_field OrmiquantaMessageBox 4)" = "$box_title" ] ||
    fail "the message is captioned '$(window_field OrmiquantaMessageBox 4)'"
IFS=, read -r box_l box_t box_r box_b < <(window_field OrmiquantaMessageBox 7)
off_centre=$((box_l + box_r - 1280)),$((box_t + box_b - 1024))
case $off_centre in
-1,-1 | -1,0 | -1,1 | 0,-1 | 0,0 | 0,1 | 1,-1 | 1,0 | 1,1) ;;
*) fail "the message at $box_l,$box_t-$box_r,$box_b is not centred" ;;
esac
[ -z "$(child_field OrmiquantaMessageBox Static 2)" ] || fail "the message has an icon"
[ "$(awk -F'\t' '$1 == "child" && $3 == "Button"' "$work/OrmiquantaMessageBox.txt" |
    cut -f4 | tr '\n' ' ')" = "OK " ] || fail "the message's buttons are not one OK"
# BS_DEFPUSHBUTTON
(((0x$(child_field OrmiquantaMessageBox Button 7) & 0xF) == 1)) ||
    fail "OK is not the default button"
[ "$(child_field OrmiquantaMessageBox Button 9)" = 1 ] || fail "OK has not the focus"
# Its lines, each ended by a line break, whichever the box uses.
instruction=$(child_field OrmiquantaMessageBox OrmiquantaMessageText 4 | sed 's/\\[rn]/|/g')
expected="              Ormiquanta v1            |  Называй цвет которым сделана надпись.|"
expected+="З.Ы.   Это не так-то просто |"
[ "$instruction" = "$expected" ] || fail "the message says '$instruction'"

send_keys Return
wait_until 5 box_closed || fail "Return left the message open"
# Start has the focus: Space or Return presses it.
expect_focus "Button:Старт" "after the message"
read_window TForm1
[ "$(child_field TForm1 Edit 4)" = 3 ] ||
    fail "the speed field shows '$(child_field TForm1 Edit 4)'"

# --- The pace -------------------------------------------------------------------------------

# Watches the word area for about COUNT periods of PERIOD ms from the key KEY on (a Start
# key; "-" for none) and checks what came: every word in one of the word inks; at least two;
# each a whole number of periods after the key, so the first one period after it; and the two
# closest one period apart (the same word drawn twice in a row shows as no change). The key
# reaches the program some time between xdotool's start and its end, which a loaded machine
# stretches: a word is on the grid if it is, from some moment of that span, give or take 0.3 of
# a period (a word a period early or late, or a pace laid from elsewhere than the key, is out by
# more); the closest two within 0.4 of a period of it (the other speeds are 0.5, 1.5 and 2 times
# as long). When the words were coming before (WHEN "running"), the old pace may still show one
# right after the key. Without a key the pace is timed from the first word.
check_pace() {
    local key=$1 period=$2 count=$3 when=$4 watch="$work/watch.txt" pressed=0 sent=0
    local watched=$((period * count + 300))
    probe watch "$watched" TForm1 >"$watch" &
    local watcher=$!
    wait_until 10 grep -q '^# ready' "$watch" || fail "the word area cannot be watched"
    if [ "$key" != - ]; then
        pressed=$(date +%s%3N)
        send_keys "$key"
        sent=$(date +%s%3N)
    fi
    wait "$watcher" || fail "the word area cannot be watched: $(cat "$watch")"
    awk -F'\t' -v pressed="$pressed" -v sent="$sent" -v period="$period" -v when="$when" \
        -v watched="$watched" '
        /^#/ { next }
        pressed == 0 && n == 0 { if (seen++) { pressed = $1 - period; sent = pressed } else next }
        $1 < pressed { next }
        {
            after = $1 - pressed
            if (when == "running" && after < period / 5) next
            if ($2 == "none") { print "the word vanished " after " ms after the key"; bad = 1 }
            # The key came at some moment in [pressed, sent]: the word is from (earliest) to
            # (latest) after it, and must be within the tolerance of a whole period for one.
            latest = after; earliest = $1 - sent; tolerance = period * 3 / 10
            k = int((earliest + latest) / 2 / period + 0.5)
            if (k < 1 || earliest - k * period > tolerance || k * period - latest > tolerance) {
                print "a word came " after " ms after the key (sent in " sent - pressed " ms)"
                bad = 1
            }
            if (n > 0 && (closest == "" || $1 - last < closest)) closest = $1 - last
            last = $1; n++; inks[$2] = 1
        }
        END {
            if (n < 2) { print n " words came in " watched " ms"; bad = 1 }
            else if (closest < period * 6 / 10 || closest > period * 14 / 10) {
                print "the closest words came " closest " ms apart"; bad = 1
            }
            for (ink in inks) list = list " " ink
            if (!bad) print "ok " n " words, inks" list
        }' "$watch" >"$work/pace.txt"
    grep -q '^ok ' "$work/pace.txt" ||
        fail "at $period ms, key $key: $(grep -v '^ok ' "$work/pace.txt" | tr '\n' ';')"
    echo "pace $period ms, key $key: $(cat "$work/pace.txt")"
}

# Sets the speed with the arrow keys in the speed field, reached with Tab, and goes back to
# Start with Shift+Tab; the field must then show SPEED.
set_speed() {
    local keys=$1 speed=$2
    send_keys Tab
    expect_focus "Edit:$(child_field TForm1 Edit 4)" "after Tab from Start"
    # shellcheck disable=SC2086 # one key name a word
    send_keys $keys shift+Tab
    expect_focus "Button:Старт" "after Shift+Tab"
    [ "$(child_field TForm1 Edit 4)" = "$speed" ] ||
        fail "after $keys the speed field shows '$(child_field TForm1 Edit 4)', not $speed"
}

# Tab order: Start, the speed field, the spinner, and round again.
send_keys Tab Tab
expect_focus "msctls_updown32:$(child_field TForm1 msctls_updown32 4)" "after two Tabs"
send_keys Tab
expect_focus "Button:Старт" "after three Tabs"

# keys in the speed field | the field then | Start pressed with | period in ms | periods watched
pace_table=(
    "Up Up Up|5|space|500|8"             # from 3, and it stops at 5
    "Down|4|Return|1000|5"
    "Down Down Down Down Down|1|-|-|-"   # it stops at 1; not started
    "Up Up Up Up|5|Return|500|8"
)
[ "$dpi" = 96 ] || pace_table=("${pace_table[0]}")
running=idle
for row in "${pace_table[@]}"; do
    IFS='|' read -r keys speed key period periods <<<"$row"
    set_speed "$keys" "$speed"
    if [ "$key" != - ]; then
        check_pace "$key" "$period" "$periods" "$running"
        running=running
    fi
done
screenshot words

if [ "$dpi" = 96 ]; then
    # --- A failed Start: the error box, with the words going on behind it ------------------------

    send_keys Tab ctrl+a
    type_text abc
    send_keys shift+Tab
    expect_focus "Button:Старт" "after typing abc"
    send_keys Return
    wait_until 5 box_open || fail "no error box for abc"
    screenshot error
    [ "$(window_field OrmiquantaMessageBox 4)" = "$box_title" ] ||
        fail "the error box is captioned '$(window_field OrmiquantaMessageBox 4)'"
    error=$(child_field OrmiquantaMessageBox OrmiquantaMessageText 4)
    [ "$error" = "'abc' is not a valid integer value." ] || fail "the error box says '$error'"
    # SS_ICON
    (((0x$(child_field OrmiquantaMessageBox Static 7) & 0x1F) == 3)) ||
        fail "the error box has no icon"
    [ "$(child_field OrmiquantaMessageBox Button 4)" = OK ] || fail "the error box has no OK"
    # Words go on behind the box at the old pace (the parts it covers are left out).
    check_pace - 500 6 running
    send_keys Escape
    wait_until 5 box_closed || fail "Escape left the error box open"
    expect_focus "Button:Старт" "after the error box"
    # The failed Start left the pace as it was.
    check_pace - 500 6 running
    set_speed "Up" 5

    # --- A long pasted text: the error box, holding all of it --------------------------------

    # Wine's edit control takes a pasted line in quadratic time (100 000 characters: 15 s),
    # where Windows' takes a megabyte at once: a smaller text goes through the field here.
    length=30000
    head -c $length /dev/zero | tr '\0' 7 >"$work/paste.txt"
    xclip -quiet -selection clipboard -i "$work/paste.txt" >/dev/null 2>&1 &
    background_pids+=($!)
    send_keys Tab ctrl+a ctrl+v
    pasted() { read_window TForm1 && [ "$(child_field TForm1 Edit 5)" = "$length" ]; }
    wait_until 60 pasted || fail "the field holds $(child_field TForm1 Edit 5) characters"
    send_keys shift+Tab
    expect_focus "Button:Старт" "after the paste"
    pressed=$(date +%s%3N)
    send_keys Return
    # Within 10 s: a measure of the text in quadratic time takes minutes for the megabyte that
    # win32_tests puts in the box; how soon it comes is a figure, printed here.
    wait_until 10 box_shown || fail "no error box for $length pasted characters within 10 s"
    took=$(($(date +%s%3N) - pressed))
    echo "error box for $length pasted characters: $took ms after Start"
    box_open || fail "the error box closed by itself"
    screenshot paste
    shown=$(child_field OrmiquantaMessageBox OrmiquantaMessageText 4)
    [[ "$shown" == "'7777"*"7777' is not a valid integer value." ]] ||
        fail "the error box says '$shown'"
    # All of it: the text, its quotes and the 31 characters after.
    held=$(child_field OrmiquantaMessageBox OrmiquantaMessageText 5)
    [ "$held" -ge $((length + 32)) ] || fail "the error box holds $held characters"
    IFS=, read -r box_l box_t box_r box_b < <(window_field OrmiquantaMessageBox 7)
    if [ "$box_l" -lt 0 ] || [ "$box_t" -lt 0 ] || [ "$box_r" -gt 1280 ] ||
        [ "$box_b" -gt 1024 ]; then
        fail "the error box at $box_l,$box_t-$box_r,$box_b is off the screen"
    fi
    has_style "$(child_field OrmiquantaMessageBox OrmiquantaMessageText 7)" 0x200000 ||
        fail "the error box's text does not scroll" # WS_VSCROLL
    send_keys Return
    wait_until 5 box_closed || fail "Return left the error box open"
fi

# --- The end: Alt+F4 while the words change -----------------------------------------------

send_keys alt+F4
expect_clean_exit "Alt+F4 was pressed" 10
echo "Windows end to end at $dpi dpi${windows_version:+ as $windows_version}: passed"
