# The specs screens on a real desktop: each refuses an entry outside its limits with the "Warning"
# box and gives the old text and the focus back, every time; moving on by Tab or by a click shows
# the next field's help; the bench screen stays after its opening message.

# Test Options: test pressure 1 to 100.
bar_command "Test Options"
wait_active "Test Options"
wait_focus "SpecData(0)"
shot test-options
refused_entry frmTestOptions 0 200 test-options
keys Tab
wait_until "the exhaust pressure's help" focus_is "SpecData(1)"
help_line_shown frmTestOptions || fail "the help line went blank on Tab"
keys Escape
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"

# Head: valve diameter 0.5 to 4.
bar_command "Head"
wait_active "Head Specs.*"
shot head
refused_entry frmHead 1 9 head
click_widget "frmHead/SpecData(2)"
wait_focus "SpecData(2)"
stays 500 "the head's help line after a click" help_line_shown frmHead
keys Escape
wait_no_window "Head Specs.*"
wait_active "$MAIN_TITLE"

# The Open dialog of an example head belongs to Head Specs: a click on Head Specs leaves it open,
# and Back on Head Specs takes it away with the screen.
bar_command "Head"
wait_active "Head Specs.*"
menu_click "File  " "Open Example Head"
wait_active "Open Ex Head File"
sleep 1.5   # a click within a second of the dialog opening is taken as the window system's late word
click_widget "frmHead/Label2"
wait_active "Head Specs.*"
stays 500 "the head's Open dialog still up" has_window "Open Ex Head File"
shot head-open-dialog-above
bar_command "Back (ok)  "
wait_no_window "Head Specs.*"
wait_no_window "Open Ex Head File"
wait_active "$MAIN_TITLE"

# Flow Bench: the opening message, then the screen stays.
bar_command "Flow Bench"
answer_box "Corvanta" Return bench-opening-message
wait_active "Flow Bench Specs.*"
stays 1500 "the bench screen after its opening message" has_window "Flow Bench Specs.*"
shot bench
# Ranges 1 to 5000: intake range 1, then exhaust range 1.
refused_entry frmBench 11 6000 bench-intake
refused_entry frmBench 18 9000 bench-exhaust
# Tabbing through fields the user does not change raises no warning.
keys Tab Tab Tab Tab
stays 800 "no warning for untouched fields" no_window Warning
help_line_shown frmBench || fail "the bench's help line went blank on Tab"
keys Escape
# Typing marked the bench changed, though every entry was refused: keep nothing.
answer_box "Keep Changes to Bench Specs \\?" n
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"
