# A small laptop's screen (800 x 600) and the keyboard alone: every spec screen opens by its Alt key
# (or by Alt and the arrow keys along its opener's menu bar), lies wholly on the screen, and Tab
# reaches each of its fields in turn, each shown whole (scrolled into view where the window's
# contents scroll; the mouse wheel scrolls them without changing a list); Enter on a focused button presses it; Esc closes each window and the focus is
# back where it was before the window opened (or where the screen's own activation puts it: the
# bench, test options and engine screens focus their first field). The windows too large for this
# screen show scroll bars in the screenshots.

# The focused widget's objectName, and the whole focus line (name and text).
focus_name() { state | grep '^focus=' | head -n1 | cut -d= -f2- | cut -d'|' -f1; }
focus_line() { state | grep '^focus=' | head -n1; }
focus_moved_from() { local now; now=$(focus_line); [ -n "$now" ] && [ "$now" != "$1" ]; }

# The focused widget shows whole: no part of it cut off by its window or scrolled out of view, and
# all of it on the screen.
focus_shown_whole() {
    local line shown whole x y w h sx sy sw sh
    line=$(state | grep '^focusview=' | head -n1)
    [ -n "$line" ] || return 1
    shown=${line#focusview=}
    whole=${shown#*|}
    shown=${shown%%|*}
    [ "$shown" = "$whole" ] || return 1
    read -r x y w h <<<"$whole"
    read -r sx sy sw sh <<<"$(state | grep '^screen=' | head -n1 | cut -d= -f2)"
    [ "$x" -ge "$sx" ] && [ "$y" -ge "$sy" ] && [ $((x + w)) -le $((sx + sw)) ] && [ $((y + h)) -le $((sy + sh)) ]
}

# tab_round SCREEN NAME: from the focused field, Tab once round the window: every control it stops
# at shows whole, and the round comes back to where it started. A screenshot halfway round.
tab_round() {
    local screen=$1 name=$2 first before stops=() half=0
    wait_until "$screen active" is_active_screen "$screen"
    wait_until "a focused control in $screen" eval '[ -n "$(focus_name)" ]'
    first=$(focus_name)
    wait_until "$first of $screen shown whole" focus_shown_whole
    for _ in $(seq 150); do
        # A help tip that comes up on the way is switched off (by wait_until), and Tab pressed again.
        wait_until "$screen active" is_active_screen "$screen"
        before=$(focus_line)
        keys Tab
        moved_or_left() { ! is_active_screen "$screen" || focus_moved_from "$before"; }
        wait_until "the focus to move on from $(focus_name) in $screen" moved_or_left
        if ! is_active_screen "$screen"; then
            wait_until "$screen active again after $(active_name)" is_active_screen "$screen"
            focus_moved_from "$before" || continue
        fi
        wait_until "$(focus_name) of $screen shown whole" focus_shown_whole
        [ "$(focus_name)" = "$first" ] && break
        stops+=("$(focus_name)")
        if [ $half -eq 0 ] && [ ${#stops[@]} -ge 12 ]; then shot "$name-tabbed"; half=1; fi
    done
    [ "$(focus_name)" = "$first" ] || fail "Tab never came back to $first in $screen"
    [ ${#stops[@]} -ge 3 ] || fail "Tab stopped at only ${#stops[@]} controls of $screen"
    walk_log "$screen: Tab from $first stops at ${#stops[@]} controls: ${stops[*]}"
}

# tab_to SCREEN WIDGET: Tab until WIDGET has the focus (once round at most).
tab_to() {
    local before
    for _ in $(seq 150); do
        [ "$(focus_name)" = "$2" ] && { wait_until "$2 shown whole" focus_shown_whole; return 0; }
        before=$(focus_line)
        keys Tab
        wait_until "the focus to move on in $1" focus_moved_from "$before"
    done
    fail "Tab never reached $2 in $1"
}

# bar_key CAPTION_REGEX: the active window's menu-bar entry chosen by the keyboard: Alt, then Right
# until the entry is highlighted, then Enter.
bar_key() {
    local owner before
    owner=$(active_name)
    highlighted() { state | grep "^baractive=$owner/" | head -n1; }
    keys alt
    wait_until "the menu bar of $owner highlighted" has_line "baractive=$owner/"
    for _ in $(seq 15); do
        state | grep -E -q "^baractive=$owner/($1) *$" && break
        before=$(highlighted)
        keys Right
        moved_on() { [ "$(highlighted)" != "$before" ]; }
        wait_until "the next entry of the menu bar of $owner" moved_on
    done
    state | grep -E -q "^baractive=$owner/($1) *$" || fail "the menu bar of $owner has no entry /$1/"
    keys Return
}

# closes_back SCREEN_TITLE FOCUS OPENER_TITLE: Esc closes the window and the focus is back on FOCUS
# in the window that opened it (the control that had it, or where that window's activation puts it).
closes_back() {
    keys Escape
    wait_no_window "$1"
    wait_active "$3"
    wait_focus "$2"
}

# ---- a test, opened by the keyboard -------------------------------------------------------------
wait_active "$MAIN_TITLE"
shot main-small-screen
keys ctrl+o
wait_active "Open Test File"
wait_focus List2
type_text LS3
wait_until "LS3-CNC chosen" text_is Rtrvfile/Panel3D2 "Chosen File: LS3-CNC"
tab_to Rtrvfile Command1
keys space
wait_no_window "Open Test File"
wait_active ".*\[ LS3-CNC \]"
wait_until "the focus in the main window" eval '[ -n "$(focus_name)" ]'
main_focus=$(focus_name)
walk_log "the main window's focus: $main_focus"
shot main-with-test

# ---- Test Options (Alt+T) -------------------------------------------------------------------------
keys alt+t
wait_active "Test Options"
shot test-options
tab_round frmTestOptions test-options
closes_back "Test Options" "$main_focus" "$MAIN_TITLE"

# ---- Head Specs (Alt+H) and Head Details from its menu bar ------------------------------------------
keys alt+h
wait_active "Head Specs.*"
shot head
tab_round frmHead head
# The mouse wheel over the scrolled window scrolls it: the lists passing under the pointer keep their
# choices and the focus stays in its field; an Alt letter that names no command types nothing there.
focused_before=$(focus_line)
lists_of_head() { state | grep -E '^widget=frmHead/cmbSpecData' | cut -d'|' -f1,3 | sort; }
lists_before=$(lists_of_head)
top_before=$(widget_rect "frmHead/cmbSpecData(0)")
read -r x y w h <<<"$(window_rect 'Head Specs.*')"
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2))
for _ in 1 2 3 4 5 6; do
    xdotool click 5
    sleep 0.15
done
wait_until "the wheel to scroll Head Specs" eval '[ "$(widget_rect "frmHead/cmbSpecData(0)")" != "$top_before" ]'
shot head-wheel
[ "$(focus_line)" = "$focused_before" ] || fail "the wheel moved the focus: $(focus_line)"
[ "$(lists_of_head)" = "$lists_before" ] || fail "the wheel changed a list of Head Specs"
keys alt+d alt+q
sleep 0.3
[ "$(focus_line)" = "$focused_before" ] || fail "an Alt letter typed into the field: $(focus_line)"
# Two fields on, each Tab seen through before the next, so the field noted is the one that has the focus.
for _ in 1 2; do
    before=$(focus_line)
    keys Tab
    wait_until "the focus to move on in Head Specs" focus_moved_from "$before"
done
head_focus=$(focus_name)
bar_key "Head Details"
wait_active "Head Details.*"
shot head-details
tab_round frmDetails head-details
# Back in Head Specs the field that had the focus has it again, and Esc there closes it.
closes_back "Head Details.*" "$head_focus" "Head Specs.*"
shot head-after-details
closes_back "Head Specs.*" "$main_focus" "$MAIN_TITLE"

# ---- Flow Bench (Alt+B) and its calibrations by Enter on the focused button ----------------------------
keys alt+b
answer_box "Corvanta" Return bench-opening-message
wait_active "Flow Bench Specs.*"
shot bench
tab_round frmBench bench
# The calibrations are there for a bench with a sensor of its own (Other Data): chosen from the list.
tab_to frmBench "cmbSpecData(9)"
keys alt+Down
wait_until "the Other Data entries" has_line "popup=SWIRL Meter|"
keys Down Return
wait_until "a swirl meter as other data" text_is "frmBench/cmbSpecData(9)" "SWIRL Meter"
tab_to frmBench Command3
shot bench-details-button
keys Return
wait_active "Bench Electronics Calibrations"
shot calibrations
tab_round frmCalib calibrations
# Back in the bench screen, its activation puts the focus on its Type list, as at every activation.
closes_back "Bench Electronics Calibrations" "cmbSpecData(0)" "Flow Bench Specs.*"
closes_back "Flow Bench Specs.*" "$main_focus" "$MAIN_TITLE"

# ---- Engine (Alt+E): the compression ratio's Calc button by Enter, and Enter on the dialog's button --------
keys alt+e
wait_active "Engine Specs.*"
shot engine
tab_round frmEngine engine
tab_to frmEngine "ClcBttn(20)"
shot engine-calc-button
keys Return
wait_active "Compression Ratio.*"
shot compression-ratio
tab_to frmCalcData Command1
keys Return
wait_no_window "Compression Ratio.*"
wait_active "Engine Specs.*"
# The engine screen's activation puts the focus on its first field, as at every activation.
wait_focus "SpecData(0)"
closes_back "Engine Specs.*" "$main_focus" "$MAIN_TITLE"

# ---- Preferences (Alt and the arrow keys along the main menu bar) ----------------------------------
bar_key Preferences
wait_active Preferences
shot preferences
tab_round frmPref preferences
# Enter on the focused Cancel closes it.
tab_to frmPref "Command1(1)"
keys Return
wait_no_window Preferences
wait_active "$MAIN_TITLE"
wait_focus "$main_focus"
shot main-at-the-end
