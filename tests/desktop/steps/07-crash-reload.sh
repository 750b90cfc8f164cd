# A crash with unsaved edits: a grid entry is committed, and about five seconds later the program
# is killed; the next start offers the last test back with that entry in it, and Report works on it
# at once.
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 230)) $((y + 31 + 5 * 19 + 9))   # test temperature of point 6
wait_focus Text3 72
type_text 71
keys Return
wait_until "the next cell's editor" focus_is Text3 29.92
shot unsaved-edit
sleep 5   # the user goes on for a few seconds: then the crash
kill_program

start_program
answer_box "Load Available Data for Last Test \?" y crash-question
close_notice
wait_active ".*\[ Walk-Keys \]"
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 230)) $((y + 31 + 5 * 19 + 9))   # the test temperature of point 6 again
wait_focus Text3 71
shot reloaded
keys Escape
wait_until "the entry given up" eval '! focus_is Text3'
bar_command Report
wait_active "Report Options"
click_widget frmCalcData/Command3
wait_no_window "Report Options"
wait_until "the report of the reloaded test" has_widget frmMain/GrdOut
shot reloaded-report
