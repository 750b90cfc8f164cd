# An example test opened through the Open dialog, by mouse.
menu_click File "Open (from all saved tests)"
wait_window "Open Test File"
wait_active "Open Test File"
read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
click_at $((x + 30)) $((y + 8))   # the first test of the list
wait_until "the preview of LS3-CNC" has_line "widget=Rtrvfile/Label6|"
shot open-dialog
click_widget Rtrvfile/Command1
wait_no_window "Open Test File"
wait_active ".*\[ LS3-CNC \]"
shot example-opened
