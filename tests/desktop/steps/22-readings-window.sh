# The readings screen's window on a real desktop, on a test with probe readings at its survey lift.
# With the FlowCom on another range than the program's, the range note is read in full; a message
# box over the screen leaves its menu bar (and Close) free; after a port-velocity survey the lift
# entry shows each point's own lift, and closing the screen stores none; the window opens again
# where it was closed. With the second data box (old protocol, ten channels, barometer recorded)
# the values are in the test's units with the barometer shown.

SCENARIOS=$(cd "$here/../../tools/benchsim/scenarios" && pwd)
BENCHSIM=$(dirname "$CORVANTA_EXE")/corvanta_benchsim
SIM_PIDS=""

# readings_sim SCENARIO: a simulator on a terminal that every com port of the program names.
readings_sim() {
    local link="$CORVANTA_HOME/tty-readings"
    rm -f "$link"
    "$BENCHSIM" --link "$link" "$SCENARIOS/$1" >/dev/null 2>>"$WALK_OUT/benchsim.log" &
    SIM_PIDS="$SIM_PIDS $!"
    wait_until "the simulated $1" test -e "$link"
    local n
    for n in 1 2 3 4 5 6 7 8; do printf '%s %s\r\n' "$n" "$link"; done >"$CORVANTA_HOME/comports.vxq"
}
readings_sims_stop() {
    local p
    for p in $SIM_PIDS; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
    SIM_PIDS=""
    rm -f "$CORVANTA_HOME/comports.vxq"
}
trap 'readings_sims_stop; cleanup' EXIT

READINGS_ANY='(FlowCom|Vestrel)( Readings)?: .*'
# "x y w h" of the readings window's client area; "x y" of its place.
readings_rect() { window_rect "$READINGS_ANY"; }
readings_place() { readings_rect | awk '{ print $1, $2 }'; }
live_value() { [ -n "$(widget_text "frmFlowCom/Label1(1)")" ]; }
readings_live() { is_active "$READINGS_ANY" && live_value; }

# wait_until_quiet COMMAND...: as wait_until, but a time-out only answers false.
wait_until_quiet() {
    local end=$((SECONDS + WALK_TIMEOUT))
    while ! "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}

# open_readings SHOT: F5; the set-up messages of the screen are answered; the live values come.
open_readings() {
    keys F5
    up_or_message() { readings_live || is_active_screen MsgBox; }
    local n
    for n in 1 2 3 4 5 6; do
        WALK_TIMEOUT=30 wait_until "the readings screen (or its set-up message)" up_or_message
        readings_live && break
        [ "$n" -gt 1 ] || shot "$1-setup-message"
        keys Return
        sleep 0.5
    done
    WALK_TIMEOUT=30 wait_until "the live values" readings_live
}

# Esc; after recorded points the main window saves the current work ("Saving to Temporary File"),
# which is let end before the next command.
close_readings() {
    keys Escape
    wait_no_window "$READINGS_ANY"
    wait_active "$MAIN_TITLE"
    sleep 1
    wait_until "the main window's save to end" eval '! has_widget frmMain/SavingNotice'
}

main_screen_ready

# The 4-cylinder test with probe readings (an SF600 read by a FlowCom, recording the barometer), in a
# category of its own.
library=$(find "$CORVANTA_HOME" -maxdepth 3 -type d -name KZRDAT | head -n1)
[ -n "$library" ] || fail "no test library in $CORVANTA_HOME"
mkdir -p "$library/READINGS"
cp "$here/../fixtures/test_4cyl_metric.vxq" "$library/READINGS/ProbeBench"
# open_readings_test NAME PREFIX: opens a test of the READINGS category through the Open dialog.
open_readings_test() {
    local name=$1 prefix=$2
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    choose_test READINGS "$prefix" "$name"
    click_widget Rtrvfile/Command1
    opened_or_asked() {
        has_window "Update Current File before Opening New Test" || has_window "Corvanta" ||
            is_active ".*\[ $name \]"
    }
    wait_until "$name opened (or a question first)" opened_or_asked
    if has_window "Update Current File before Opening New Test"; then
        answer_box "Update Current File before Opening New Test" n
    fi
    converted_or_open() { has_window "Corvanta" || is_active ".*\[ $name \]"; }
    wait_until "$name opened (or its conversion notice)" converted_or_open
    if has_window "Corvanta"; then answer_box "Corvanta" Return; fi
    wait_no_window "Open Test File"
    wait_active ".*\[ $name \]"
}
# The same test read by the second data box: the bench's electronics (flow bench spec 6, line 10 of
# the file) is 3, the second box model, and its sensors are calibrated (calibration specs 0 to 20,
# lines 204 to 224): the simulated box's counts read as 70.7 % flow, 25 inches of water test
# pressure, 70 F for both temperatures and a swirl of 256.
calibrated=(204 0 205 .00025 207 0 208 .008333 210 0 211 .01 213 10 214 .1 216 10 217 .1 219 0 220 1)
edits=(-e '10s/.*/ 3\r/')
for ((i = 0; i < ${#calibrated[@]}; i += 2)); do
    edits+=(-e "${calibrated[i]}s/.*/${calibrated[i + 1]}\r/")
done
sed "${edits[@]}" "$here/../fixtures/test_4cyl_metric.vxq" >"$library/READINGS/ProbeBox"
cmp -s "$library/READINGS/ProbeBox" "$library/READINGS/ProbeBench" && fail "the box test is the FlowCom test"
open_readings_test ProbeBench ProbeBe

# ---- the FlowCom: the range note, a box over the screen, a survey, the window's place -------------

readings_sim flowcom
open_readings flowcom
# The shop records on range 1; the FlowCom flows on its range 3.
click_widget "frmFlowCom/Combo1(1)"
sleep 0.4
keys Home Return
# (The window state gives the first 80 characters of a text: the whole note is in the screenshot.)
note_shown() { widget_text "frmFlowCom/Label4" | grep -q -F "Program doesn't match FlowCom for:"; }
WALK_TIMEOUT=20 wait_until "the range note" note_shown
walk_log "note: $(widget_text "frmFlowCom/Label4")"
read -r wx wy ww wh <<<"$(readings_rect)"
read -r lx ly lw lh <<<"$(widget_rect "frmFlowCom/Label4")"
[ $((ly + lh)) -le $((wy + wh)) ] || fail "the range note ends at $((ly + lh)), below the window's bottom $((wy + wh))"
shot range-note-in-full

# A message box from the Options menu stands clear of the menu bar and its Close command.
menu_click Options "Display Inclined Manometer Full Scale"
wait_window "Corvanta"
wait_active "Corvanta"
read -r bx by bw bh <<<"$(window_rect "Corvanta")"
read -r cx cy cw ch <<<"$(bar_rect frmFlowCom Close)"
[ -n "$cy" ] || fail "no Close command in the readings screen's menu bar"
# The box's own title bar stands above its client area: its top too is below the menu bar.
# (Its title bar is as high as the readings window's own: the window manager's frame extents.)
win=$(xdotool search --name "^FlowCom( Readings)?: " | head -n1)
[ -n "$win" ] || fail "no readings window for xdotool"
title_bar=$(xprop -id "$win" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p')
[ -n "$title_bar" ] || fail "no frame extents of the readings window"
walk_log "box at y=$by under a title bar of $title_bar; menu bar ends at $((cy + ch))"
# Below the menu bar, or wholly above the readings window (its frame, title bar included), or beside it.
read -r wx wy ww wh <<<"$(readings_rect)"
[ $((by - title_bar)) -ge $((cy + ch)) ] || [ $((by + bh)) -le $((wy - title_bar)) ] ||
    [ $((bx + bw)) -le "$wx" ] || [ "$bx" -ge $((wx + ww)) ] ||
    fail "the box at $bx,$by ${bw}x$bh (title bar: $title_bar) covers the menu bar ending at $((cy + ch))"
shot box-clear-of-the-menu-bar
keys Return
wait_no_window "Corvanta"
wait_until "the readings screen active again" readings_live

# The user is in the Valve Lift box when the survey starts from the menu.
click_widget "frmFlowCom/Text3"
wait_focus Text3
menu_click "Port Velocity" "Start Recording Port Velocity"
wait_until "the survey's probe list" has_widget "frmFlowCom/Combo1(2)"
survey=$(widget_text "frmFlowCom/Combo1(3)")
survey_row=$(echo "$survey" | awk '{ print $1 }')
walk_log "survey row: $survey"
shot survey
# F1 before the ninth reading of an opening records nothing: the first probe is asked again until
# the survey moves on.
for try in 1 2 3 4 5 6; do
    keys F1
    past_first() { ! text_is "frmFlowCom/Combo1(2)" "# 1"; }
    WALK_TIMEOUT=8 wait_until_quiet past_first && break
done
text_is "frmFlowCom/Combo1(2)" "# 2" || fail "the survey did not record probe 1"
for probe in 2 3 4 5 6 7 8 9; do
    on_probe() { text_is "frmFlowCom/Combo1(2)" "# $probe"; }
    WALK_TIMEOUT=30 wait_until "probe $probe" on_probe
    keys F1
    if [ "$probe" -lt 9 ]; then
        next() { ! text_is "frmFlowCom/Combo1(2)" "# $probe"; }
        WALK_TIMEOUT=30 wait_until "the survey past probe $probe" next
    fi
done
point_list_back() { has_widget "frmFlowCom/Combo1(0)" && ! has_widget "frmFlowCom/Combo1(2)"; }
WALK_TIMEOUT=30 wait_until "the survey over" point_list_back
next_point=$(widget_text "frmFlowCom/Combo1(0)")
[ "$next_point" = "$((survey_row + 1))" ] || fail "after the survey of row $survey_row the screen is on point $next_point"
shown_lift=$(widget_text "frmFlowCom/Text3")
survey_lift=$(echo "$survey" | awk '{ print $2 }')
walk_log "point $next_point shows the lift '$shown_lift' (the survey's: '$survey_lift')"
case "$survey_lift" in "$shown_lift"*) fail "point $next_point shows the survey's lift $shown_lift" ;; esac
focus_is Text3 || fail "the Valve Lift box lost the focus during the survey"
shot after-survey-own-lift

# Closed from the lift entry: nothing typed, nothing stored; the point keeps its lift.
close_readings
open_readings survey-again
click_widget "frmFlowCom/Combo1(0)"
sleep 0.4
type_text "$next_point"
keys Return
wait_until "point $next_point chosen" text_is "frmFlowCom/Combo1(0)" "$next_point"
text_is "frmFlowCom/Text3" "$shown_lift" ||
    fail "point $next_point's lift is now '$(widget_text "frmFlowCom/Text3")', was '$shown_lift'"
shot survey-lift-kept

# Moved by the user, closed, opened again: where it was.
win=$(xdotool search --name "^FlowCom( Readings)?: " | head -n1)
[ -n "$win" ] || fail "no readings window for xdotool"
# (Away from where it opened, at the lower right.)
xdotool windowmove "$win" 420 330
moved() { read -r mx my _ _ <<<"$(readings_rect)"; [ "$mx" -ge 400 ] && [ "$mx" -le 480 ] && [ "$my" -ge 320 ] && [ "$my" -le 400 ]; }
wait_until "the readings window moved" moved
moved_place=$(readings_place)
close_readings
open_readings flowcom-again
again() { [ "$(readings_place)" = "$moved_place" ]; }
wait_until "the readings screen at its place ($moved_place)" again
shot readings-place-kept
close_readings
readings_sims_stop

# ---- the second data box: values in the test's units, the barometer shown -------------------------

# The test records its barometer and has probe readings at its survey lift.
open_readings_test ProbeBox ProbeBo
bar_has frmMain "Elctrncs(F5)" || fail "the box test's main window offers no electronics command"

readings_sim omii-old-10
open_readings box
barometer=$(widget_text "frmFlowCom/Label1(8)")
[ -n "$barometer" ] || fail "no barometer on the readings screen of a box recording it"
walk_log "box: T1 $(widget_text "frmFlowCom/Label1(5)"), T2 $(widget_text "frmFlowCom/Label1(4)"), barometer $barometer"
if [ "${WALK_METRIC:-0}" = 1 ]; then
    # Millimetres of mercury, not the box's 29.92 inches.
    awk -v b="$barometer" 'BEGIN { exit !(b + 0 > 700) }' || fail "the barometer shows $barometer under metric units"
else
    awk -v b="$barometer" 'BEGIN { exit !(b + 0 > 25 && b + 0 < 35) }' || fail "the barometer shows $barometer"
fi
shot box-readings

close_readings
readings_sims_stop
trap cleanup EXIT
