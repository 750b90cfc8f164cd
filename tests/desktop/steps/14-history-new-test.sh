# A new test started from an example through File, New (operator picked, head number assigned, a
# new customer added) and saved; the Test History opened and the example reopened from it; the
# library filter set on the Open dialog, its listing shown, and the filter reopened with its row.

unset CORVANTA_PRINT_PDF
kill_program
# The operator register as a first new test finds it (step 09 added an operator).
rm -f "$CORVANTA_HOME/operator.vxq"
start_program
# The reload question (after a kill) comes before the start-up notice, once each run.
notice_or_question() {
    has_window "$NOTICE_TITLE" || has_window "Load Available Data for Last Test \\?"
}
wait_until "the start-up notice or the reload question" notice_or_question
if has_window "Load Available Data for Last Test \\?"; then
    answer_box "Load Available Data for Last Test \\?" n
fi
close_notice
wait_active "$MAIN_TITLE"

# The shop's master bench specs (as the bench screen saves them on a first new test) and its
# head-number register.
[ -f "$CORVANTA_HOME/stdbench.vxq" ] || cp "$here/../fixtures/stdbench.vxq" "$CORVANTA_HOME/stdbench.vxq"
[ -f "$CORVANTA_HOME/headnum.vxq" ] || cp "$here/../fixtures/headnum.vxq" "$CORVANTA_HOME/headnum.vxq"

# The example SBC-Stock, found by typing in the Open dialog's lists.
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
choose_test EXAMPLES SBC-S "SBC-Stock"
click_widget Rtrvfile/Command1
wait_no_window "Open Test File"
wait_active ".*\[ SBC-Stock \]"

# File, New: the screen proposes the next name and keeps the head, test options and pattern.
menu_click File "New (start new test)"
wait_window "Starting a New Test"
wait_active "Starting a New Test"
stays 1000 "the New Test screen on show" has_window "Starting a New Test"
wait_until "the proposed name" text_is "frmNewTest/SpecData(0)" "SBC-Stoc1"
click_widget "frmNewTest/SpecData(0)"
keys ctrl+a
type_text "Walk-New1"
shot new-test-screen

# Pick: the operator menu writes the typed operator into the screen.
# The New Test screen's one-time tip may come a moment after the screen.
sleep 1
switch_off_tip
wait_active "Starting a New Test"
click_widget "frmNewTest/Command2(2)"
wait_active_screen frmCalcData
sleep 0.5
switch_off_tip
wait_active_screen frmCalcData
click_widget "frmCalcData/CalcData(3)"
wait_focus "CalcData(3)"
type_text "Dale"
keys Tab
shot new-test-operator
click_widget frmCalcData/Command3
wait_until "the operator on the New Test screen" text_is frmNewTest/Label4 "Dale"

# Assign: a head number from the register.
click_widget "frmNewTest/Command2(0)"
wait_active_screen frmCalcData
sleep 0.5
shot new-test-head-number
click_widget frmCalcData/Command3
head_assigned() { [ -n "$(widget_text frmNewTest/Label5)" ]; }
# A number taken as it is from the register is asked about first.
assigned_or_asked() { head_assigned || has_window "Reuse Head #.*"; }
wait_until "the head number or the question about reusing it" assigned_or_asked
if has_window "Reuse Head #.*"; then answer_box "Reuse Head #.*" y head-number-reused; fi
wait_until "the head number on the New Test screen" head_assigned

# Add: a new customer, selected at once (the examples category takes no new test).
click_widget "frmNewTest/Command2(1)"
wait_window "Corvanta"
type_text "Walk New"
keys Return
wait_until "the new customer chosen" text_is "frmNewTest/cmbSpecData(0)" "Walk New"
shot new-test-ready

bar_command "Start New Test    "  # the caption ends in blanks
wait_no_window "Starting a New Test"
wait_active ".*\[ Walk-New1 \]"
[ -f "$CORVANTA_HOME/KZRDAT/Walk New/Walk-New1" ] || fail "the new test was not written"
shot new-test-started

# The Test History: the new test on top, the example below it; a click on its path opens it.
menu_click File "Open from History Log"
wait_window "Test History"
wait_active "Test History"
wait_until "the new test on top of the history" has_line "widget=frmHistory/Label1|"
shot history
read -r x y w h <<<"$(widget_rect frmHistory/Grid1)"
click_at $((x + 90)) $((y + 50))   # the path of the second row
answer_box "Open Test \\?" y history-open-question
wait_no_window "Test History"
wait_active ".*\[ SBC-Stock \]"
shot history-reopened

# The filter of the Open dialog: tests with a head number.
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
click_widget Rtrvfile/Command6
wait_window "Filter Files"
wait_active "Filter Files"
click_widget "frmFilter/cmbSpecData(0)"
sleep 0.5
keys Down Down Return                 # the list opens on its first entry
wait_until "the head number field" text_is "frmFilter/cmbSpecData(0)" "Head Number Text"
click_widget "frmFilter/cmbSpecData(1)"
sleep 0.5
keys Down Down Down Return
wait_until "Is Not Blank chosen" text_is "frmFilter/cmbSpecData(1)" "Is Not Blank"
shot filter
click_widget "frmFilter/Command1(3)"
wait_active_screen AnlsRprt
listed() { widget_text AnlsRprt/Text1 | grep -q "^Test  *Customer  *Head #"; }
wait_until "the filtered list under its heading" listed
shot filter-listing
# The list may be edited before it is printed: a click below its last line and the words typed go
# in at its end.
click_widget "AnlsRprt/Text1"
type_text "Walk note"
noted() { state | grep '^focus=Text1|' | grep -q "Walk note$"; }  # the widget line is cut short
wait_until "the typed note at the end of the list" noted
click_widget "AnlsRprt/Command1(1)"
wait_active "Filter Files"
click_widget "frmFilter/Command1(0)"
wait_no_window "Filter Files"
wait_active "Open Test File"
shot filtered-open-dialog
# Reopened, the filter shows its row as it was left.
click_widget Rtrvfile/Command6
wait_active "Filter Files"
wait_until "the stored field" text_is "frmFilter/cmbSpecData(0)" "Head Number Text"
wait_until "the stored relationship" text_is "frmFilter/cmbSpecData(1)" "Is Not Blank"
click_widget "frmFilter/Command1(1)"
wait_no_window "Filter Files"
wait_active "Open Test File"
click_widget Rtrvfile/Command4
wait_no_window "Open Test File"
wait_active ".*\[ SBC-Stock \]"
