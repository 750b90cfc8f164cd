# A first start on an empty program home: no box asks or warns about anything (no configuration
# error, no crash question); the two start-up tips come and are switched off for good, then the
# start-up notice of the run.
only_main_window() { [ -z "$(window_titles | grep -v -E "^($MAIN_TITLE)$")" ]; }

WALK_KEEP_TIPS=1
start_program
wait_window "$MAIN_TITLE"
tip_off "Important Test File Options" first-tip-file-options
tip_off "Note to FlowCom Users" first-tip-flowcom
close_notice first-notice
wait_active "$MAIN_TITLE"
shot first-start

# The grid hint comes with the first redraw of a test after a few redraws of the main screen: an
# example is opened, and the hint is switched off too.
for _ in 1 2 3 4 5 6 7 8; do
    menu_click Help "About Corvanta"
    wait_active "About Corvanta"
    click_widget "frmAbout/cmdOK(0)"
    wait_no_window "About Corvanta"
done
wait_active "$MAIN_TITLE"
menu_click File "Open (from all saved tests)"
tip_off "Corvanta v3[.]0 Tip" open-dialog-tip
wait_active "Open Test File"
read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
click_at $((x + 30)) $((y + 8))
wait_until "a test chosen" has_line "widget=Rtrvfile/Label6|"
click_widget Rtrvfile/Command1
tip_off "Corvanta v3[.]0 Tip" grid-hint-tip
wait_no_window "Open Test File"

# Exit keeps the switched-off tips; the next start shows only the notice (and the offer of the test).
wait_active ".*\[ LS3-CNC \]"
menu_click File "Exit Program"
wait_window "Corvanta"
wait_active "Corvanta"
shot quit-question
# Yes has the focus; the program then ends (its last window state stays in the state file, so
# the end of the process is what is waited for). A key that came too early is pressed again.
keys Return
for _ in 1 2 3 4 5; do
    sleep 1
    program_running || break
    if is_active "Save Changes.*"; then keys n; else keys Return; fi
done
wait_until "the program to end" eval '! program_running'
start_program
# The test was open at the exit: the start offers it back; not wanted here.
answer_box "Load Last Test \\?" n
close_notice second-start-notice
wait_active "$MAIN_TITLE"
stays 2500 "a quiet start (nothing but the main window)" only_main_window
shot second-start
# From here on a tip that comes up while a step waits is switched off (see switch_off_tip).
unset WALK_KEEP_TIPS
