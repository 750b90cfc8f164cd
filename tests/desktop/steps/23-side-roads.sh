# The side roads of the main grid, by mouse as a new user goes them:
# - Insert Blank Row on a test whose last row is full, the question answered Yes with the mouse: it
#   is asked once, and the row goes in;
# - a click on the grey area below the last row, then typing: no entry opens, no cell changes;
# - a value typed into a cell, then the grid scrolled by the wheel and by its scroll bar: the value
#   is stored when the entry box goes;
# - a value typed, then another window of the program (the About box) clicked and the main window
#   clicked again: the value is kept;
# - a value typed, then the program closed by the title-bar X, Quit Yes and Save Changes No (by
#   mouse): the value is in the current work. The program ends here: this file is its group's last.

main_screen_ready
open_example Moto4V-Metric Moto

# The grid's cells: a header of 31 pixels, rows of 19; the point numbers in the first 40 pixels.
grid_cell() {  # grid_cell ROW X_OFFSET: the middle of the row at that distance from the grid's left
    local x y w h
    read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
    echo $((x + $2)) $((y + 31 + ($1 - 1) * 19 + 9))
}
LIFT_X=70          # grid column 1, the lift
PRESSURE_X=157     # grid column 4, the test pressure
# cell_text ROW X_OFFSET: clicks the cell and prints what its entry box shows, then gives the
# entry up (Esc).
cell_text() {
    local cx cy
    read -r cx cy <<<"$(grid_cell "$1" "$2")"
    click_at "$cx" "$cy"
    wait_until "the entry box" focus_is Text3
    sleep 0.3
    local line
    line=$(state | grep '^focus=' | head -n1)
    keys Escape
    wait_until "the entry given up" eval '! focus_is Text3'
    echo "${line#focus=Text3|}"
}
# type_in_cell ROW X_OFFSET TEXT: the cell's entry box opens and the text is typed over its own.
type_in_cell() {
    local cx cy
    read -r cx cy <<<"$(grid_cell "$1" "$2")"
    click_at "$cx" "$cy"
    wait_until "the entry box" focus_is Text3
    keys ctrl+a
    type_text "$3"
    wait_focus Text3 "$3"
}

# ---- Insert Blank Row on a full test, Yes by the mouse ------------------------------------------
lift5=$(cell_text 5 $LIFT_X)
lift10=$(cell_text 10 $LIFT_X)
walk_log "lift of point 5: '$lift5', of point 10: '$lift10'"
[ -n "$lift10" ] || fail "the example's last row should hold data"
read -r cx cy <<<"$(grid_cell 5 20)"
click_at "$cx" "$cy"
wait_window "Edit Test Data"
wait_active "Edit Test Data"
shot insert-row-popup
click_widget "frmEdit/Command1(0)"
wait_window "Delete Data in Row *10"
wait_active "Delete Data in Row *10"
shot insert-row-question
click_widget "MsgBox/Yes"
wait_no_window "Delete Data in Row *10"
# Asked once: no box comes back after the answer.
stays 1500 "no second question" no_window "Delete Data in Row *10"
wait_active "$MAIN_TITLE"
shot insert-row-done
[ -z "$(cell_text 5 $LIFT_X)" ] || fail "point 5 should be the blank row"
[ "$(cell_text 6 $LIFT_X)" = "$lift5" ] || fail "point 5's lift should have moved to point 6"

# ---- a click on the grey area below the last row opens no entry ----------------------------------
p3=$(cell_text 3 $PRESSURE_X)     # row 3 is the current cell (its entry given up by Esc)
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
below=$((y + 31 + 10 * 19 + 30))
[ "$below" -lt $((y + h - 20)) ] || fail "the grid shows no grey area below its last row"
click_at $((x + PRESSURE_X)) "$below"
stays 1000 "no entry box where there is no cell" eval '! focus_is Text3'
shot click-below-last-row
type_text 11
stays 500 "still no entry box" eval '! focus_is Text3'
[ "$(cell_text 3 $PRESSURE_X)" = "$p3" ] || fail "typing after a click below the last row changed row 3"

# ---- a value out of range typed, then the main window clicked ----------------------------------
# The warning, then Test Options comes back to the front with the focus in the field and its old
# value (not left open out of sight behind the main window).
bar_command "Test Options"
wait_active "Test Options"
click_widget "frmTestOptions/SpecData(2)"
wait_focus "SpecData(2)"
rows_before=$(widget_text "frmTestOptions/SpecData(2)")
keys ctrl+a
type_text 9999
sleep 1.5   # a click within a second of the screen opening is taken as the window system's late word
read -r lx ly lw lh <<<"$(widget_rect frmMain/Label3)"
click_at $((lx + lw - 20)) $((ly + lh / 2))   # the main window's help area, beside Test Options
answer_box Warning Return rows-warning-main-clicked
wait_active "Test Options"
wait_focus "SpecData(2)" "$rows_before"
shot rows-refused-in-front
keys Escape
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"

# ---- thirty rows, so that the grid scrolls -----------------------------------------------------
bar_command "Test Options"
wait_active "Test Options"
click_widget "frmTestOptions/SpecData(2)"
wait_focus "SpecData(2)"
keys ctrl+a
type_text 30
keys Tab
wait_until "thirty rows of data" text_is "frmTestOptions/SpecData(2)" 30
bar_command "Back (ok)  "
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"

# A smaller main window (its title bar double-clicked, then sized), so that the thirty rows scroll.
main_frame() { state | grep -E '^window=frmMain\|' | head -n1 | cut -d'|' -f4; }
read -r fx fy fw fh <<<"$(main_frame)"
xdotool mousemove --sync $((fx + fw / 2)) $((fy + 8)) click --repeat 2 --delay 80 1
sleep 0.7
xdotool windowsize "$(xdotool getactivewindow)" 1100 620
smaller() { read -r _ _ _ fh <<<"$(main_frame)"; [ -n "$fh" ] && [ "$fh" -lt 700 ]; }
wait_until "a smaller main window" smaller
wait_active "$MAIN_TITLE"
sleep 0.5
shot smaller-main-window

# ---- typed, then the grid scrolled: by the wheel, by the scroll bar ---------------------------------
scroll_back_up() {
    local x y w h
    read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
    xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click --repeat 15 4
    sleep 0.5
}
type_in_cell 2 $PRESSURE_X 27.37
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click --repeat 5 5
wait_until "the entry box to go with the scrolled grid" eval '! focus_is Text3'
shot typed-then-wheel
scroll_back_up
[ "$(cell_text 2 $PRESSURE_X)" = "27.37" ] || fail "the value typed before the wheel was lost"

type_in_cell 3 $PRESSURE_X 26.63
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + w - 9)) $((y + h - 40))    # the scroll bar, below its handle: a page down
wait_until "the entry box to go with the scrolled grid" eval '! focus_is Text3'
shot typed-then-scroll-bar
scroll_back_up
[ "$(cell_text 3 $PRESSURE_X)" = "26.63" ] || fail "the value typed before the scroll bar was lost"

# ---- typed, then another window of the program and back --------------------------------------------
menu_click Help "About Corvanta"
wait_window "About.*"
sleep 1.5                              # a screen just opened keeps the activation a moment
read -r cx cy <<<"$(grid_cell 4 $PRESSURE_X)"
click_at "$cx" "$cy"                   # back to the main window, straight into a cell
wait_active "$MAIN_TITLE"
wait_until "the entry box" focus_is Text3
keys ctrl+a
type_text 25.91
wait_focus Text3 25.91
read -r fx fy fw fh <<<"$(window_rect "About.*")"
click_at $((fx + fw / 2)) $((fy - 10))  # the About box's title bar
wait_active "About.*"
shot typed-then-other-window
read -r fx fy fw fh <<<"$(window_rect "$MAIN_TITLE")"
click_at $((fx + fw / 2)) $((fy - 10))  # the main window's title bar
wait_active "$MAIN_TITLE"
shot back-to-main
[ "$(cell_text 4 $PRESSURE_X)" = "25.91" ] || fail "the value typed before another window was lost"

# ---- typed, then the title-bar X: Quit Yes, Save Changes No --------------------------------------
type_in_cell 5 $PRESSURE_X 24.79
read -r fx fy fw fh <<<"$(main_frame)"
click_at $((fx + fw - 12)) $((fy + 10))  # the close box of the frame
wait_window "Corvanta"
wait_active "Corvanta"
shot quit-question
click_widget "MsgBox/Yes"
wait_window "Save Changes \\?"
wait_active "Save Changes \\?"
shot save-question
click_widget "MsgBox/No"
ended() { ! program_running; }
wait_until "the program to end" ended
WALK_PID=""
work=$(find "$CORVANTA_HOME" -maxdepth 1 -iname KZCURDAT.VXQ | head -n1)
[ -n "$work" ] || fail "no current-work file"
tr -d '\r' <"$work" | grep -q -x -F "24.79" || fail "the value typed before the close box is not in the current work"
tr -d '\r' <"$work" | grep -q -x -F "25.91" || fail "the value typed before another window is not in the current work"
walk_log "the typed values are in the current work"
