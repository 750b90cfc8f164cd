# A crash with unsaved edits: the program is killed; the next start offers the last test back,
# and Report works on it at once.
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 230)) $((y + 31 + 5 * 19 + 9))   # test temperature of point 6
wait_focus Text3 72
type_text 71
keys Return
wait_until "the next cell's editor" focus_is Text3 29.92
shot unsaved-edit
kill_program

start_program
answer_box "Load Available Data for Last Test \?" y crash-question
close_notice
wait_active ".*\[ Walk-Keys \]"
shot reloaded
bar_command Report
wait_active "Report Options"
click_widget frmCalcData/Command3
wait_no_window "Report Options"
wait_until "the report of the reloaded test" has_widget frmMain/GrdOut
shot reloaded-report
