# The bench tools on a real desktop, against the bench simulator on pseudo-terminals: the com-port
# tester with a loop-back plug on port 1; on the bench screen, Load In of a FlowCom's ranges; on
# the calibration screen, a two-point calibration of the second data box's swirl sensor.

SCENARIOS=$(cd "$here/../../tools/benchsim/scenarios" && pwd)
BENCHSIM=$(dirname "$CORVANTA_EXE")/corvanta_benchsim
SIM_PIDS=""

# start_sim SCENARIO PORT [CONTROL]: a simulator on a terminal that the program knows as that port
# number (CONTROL: the file a data box takes new raw counts from).
start_sim() {
    local link="$CORVANTA_HOME/tty-$2"
    "$BENCHSIM" --link "$link" ${3:+--control "$3"} "$SCENARIOS/$1" >/dev/null 2>>"$WALK_OUT/benchsim.log" &
    SIM_PIDS="$SIM_PIDS $!"
    wait_until "the simulated port $2" test -e "$link"
    echo "$2 $link" >>"$CORVANTA_HOME/comports.vxq"
}
stop_sims() {
    local p
    for p in $SIM_PIDS; do kill "$p" 2>/dev/null; wait "$p" 2>/dev/null; done
    SIM_PIDS=""
    rm -f "$CORVANTA_HOME/comports.vxq"
}

rm -f "$CORVANTA_HOME/comports.vxq"
start_sim loopback 1

# The tester: the connector drawing, then port 1 talks correctly through the plug.
menu_click Help "Test Com Ports"
wait_active "Checking Com Port"
shot com-tester
click_widget "frmCkCom/Command1(0)"
wait_window "Corvanta"
answer_box "Corvanta" Return com-tester-report
click_widget "frmCkCom/Command1(8)"
wait_no_window "Checking Com Port"
wait_active "$MAIN_TITLE"
stop_sims


# choose SCREEN SPEC TEXT: picks the entry that starts with TEXT from a list of a spec screen, by
# typing its start into the opened list.
choose() {
    click_widget "$1/cmbSpecData($2)"
    sleep 0.4
    type_text "$3"
    keys Return
    wait_until "'$3' in list $2" list_shows "$1" "$2" "$3"
}
list_shows() { widget_text "$1/cmbSpecData($2)" | grep -q -F "$3"; }

# Load In: an SF600 bench read by a FlowCom on port 1; the FlowCom's ranges come into the boxes.
start_sim flowcom-ranges 1
bar_command "Flow Bench"
answer_box "Corvanta" Return
wait_active "Flow Bench Specs.*"
choose frmBench 0 "SuperFlow SF 6"
choose frmBench 6 "SuperFlow F"
shot bench-flowcom
click_widget "frmBench/Command1"
wait_window "FlowCom.*"
# Both directions, six ranges each: about a minute.
WALK_TIMEOUT=120 wait_window "Use FlowCom Ranges \\?"
shot load-in-panel
answer_box "Use FlowCom Ranges \\?" y load-in-question
wait_no_window "FlowCom.*"
# The SF600's own ranges lie inside the bench screen's limits: no question about them.
wait_active "Flow Bench Specs.*"
# 35.8 CFM in the test's flow format.
range_loaded() { widget_text "frmBench/SpecData(11)" | grep -q -E '^3[56]'; }
wait_until "the loaded intake range 1" range_loaded
stays 1000 "the bench screen with no box about the ranges" no_window "Corvanta"
shot bench-ranges-loaded

# Calibration from the calibration screen: the bench's electronics become the second data box on
# COM1; its flow pressure sensor is read at zero and at an upscale setting (the simulated box's
# count goes from 2000 to 3000), and the kept offset and factor come into the sensor's boxes.
stop_sims
control="$CORVANTA_HOME/bench-control"
echo "box_counts 2000 3000 0 600 600 256 3346" >"$control"
start_sim omii-new-6 1 "$control"
choose frmBench 6 "Ombrel OMII"
click_widget "frmBench/cmbSpecData(7)"
sleep 0.4
keys Home Return
wait_until "COM1 chosen" text_is "frmBench/cmbSpecData(7)" "COM1"
click_widget "frmBench/Command3"
wait_active "Bench Electronics Calibrations.*"
shot calibration-screen
click_widget "frmCalib/ClcBttn(1)"
WALK_TIMEOUT=60 wait_window "Set Zero"
answer_box "Set Zero" Return calibration-zero
WALK_TIMEOUT=60 wait_window "Set an Upscale Reading"
echo "box_counts 3000 3000 0 600 600 256 3346" >"$control"
sleep 1
answer_box "Set an Upscale Reading" Return calibration-upscale
WALK_TIMEOUT=60 wait_active "Enter Upscale Reading"
type_text 70
shot calibration-entry
keys Return
wait_no_window "Enter Upscale Reading"
answer_box "Use this Calibration Data\\?" y calibration-result
wait_no_window "Vestrel Readings.*"
wait_active "Bench Electronics Calibrations.*"
wait_until "the flow pressure offset" text_is "frmCalib/SpecData(0)" "-.980"
text_is "frmCalib/SpecData(1)" ".00049" || fail "the flow pressure factor is $(widget_text "frmCalib/SpecData(1)")"
shot calibration-kept
keys Escape
wait_no_window "Bench Electronics Calibrations.*"
wait_active "Flow Bench Specs.*"
keys Escape
# The loaded ranges are kept and saved with the test's bench specs (not as the master specs).
answer_box "Keep Changes to Bench Specs \\?" y keep-loaded-ranges
answer_box "Save Changes as the Master Bench Specs \\?" n
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"
# Opened again, the bench screen shows the ranges the FlowCom gave.
bar_command "Flow Bench"
answer_box "Corvanta" Return
wait_active "Flow Bench Specs.*"
wait_until "the kept intake range 1" range_loaded
text_is "frmBench/SpecData(23)" "624.7" || fail "exhaust range 6 is $(widget_text "frmBench/SpecData(23)")"
shot bench-ranges-kept
keys Escape
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"

# A change not kept goes, also after a visit to the calibration screen (which makes the bench screen
# store itself): the data box becomes a FlowCom reading a swirl meter, See Details, Back; Esc on "Keep
# Changes to Bench Specs ?" goes back to the screen with the change, No then throws it away.
wait_until "the data box's command in the main window's menu bar" bar_has frmMain "Elctrncs(F5)"
bar_command "Flow Bench"
answer_box "Corvanta" Return
wait_active "Flow Bench Specs.*"
choose frmBench 6 "SuperFlow F"
choose frmBench 9 "SWIRL"
click_widget "frmBench/Command3"
wait_active "Bench Electronics Calibrations.*"
keys Escape
wait_no_window "Bench Electronics Calibrations.*"
wait_active "Flow Bench Specs.*"
keys Escape
answer_box "Keep Changes to Bench Specs \\?" Escape keep-question-esc
wait_active "Flow Bench Specs.*"
list_shows frmBench 6 "SuperFlow F" || fail "the electronics are $(widget_text "frmBench/cmbSpecData(6)") after Esc"
shot bench-back-after-esc
keys Escape
answer_box "Keep Changes to Bench Specs \\?" n keep-question-no
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"
stays 1000 "the data box's command in the menu bar" bar_has frmMain "Elctrncs(F5)"
bar_has frmMain "FlowCom(F5)" && fail "the FlowCom refused on the bench screen is the test's"
stop_sims

