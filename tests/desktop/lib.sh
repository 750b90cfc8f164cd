# Helpers of the desktop walk: sourced by run_walk.sh before the steps.
#
# The program runs with CORVANTA_WALK_STATE set, so it keeps a small text file of its window state
# (see src/app/walk_probe.h): lines "active=", "focus=", "selected=", "focusview=" (the part of the
# focused widget that shows, then all of it), "screen=", "window=", "menu=", "item=", "popup=" (an
# entry of an open drop-down list), "bar=", "baractive=" (the highlighted menu-bar entry), "widget=",
# "checked=" (a check box's tick: on or off), "chart=" (the words a chart draws) and "settling=" (the
# active window's activation is not over: a box is on its way over it, or the program's handlers for
# it still run and may show one; a key sent now could land in that box). The helpers read
# that file to find windows, menu items and widgets, and drive the program with real X input events
# through xdotool.

WALK_TIMEOUT=${WALK_TIMEOUT:-15}   # seconds any single wait may take
WALK_SHOT_NO=0
WALK_PID=""

walk_log() { echo "[walk] $*"; }

# Turns a printed PDF into page images beside the screenshots, printed-NAME-N.png (one a page, at
# 75 dots an inch), and keeps the PDF as printed-NAME.pdf, so that a person can look at the pages.
page_images() {
    local pdf=$1 name=$2
    pdftoppm -r 75 -png "$pdf" "$WALK_OUT/printed-$name" || fail "the printed $name cannot be drawn"
    [ "$pdf" = "$WALK_OUT/printed-$name.pdf" ] || cp "$pdf" "$WALK_OUT/printed-$name.pdf"
    walk_log "printed $name: $(pdfinfo "$pdf" | grep '^Pages:' | tr -s ' ') as $WALK_OUT/printed-$name-*.png"
}

# Saves a screenshot of the whole screen as NN-name.png in the walk's output folder.
shot() {
    WALK_SHOT_NO=$((WALK_SHOT_NO + 1))
    local file
    file=$(printf '%s/%02d-%s.png' "$WALK_OUT" "$WALK_SHOT_NO" "$1")
    import -window root "$file" 2>/dev/null || walk_log "screenshot $file failed"
}

fail() {
    walk_log "FAILED in step ${WALK_STEP:-?}: $*"
    shot "FAILED-${WALK_STEP:-step}"
    cp "$WALK_STATE" "$WALK_OUT/FAILED-${WALK_STEP:-step}-state.txt" 2>/dev/null || true
    walk_log "window state at the failure (whole in FAILED-${WALK_STEP:-step}-state.txt):"
    sed 's/^/    /' "$WALK_STATE" 2>/dev/null | grep -v '^    widget=' || true
    exit 1
}

state() { cat "$WALK_STATE" 2>/dev/null; }
has_line() { state | grep -q -F "$1"; }

# wait_until DESCRIPTION COMMAND...: runs the command every 0.1 s until it succeeds; fails the walk
# after WALK_TIMEOUT seconds.
wait_until() {
    local what=$1
    shift
    local end=$((SECONDS + WALK_TIMEOUT))
    while ! "$@"; do
        [ "$SECONDS" -ge "$end" ] && fail "timed out waiting for $what"
        [ -n "${WALK_KEEP_TIPS:-}" ] || switch_off_tip
        sleep 0.1
    done
}

# A help tip shows once per feature for a new user: while a step waits for something else, a tip
# that came up is switched off for good ("Don't show this again", OK) and the wait goes on. Steps
# that look at a tip themselves set WALK_KEEP_TIPS.
# A tip that comes up by itself beside a window (the grid hint after a redraw) is switched off too,
# though it never takes the keyboard.
switch_off_tip() {
    state | grep -q '^window=frmIntroHelp|' || return 0
    local check ok title
    title=$(state | grep '^window=frmIntroHelp|' | head -n1 | cut -d'|' -f2)
    check=$(widget_rect "frmIntroHelp/Check1")
    ok=$(widget_rect "frmIntroHelp/Command1(0)")
    [ -n "$check" ] && [ -n "$ok" ] || return 0
    window_placed "$title" || return 0
    walk_log "a help tip came up ($title): switched off"
    shot "tip-switched-off"
    click_rect "$check"
    click_rect "$ok"
    sleep 0.3
}

ms_now() { echo $(( $(date +%s%N) / 1000000 )); }

# stays MS DESCRIPTION COMMAND...: the command keeps succeeding for MS milliseconds (checked every
# 0.1 s); the walk fails as soon as it does not.
stays() {
    local ms=$1 what=$2
    shift 2
    local end=$(( $(ms_now) + ms ))
    while [ "$(ms_now)" -lt "$end" ]; do
        "$@" || fail "$what no longer holds"
        sleep 0.1
    done
}

# ---- window state -------------------------------------------------------------------------------

# A shown top-level window whose title matches the extended regular expression.
has_window() { state | grep -E -q "^window=[^|]*\|($1)\|"; }
no_window() { ! has_window "$1"; }
wait_window() { wait_until "a window titled /$1/" has_window "$1"; }
wait_no_window() { wait_until "the window /$1/ to go" no_window "$1"; }

# The active window's place in the state file is where the X server has it. A window just shown is
# moved by the window manager, and the program learns its new place a moment later: until then
# every widget rectangle of the state file is off by the move, and a click there misses.
active_window_placed() {
    local line name title rect id x y
    line=$(state | grep '^active=' | head -n1)
    [ -n "$line" ] || return 0
    name=${line#active=}
    title=${name#*|}
    name=${name%%|*}
    rect=$(state | grep -F "window=$name|$title|" | head -n1 | cut -d'|' -f3)
    [ -n "$rect" ] || return 0
    id=$(xdotool getactivewindow 2>/dev/null) || return 0
    read -r x y _ <<<"$rect"
    xwininfo -id "$id" 2>/dev/null |
        awk -v x="$x" -v y="$y" '/Absolute upper-left X/ {ax = $NF} /Absolute upper-left Y/ {ay = $NF}
                                 END {exit !(ax == x && ay == y)}'
}
wait_placed() { wait_until "the active window in its place" active_window_placed; }

# The shown window of that exact title (active or not) is where the X server has it, as above.
window_placed() {
    local rect x y id
    rect=$(state | grep -F "|$1|" | grep '^window=' | head -n1 | cut -d'|' -f3)
    [ -n "$rect" ] || return 1
    read -r x y _ <<<"$rect"
    for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
        xwininfo -id "$id" 2>/dev/null |
            awk -v x="$x" -v y="$y" '/Absolute upper-left X/ {ax = $NF} /Absolute upper-left Y/ {ay = $NF}
                                     END {exit !(ax == x && ay == y)}' && return 0
    done
    return 1
}

# The frame of the shown window whose title matches lies wholly on the screen's available area.
on_screen() {
    local fx fy fw fh sx sy sw sh
    read -r fx fy fw fh <<<"$(state | grep -E "^window=[^|]*\|($1)\|" | head -n1 | cut -d'|' -f4)"
    read -r sx sy sw sh <<<"$(state | grep '^screen=' | head -n1 | cut -d= -f2)"
    [ -n "$fh" ] && [ -n "$sh" ] || return 1
    [ "$fx" -ge "$sx" ] && [ "$fy" -ge "$sy" ] && [ $((fx + fw)) -le $((sx + sw)) ] &&
        [ $((fy + fh)) -le $((sy + sh)) ]
}
wait_on_screen() { wait_until "the window /$1/ wholly on the screen" on_screen "$1"; }

# The active window's title matches (and the window lies wholly on the screen, in its place).
is_active() { state | grep -E -q "^active=[^|]*\|($1)$"; }
# The same, and its activation is over: what the activation brings up (a tip, a question) has come
# and gone, so the next key reaches the window itself. One look at the state file for both.
is_active_settled() {
    local now
    now=$(state)
    grep -E -q "^active=[^|]*\|($1)$" <<<"$now" && ! grep -q '^settling=' <<<"$now"
}
wait_active() {
    wait_until "the window /$1/ to be active" is_active_settled "$1"
    wait_on_screen "$1"
    wait_placed
}
# The active window's objectName is exactly $1 (frmMain, frmBench, MsgBox, ...), its activation over.
is_active_screen() {
    local now
    now=$(state)
    grep -q -F "active=$1|" <<<"$now" && ! grep -q '^settling=' <<<"$now"
}
wait_active_screen() {
    wait_until "$1 to be active" is_active_screen "$1"
    wait_placed
}

# The focused widget's objectName is exactly $1 (and its text is $2 when given).
focus_is() {
    local line
    line=$(state | grep '^focus=' | head -n1)
    [ "${line#focus=}" != "${line}" ] || return 1
    local rest=${line#focus=}
    [ "${rest%%|*}" = "$1" ] || return 1
    [ $# -lt 2 ] || [ "${rest#*|}" = "$2" ]
}
wait_focus() { wait_until "the focus in $1${2:+ showing '$2'}" focus_is "$@"; }

# The title of the shown windows, one a line.
window_titles() { state | grep '^window=' | cut -d'|' -f2; }

# window_rect TITLE_REGEX: "x y w h" of the first such window (client area).
window_rect() { state | grep -E "^window=[^|]*\|($1)\|" | head -n1 | cut -d'|' -f3; }

# widget_rect WINDOW_OBJECTNAME/WIDGET_OBJECTNAME: "x y w h" of that shown widget.
widget_rect() { state | grep -F "widget=$1|" | head -n1 | cut -d'|' -f2; }
widget_text() { state | grep -F "widget=$1|" | head -n1 | cut -d'|' -f3-; }
# The words a chart draws, all of them (its widget line keeps the first 80 characters).
chart_words() { state | grep -F "chart=$1|" | head -n1 | cut -d'|' -f2-; }
# box_text TITLE_REGEX: the words of the message box with that title (its line breaks as blanks).
box_text() { state | grep -E "^boxtext=($1)\|" | head -n1 | cut -d'|' -f2-; }
text_is() { [ "$(widget_text "$1")" = "$2" ]; }
# is_checked WINDOW_OBJECTNAME/WIDGET_OBJECTNAME: that check box is ticked.
is_checked() { has_line "checked=$1|on"; }
# set_check WINDOW_OBJECTNAME/WIDGET_OBJECTNAME on|off: ticks or unticks the check box by a click
# where it is not so already.
set_check() {
    wait_until "the check box $1" has_widget "$1"
    local now=off
    is_checked "$1" && now=on
    [ "$now" = "$2" ] && return 0
    click_widget "$1"
    if [ "$2" = on ]; then wait_until "$1 ticked" is_checked "$1"; else wait_until "$1 unticked" eval "! is_checked '$1'"; fi
}
has_widget() { state | grep -q -F "widget=$1|"; }

# A picture of one named widget's place on the screen, as raw pixels (to tell whether it changed).
widget_pixels() {
    local x y w h
    read -r x y w h <<<"$(widget_rect "$1")"
    import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum
}
# The same once the widget has been drawn: two looks 0.2 s apart agree (within WALK_TIMEOUT).
settled_widget_pixels() {
    local before now end=$((SECONDS + WALK_TIMEOUT))
    now=$(widget_pixels "$1")
    while :; do
        before=$now
        sleep 0.2
        now=$(widget_pixels "$1")
        [ "$now" = "$before" ] && break
        if [ "$SECONDS" -ge "$end" ]; then walk_log "$1 kept changing for ${WALK_TIMEOUT} s" >&2; break; fi
    done
    echo "$now"
}

# ---- input ------------------------------------------------------------------------------------

click_at() { xdotool mousemove --sync "$1" "$2" click 1; }

# click_rect "x y w h": a click in the middle of the rectangle.
click_rect() {
    local x y w h
    read -r x y w h <<<"$1"
    [ -n "$h" ] || fail "nothing to click"
    click_at $((x + w / 2)) $((y + h / 2))
}

click_widget() {
    wait_until "the widget $1" has_widget "$1"
    wait_placed
    click_rect "$(widget_rect "$1")"
}

double_click_widget() {
    wait_until "the widget $1" has_widget "$1"
    wait_placed
    local x y w h
    read -r x y w h <<<"$(widget_rect "$1")"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
}

keys() { xdotool key --delay 60 "$@"; }
type_text() { xdotool type --delay 40 "$1"; }

# menu_click BAR_ITEM MENU_ITEM: opens a menu of the active window's menu bar and clicks an item,
# both by mouse. Names are the captions without "&" and without the shortcut text.
menu_click() {
    local bar=$1 item=$2
    wait_until "the menu '$bar' in the active window's menu bar" active_bar_has "$bar"
    wait_placed
    click_rect "$(active_bar_rect "$bar")"
    wait_until "the item '$item' in the menu '$bar' (enabled)" has_line "item=$item|on|"
    click_rect "$(state | grep -F "item=$item|on|" | head -n1 | cut -d'|' -f3)"
}

# The objectName of the active window.
active_name() {
    local line
    line=$(state | grep '^active=' | cut -d'|' -f1)
    echo "${line#active=}"
}
# bar_rect OWNER CAPTION: where that enabled menu-bar entry is.
bar_rect() { state | grep -F "bar=$1/$2|on|" | head -n1 | cut -d'|' -f3; }
bar_has() { [ -n "$(bar_rect "$1" "$2")" ]; }
active_bar_rect() { bar_rect "$(active_name)" "$1"; }
active_bar_has() { [ -n "$(active_bar_rect "$1")" ]; }

# answer_box TITLE_REGEX KEY [SHOT_NAME]: a message box of that title comes; a screenshot is taken
# and the key answers it.
answer_box() {
    wait_window "$1"
    wait_active "$1"
    [ -z "${3:-}" ] || shot "$3"
    keys "$2"
    wait_no_window "$1"
}

# ---- the program ------------------------------------------------------------------------------

MAIN_TITLE=' *Corvanta v[0-9.]+ .*'

start_program() {
    rm -f "$WALK_STATE"
    "$CORVANTA_EXE" >>"$WALK_OUT/program.log" 2>&1 &
    WALK_PID=$!
    walk_log "program started (pid $WALK_PID)"
}

# The program is killed without any chance to save (as a crash or power failure would).
kill_program() {
    [ -n "$WALK_PID" ] || return 0
    kill -9 "$WALK_PID" 2>/dev/null || true
    wait "$WALK_PID" 2>/dev/null || true
    WALK_PID=""
    rm -f "$WALK_STATE"
}

program_running() { [ -n "$WALK_PID" ] && kill -0 "$WALK_PID" 2>/dev/null; }

# ---- start-up windows ---------------------------------------------------------------------------

NOTICE_TITLE='Corvanta v3[.]0 - Before You Test'

# tip_off TITLE_REGEX SHOT_NAME: a help tip comes (over the window that asked, or beside it without
# the keyboard); "Don't show this again" is ticked and OK pressed.
tip_off() {
    wait_window "$1"
    wait_on_screen "$1"
    local title
    title=$(window_titles | grep -E "^($1)$" | head -n1)
    wait_until "the tip '$title' in its place" window_placed "$title"
    click_rect "$(widget_rect "frmIntroHelp/Check1")"
    shot "$2"
    click_rect "$(widget_rect "frmIntroHelp/Command1(0)")"
    wait_no_window "$1"
}

# The start-up notice of every run: a screenshot, then the space bar clears it.
close_notice() {
    wait_window "$NOTICE_TITLE"
    wait_active "$NOTICE_TITLE"
    [ -z "${1:-}" ] || shot "$1"
    keys space
    wait_no_window "$NOTICE_TITLE"
}

# ---- spec screens ------------------------------------------------------------------------------

# Opens a screen by a menu-bar command that has no menu of its own (Test Options, Head, Flow Bench):
# bar_command CAPTION [OWNER], OWNER the objectName of the window whose menu bar it is (default: the
# active window; the report window inside the main window has a menu bar of its own).
bar_command() {
    if [ -n "${2:-}" ]; then
        wait_until "the command '$1' in the menu bar of $2" bar_has "$2" "$1"
        click_rect "$(bar_rect "$2" "$1")"
    else
        wait_until "the command '$1' in the active window's menu bar" active_bar_has "$1"
        wait_placed
        click_rect "$(active_bar_rect "$1")"
    fi
}

help_line_shown() { [ -n "$(widget_text "$1/Label2")" ]; }

# refused_entry SCREEN SPEC VALUE NAME: a typed value outside its spec's limits is refused: the
# "Warning" box, then the field's old text back, selected, with the focus and its help line.
refused_entry() {
    local screen=$1 spec=$2 value=$3 name=$4 old
    click_widget "$screen/SpecData($spec)"
    wait_focus "SpecData($spec)"
    wait_until "the help line of $screen" help_line_shown "$screen"
    old=$(widget_text "$screen/SpecData($spec)")
    type_text "$value"
    keys Tab
    answer_box Warning Return "$name-warning"
    wait_active_screen "$screen"
    wait_focus "SpecData($spec)" "$old"
    wait_until "the old text '$old' selected again" has_line "selected=$old"
    wait_until "the help line of $screen after the warning" help_line_shown "$screen"
    shot "$name-refused"
    # The same field refuses the next entry outside its limits too.
    type_text "$value"
    keys Tab
    answer_box Warning Return
    wait_focus "SpecData($spec)" "$old"
}

# ---- the test library ----------------------------------------------------------------------------

# choose_test CATEGORY PREFIX NAME: in the Open dialog up, by mouse and keys: the category found by
# typing CATEGORY in its list, then the test by typing PREFIX in the test list, until NAME is chosen.
choose_test() {
    local x y w h
    read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
    click_at $((x + 30)) $((y + 8))
    type_text "$1"
    wait_focus List1
    sleep 0.5
    read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
    click_at $((x + 30)) $((y + 8))
    type_text "$2"
    wait_until "$3 chosen" text_is Rtrvfile/Panel3D2 "Chosen File: $3"
}

# open_example NAME PREFIX: opens a delivered example through the Open dialog, by mouse: the
# EXAMPLES customer, then the test found by typing PREFIX in the list. Unsaved changes to the test
# open are not kept; the notice of an example converted to the other unit system is answered.
open_example() {
    local name=$1 prefix=$2
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    choose_test EXAMPLES "$prefix" "$name"
    click_widget Rtrvfile/Command1
    opened_or_asked() {
        has_window "Update Current File before Opening New Test" || has_window "Corvanta" ||
            is_active ".*\[ $name \]"
    }
    wait_until "$name opened (or the question about the test open)" opened_or_asked
    if has_window "Update Current File before Opening New Test"; then
        answer_box "Update Current File before Opening New Test" n
    fi
    # An example saved in the other unit system is converted, and says so.
    converted_or_open() { has_window "Corvanta" || is_active ".*\[ $name \]"; }
    wait_until "$name opened (or its conversion notice)" converted_or_open
    if has_window "Corvanta"; then answer_box "Corvanta" Return "$name-converted"; fi
    wait_no_window "Open Test File"
    wait_active ".*\[ $name \]"
}

# The program running with its main window showing the main screen (no report in it), whatever an
# earlier step left: started again if stopped, no reload of the last test.
main_screen_ready() {
    if ! program_running; then
        start_program
        # The reload question (after a kill) comes before the start-up notice of the run.
        notice_or_question() {
            has_window "$NOTICE_TITLE" || has_window "Load Available Data for Last Test \\?"
        }
        wait_until "the start-up notice or the reload question" notice_or_question
        if has_window "Load Available Data for Last Test \\?"; then
            answer_box "Load Available Data for Last Test \\?" n
        fi
        close_notice
    fi
    if has_widget frmMain/frmDispGrid; then
        bar_command Back frmDispGrid
        wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
    fi
    wait_active "$MAIN_TITLE"
}
