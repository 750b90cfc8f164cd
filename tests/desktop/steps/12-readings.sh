# The readings screen against the bench simulator: F5 by key and "FlowCom(F5)" from the menu bar
# show the live values; F1 records an averaged point into the grid and moves to the next point; a
# warning box from the lift entry leaves the screen open; F9 closes it and the main window opens it
# again on the next port; Esc closes it for good. Then the FlowCom goes away and comes back.

sim_exe=$(dirname "$CORVANTA_EXE")/corvanta_benchsim
[ -x "$sim_exe" ] || fail "no bench simulator next to the program ($sim_exe)"
sim_out="$WALK_OUT/benchsim.out"
rm -f "$sim_out"  # an earlier walk's file would pass for this simulator's
"$sim_exe" "$here/../../tools/benchsim/scenarios/flowcom" >"$sim_out" 2>"$WALK_OUT/benchsim.log" &
SIM_PID=$!
trap 'kill "$SIM_PID" 2>/dev/null || true; cleanup' EXIT
# Its first line (the terminal's path) written whole.
sim_ready() { [ -s "$sim_out" ] && [ "$(wc -l <"$sim_out")" -ge 1 ] && [ -n "$(head -n1 "$sim_out")" ]; }
wait_until "the bench simulator's terminal" sim_ready
sim_tty=$(head -n1 "$sim_out")
walk_log "bench simulator on $sim_tty"
# Every com port the program may try is the simulator (the program reads this file at each open).
for n in 1 2 3 4 5 6 7 8; do printf '%s %s\r\n' "$n" "$sim_tty"; done >"$CORVANTA_HOME/comports.vxq"

# A test with a FlowCom on its bench: the example opened last, else the first example.
main_up() { is_active "$MAIN_TITLE"; }
wait_until "the main window" main_up
test_open() { state | grep -E -q "^active=frmMain\|.*\[ .+ \]"; }
if ! test_open; then
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
    click_at $((x + 30)) $((y + 8))
    wait_until "a test chosen" has_line "widget=Rtrvfile/Label6|"
    click_widget Rtrvfile/Command1
    wait_no_window "Open Test File"
    wait_until "a test in the main window" test_open
fi
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi
if ! bar_has frmMain "FlowCom(F5)"; then
    fail "the open test's bench has no FlowCom (no FlowCom(F5) in the menu bar)"
fi

READINGS='FlowCom( Readings)?: .*'
live_value() { [ -n "$(widget_text "frmFlowCom/Label1(1)")" ]; }
readings_open() { is_active "$READINGS" && live_value; }

# F5 by key.
keys F5
wait_active "$READINGS"
wait_until "the live test pressure" live_value
stays 1000 "the readings screen open and live" readings_open
shot readings-by-key
# Its first opening (no place kept yet) stands clear of the main window's top left, where the
# orifice picture and the row of the point being read are.
read -r rx ry _ _ <<<"$(window_rect "$READINGS")"
read -r mx my _ _ <<<"$(window_rect "$MAIN_TITLE")"
[ "$rx" -ge $((mx + 420)) ] || [ "$ry" -ge $((my + 420)) ] ||
    fail "the readings screen opened at $rx,$ry, over the main window's top left ($mx,$my)"
title_first=$(window_titles | grep -E "^FlowCom( Readings)?: " | head -n1)

# A point recorded with F1 (after the ninth reading): the point list moves on to the next point.
point_before=$(widget_text "frmFlowCom/Combo1(0)")
[ -n "$point_before" ] || fail "no point chosen on the readings screen"
sleep 3   # nine readings at about three a second
keys F1
point_moved() { [ "$(widget_text "frmFlowCom/Combo1(0)")" != "$point_before" ]; }
WALK_TIMEOUT=30 wait_until "the recording to move on from point $point_before" point_moved
walk_log "point $point_before recorded; now on point $(widget_text "frmFlowCom/Combo1(0)")"
shot point-recorded

# A lift the grid cannot take: the warning box, and the readings screen stays open behind it.
click_widget "frmFlowCom/Text3"
wait_focus Text3
type_text 99
keys Tab
answer_box Warning Return lift-warning
wait_active "$READINGS"
stays 1500 "the readings screen after the warning box" readings_open
shot after-warning

# F9 (F8 on the last port): the screen closes and opens again on the next port.
step_key=F9
[[ $title_first == *"F9>"* ]] || step_key=F8
keys $step_key
next_port() {
    local t
    t=$(window_titles | grep -E "^FlowCom( Readings)?: " | head -n1)
    [ -n "$t" ] && [ "$t" != "$title_first" ] && is_active "$READINGS"
}
WALK_TIMEOUT=30 wait_until "the readings screen on the next port" next_port
wait_until "live values on the next port" live_value
walk_log "now: $(window_titles | grep -E '^FlowCom( Readings)?: ' | head -n1)"
shot next-port

# Esc: closed, and nothing opens it again.
keys Escape
wait_no_window "$READINGS"
wait_active "$MAIN_TITLE"
stays 1500 "the readings screen closed" no_window "$READINGS"

# From the menu bar: "FlowCom(F5)".
bar_command "FlowCom(F5)" frmMain
wait_active "$READINGS"
wait_until "the live test pressure from the menu" live_value
shot readings-from-menu
keys Escape
wait_no_window "$READINGS"
wait_active "$MAIN_TITLE"
shot main-after-readings

kill "$SIM_PID" 2>/dev/null || true
wait "$SIM_PID" 2>/dev/null || true

# The FlowCom pulled out while the readings screen is open (its terminal goes away, as a USB adapter
# pulled out) and plugged in again 4 s later behind the same name: one search of the ports and its
# box, then the screen stays open and quiet until Esc closes it; the test and its current-work file
# are as they were; once the FlowCom is back F5 reads it again, and the window's close box (Alt+F4
# to the window manager) closes the screen as Close does.
link="$(cd "$WALK_OUT" && pwd)/flowcom-link"  # the program reads it from its own folder
rm -f "$link"
"$sim_exe" --link "$link" "$here/../../tools/benchsim/scenarios/flowcom-vanish-return" \
    >"$WALK_OUT/benchsim-vanish.out" 2>"$WALK_OUT/benchsim-vanish.log" &
SIM_PID=$!
link_up() { [ -e "$link" ]; }
wait_until "the simulator behind $link" link_up
for n in 1 2 3 4 5 6 7 8; do printf '%s %s\r\n' "$n" "$link"; done >"$CORVANTA_HOME/comports.vxq"
work="$CORVANTA_HOME/KZCURDAT.VXQ"
work_before=$(md5sum <"$work" 2>/dev/null || echo none)
main_title=$(window_titles | grep -E "^$MAIN_TITLE\$" | head -n1)

keys F5
wait_window "$READINGS"
answer_box "Corvanta" Return flowcom-gone
quiet() { is_active "$READINGS" && no_window "Corvanta"; }
wait_until "the readings screen after the box" quiet
stays 2500 "the readings screen open, with no box coming back" quiet
note_shown() { widget_text "frmFlowCom/Label4" | grep -q "No electronics found"; }
wait_until "the note on the readings screen" note_shown
shot flowcom-gone-screen-quiet
keys Escape
wait_no_window "$READINGS"
wait_active "$MAIN_TITLE"
stays 1500 "the readings screen closed" no_window "$READINGS"
[ "$(window_titles | grep -E "^$MAIN_TITLE\$" | head -n1)" = "$main_title" ] || fail "the main window's test changed"
[ "$(md5sum <"$work" 2>/dev/null || echo none)" = "$work_before" ] || fail "the current-work file changed"
shot flowcom-gone-closed

# Plugged in again.
WALK_TIMEOUT=30 wait_until "the FlowCom back behind $link" link_up
keys F5
wait_active "$READINGS"
wait_until "live values once the FlowCom is back" live_value
shot flowcom-back
keys alt+F4
wait_no_window "$READINGS"
wait_active "$MAIN_TITLE"
stays 1500 "the readings screen closed by its close box" no_window "$READINGS"

kill "$SIM_PID" 2>/dev/null || true
wait "$SIM_PID" 2>/dev/null || true
rm -f "$CORVANTA_HOME/comports.vxq" "$link"
trap cleanup EXIT
