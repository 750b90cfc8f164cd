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
# The bench screen checks the loaded ranges against its limits for the bench type.
answer_box "Corvanta" Return range-limits
wait_active "Flow Bench Specs.*"
wait_until "the loaded intake range 1" text_is "frmBench/SpecData(11)" "62.5"
shot bench-ranges-loaded
stop_sims

# Calibration: the bench's electronics become the second data box on port 1, kept; its swirl sensor
# is calibrated at zero and at an upscale setting from the calibration screen.
choose frmBench 6 "Ombrel OMII"
keys Escape
answer_box "Keep Changes to Bench Specs \\?" y
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"
control="$CORVANTA_HOME/bench-control"
echo "box_counts 2000 3000 0 600 600 256 3346" >"$control"
start_sim omii-new-6 1 "$control"
bar_command "Flow Bench"
answer_box "Corvanta" Return
wait_active "Flow Bench Specs.*"
shot bench-box
click_widget "frmBench/Command3"
wait_active "Bench Electronics Calibrations.*"
shot calibration-screen
click_widget "frmCalib/ClcBttn(16)"
answer_box "Set Zero" Return calibration-zero
wait_window "Set an Upscale Reading"
echo "box_counts 2000 3000 0 600 600 1256 3346" >"$control"
sleep 1
answer_box "Set an Upscale Reading" Return calibration-upscale
wait_active "Enter Upscale Reading"
type_text 1000
shot calibration-entry
keys Return
wait_no_window "Enter Upscale Reading"
answer_box "Use this Calibration Data\\?" y calibration-result
wait_active "Bench Electronics Calibrations.*"
wait_until "the swirl offset" text_is "frmCalib/SpecData(15)" "-256.000"
text_is "frmCalib/SpecData(16)" "1.00000" || fail "the swirl factor is $(widget_text "frmCalib/SpecData(16)")"
shot calibration-kept
stop_sims
