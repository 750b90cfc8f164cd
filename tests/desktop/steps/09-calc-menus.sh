# The calculation menus opened from their screens by mouse, a value used, and the screen showing
# it: the test time and the operator from the main screen's summary labels, the head number from
# the head screen (typed, then the last one increased by 1), the weather station calibration from
# the bench's calibration screen, and a copy of one cylinder's ports into another by Edit.

main_screen_ready
open_example SBC-Ported SBC-P

# pick_choice ROW TEXT: a list of the menu, opened by a click, its entry chosen by typing.
pick_choice() {
    click_widget "frmCalcData/Combo1($1)"
    sleep 0.3
    type_text "$2"
    keys Return
    wait_until "'$2' in list $1" eval "widget_text 'frmCalcData/Combo1($1)' | grep -q -F -- '$2'"
}

# ---- the test time: 3:30 pm, in 2025 --------------------------------------------------------------
click_widget "frmMain/Label2(1)"
wait_active "Test Time and Date"
pick_choice 1 3
pick_choice 2 30
pick_choice 3 p
pick_choice 6 2025
new_time_shown() { widget_text "frmCalcData/CalcOutData(0)" | grep -q '^3:30 pm  [0-9/]*/2025$'; }
wait_until "the new time in the menu" new_time_shown
new_time=$(widget_text "frmCalcData/CalcOutData(0)")
shot test-time-menu
click_widget frmCalcData/Command3
wait_no_window "Test Time and Date"
wait_active "$MAIN_TITLE"
wait_until "the main screen showing the test time $new_time" text_is "frmMain/Label2(1)" "$new_time"
shot test-time-used

# ---- the operator: a new name typed -------------------------------------------------------------
click_widget "frmMain/Label2(5)"
wait_active "Test Operator"
click_widget "frmCalcData/CalcData(3)"
type_text "Walt Walker"
keys Tab
wait_until "the new operator in the menu" text_is "frmCalcData/CalcOutData(0)" "Walt Walker"
shot operator-menu
click_widget frmCalcData/Command3
wait_no_window "Test Operator"
wait_active "$MAIN_TITLE"
wait_until "the main screen showing the operator" text_is "frmMain/Label2(5)" "Walt Walker"
grep -q -x -F $'Walt Walker\r' "$CORVANTA_HOME/operator.vxq" || fail "operator.vxq does not list the new operator"
shot operator-used

# ---- the head number: a new one typed, then the last one increased by 1 ---------------------------
bar_command Head
wait_active "Head Specs.*"
change_head_number() {
    click_widget frmHead/Label4
    answer_box "Change Head Number \\?" y
    wait_active "Head Number"
}
change_head_number
click_widget "frmCalcData/CalcData(4)"
type_text WALK-0041
keys Tab
wait_until "the typed head number in the menu" text_is "frmCalcData/CalcOutData(0)" WALK-0041
shot head-number-menu
click_widget frmCalcData/Command3
wait_no_window "Head Number"
wait_active "Head Specs.*"
wait_until "the head screen showing WALK-0041" text_is frmHead/Label4 WALK-0041
change_head_number
wait_until "the last number offered" text_is "frmCalcData/Combo1(1)" WALK-0041
click_widget "frmCalcData/Combo1(2)"
sleep 0.3
keys Down Return
wait_until "the old number increased by 1" text_is "frmCalcData/CalcOutData(0)" WALK-0042
shot head-number-increased
click_widget frmCalcData/Command3
wait_no_window "Head Number"
wait_active "Head Specs.*"
wait_until "the head screen showing WALK-0042" text_is frmHead/Label4 WALK-0042
[ "$(head -n1 "$CORVANTA_HOME/headnum.vxq")" = $'WALK-0042\r' ] || fail "headnum.vxq does not start with WALK-0042"
shot head-number-used

# Two cylinders to test, for the copy below.
click_widget "frmHead/cmbSpecData(20)"
sleep 0.3
keys Down Return
wait_until "two cylinders to test" text_is "frmHead/cmbSpecData(20)" 2
bar_command "Back (ok)  "
wait_no_window "Head Specs.*"
wait_active "$MAIN_TITLE"
wait_until "the tabs of cylinder 2" text_is "frmMain/Label1(2)" "Int #2"

# ---- the weather station calibration, from the bench's calibration screen ------------------------
bar_command "Flow Bench"
answer_box "Corvanta" Return
wait_active "Flow Bench Specs.*"
# The calibration screen is there for a bench with a sensor of its own (Other Data).
click_widget "frmBench/cmbSpecData(9)"
sleep 0.3
keys Down Return
wait_until "a swirl meter as other data" text_is "frmBench/cmbSpecData(9)" "SWIRL Meter"
click_widget frmBench/Command3
wait_active "Bench Electronics Calibrations"
bar_command "Weather Station Calibrations   " frmCalib
wait_active "Weather Station Calibrations"
wait_focus "CalcData(1)"
keys ctrl+a
type_text .12
keys Tab
wait_focus "CalcData(2)"
shot weather-menu
click_widget frmCalcData/Command3
answer_box Corvanta Return weather-saved
wait_no_window "Weather Station Calibrations"
[ "$(sed -n 2p "$CORVANTA_HOME/WethrCal.VXQ")" = $'.12\r' ] || fail "WethrCal.VXQ does not hold the barometer correction .12"
wait_active "Bench Electronics Calibrations"
bar_command "Back (ok)  " frmCalib
wait_no_window "Bench Electronics Calibrations"
wait_active "Flow Bench Specs.*"
bar_command "Back (ok)  "
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"

# ---- Edit: the intake of cylinder 1 copied into cylinder 2 -----------------------------------------
menu_click File "Edit (copy/swap/erase ports)"
wait_active "Edit Cylinder Data"
click_widget "frmCalcData/Combo1(1)"
sleep 0.3
type_text C
keys Return
wait_until "Copy chosen" text_is "frmCalcData/Combo1(1)" Copy
pick_choice 2 "# 1"
pick_choice 3 "# 2"
pick_choice 4 "Intake O"
shot edit-menu
click_widget frmCalcData/Command3
answer_box "Copy Data in Cyl # 2 \\?" y copy-question
wait_no_window "Edit Cylinder Data"
wait_active "$MAIN_TITLE"
# Cylinder 2's intake shows the first lift of cylinder 1 in its first cell.
click_widget "frmMain/Label1(2)"
sleep 0.5
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 70)) $((y + 31 + 9))
wait_focus Text3 .050
shot cylinder-copied
keys Escape
