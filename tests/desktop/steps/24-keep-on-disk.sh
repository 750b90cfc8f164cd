# What the program keeps when it does not end through File > Exit: the Test History after a kill -9
# right after two opens; the current work with a typed point after a system shutdown's SIGTERM
# (also while the Quit question is up) and after SIGHUP with a value still being typed. Then the
# print options dialog goes when the main window is minimised; a customer holding pictures is
# deleted (the pictures and their folder stay, and the user is told); and Save to Floppy/CD and Open
# from Floppy/CD work on a removable disk (a folder named by CORVANTA_REMOVABLE). Last, a test opened
# after the user declined to keep a change is the one a kill -9 right after the open brings back.

unset CORVANTA_PRINT_PDF
media=$(mktemp -d /tmp/corvanta-walk-media.XXXXXX)
stick=$media/PORT-DATA
mkdir -p "$stick"
export CORVANTA_REMOVABLE=$stick
kill_program
main_screen_ready

config_holds() { grep -a -q -F "$1" "$CORVANTA_HOME/KZConFig.VXQ" 2>/dev/null; }
marker_there() { [ -f "$CORVANTA_HOME/~~ok~~.vxq" ]; }
program_gone() { ! program_running; }
# ends_on SIGNAL: the signal is sent and the program ends by itself (as at a system shutdown).
ends_on() {
    kill -"$1" "$WALK_PID"
    wait_until "the program to end on SIG$1" program_gone
    wait "$WALK_PID" 2>/dev/null || true
    WALK_PID=""
    rm -f "$WALK_STATE"
}
# restart_reloading: the next start offers the last test back (the end was orderly) and loads it.
restart_reloading() {
    start_program
    answer_box "Load Last Test \\?" y "$1"
    close_notice
}
# The test temperature of point 6 of the grid (once the main window has laid out the test shown).
temperature_cell() {
    wait_placed
    wait_until "the grid" has_widget frmMain/Grid1
    sleep 0.5
    read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
    click_at $((x + 230)) $((y + 31 + 5 * 19 + 9))
}

# ---- the Test History survives a kill -9 -----------------------------------------------------------
open_example SBC-Stock SBC-S
open_example LS3-CNC LS3
# Each open is on the disk at once: the kill comes as soon as the file shows it.
wait_until "the history on the disk" config_holds "LS3-CNC"
config_holds "SBC-Stock" || fail "the first open is not in the history on the disk"
kill_program
start_program
answer_box "Load Available Data for Last Test \\?" n
close_notice
wait_active "$MAIN_TITLE"
menu_click File "Open from History Log"
wait_window "Test History"
wait_active "Test History"
shot history-after-kill
read -r x y w h <<<"$(widget_rect frmHistory/Grid1)"
click_at $((x + 90)) $((y + 50))   # the second row: the first of the two opens
answer_box "Open Test \\?" y
wait_no_window "Test History"
wait_active ".*\[ SBC-Stock \]"

# ---- SIGTERM: a typed point is in the work the next start offers back --------------------------------
temperature_cell
wait_until "the cell's editor" focus_is Text3
type_text 71
keys Return
wait_until "the next cell's editor" eval '! focus_is Text3 71'
ends_on TERM
marker_there || fail "no clean-shutdown marker after SIGTERM"
config_holds "SBC-Stock" || fail "the history is not in the configuration after SIGTERM"
restart_reloading reload-after-sigterm
wait_active ".*\[ SBC-Stock \]"
temperature_cell
wait_focus Text3 71
shot typed-point-after-sigterm
keys Escape
wait_until "the entry given up" eval '! focus_is Text3'

# ---- SIGHUP with a value still being typed -----------------------------------------------------------
temperature_cell
wait_focus Text3 71
type_text 66   # not entered: the terminal closes now
ends_on HUP
marker_there || fail "no clean-shutdown marker after SIGHUP"
restart_reloading reload-after-sighup
wait_active ".*\[ SBC-Stock \]"
temperature_cell
wait_focus Text3 66
shot typed-value-after-sighup
keys Escape
wait_until "the entry given up" eval '! focus_is Text3'

# ---- SIGTERM while the Quit question is up: it ends without waiting for an answer --------------------
menu_click File "Exit Program"
wait_window "Corvanta"
wait_active "Corvanta"
shot quit-question-then-sigterm
rm -f "$CORVANTA_HOME/~~ok~~.vxq"
ends_on TERM
marker_there || fail "no clean-shutdown marker after SIGTERM during the Quit question"
restart_reloading reload-after-sigterm-in-box
wait_active ".*\[ SBC-Stock \]"

# ---- minimising the main window takes the print options dialog away with it --------------------------
bar_command Report
wait_active "Report Options"
click_widget frmCalcData/Command3
wait_no_window "Report Options"
wait_until "the report grid" has_widget frmMain/GrdOut
bar_command Print frmDispGrid
wait_until "Print Results in the Print menu" has_line "item=Print Results|on|"
click_rect "$(state | grep -F "item=Print Results|on|" | head -n1 | cut -d'|' -f3)"
wait_active "Print Reports Options"
click_widget "PrntOptns/Check3D1(4)"
shot print-options-then-minimise
main_window_id=$(xdotool search --name "Corvanta v3[.]0   Vestrel" | head -n1)
[ -n "$main_window_id" ] || fail "the main window is not found by its title"
xdotool windowminimize "$main_window_id"
wait_no_window "Print Reports Options"
xdotool windowactivate "$main_window_id" 2>/dev/null || xdotool windowmap "$main_window_id"
wait_active "$MAIN_TITLE"
shot restored-without-print-options
bar_command Back frmDispGrid
wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
wait_active ".*\[ SBC-Stock \]"

# ---- a customer that also holds pictures: its tests go, the pictures and the folder stay -----------
shop="$CORVANTA_HOME/KZRDAT/Walk Shop"
mkdir -p "$shop/Pictures"
cp "$CORVANTA_HOME/KZRDAT/EXAMPLES/SBC-Stock" "$shop/Shop-1"
printf 'a photo of the port' >"$shop/Pictures/port-1.jpg"
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
click_at $((x + 30)) $((y + 8))
type_text "Walk Shop"
wait_focus List1
sleep 0.5
click_widget "Rtrvfile/Command7(0)"                  # Delete
wait_window "Delete Walk Shop"
wait_active "Delete Walk Shop"
shot delete-shop-question
keys y                                              # Yes, by its letter
wait_no_window "Delete Walk Shop"
wait_window "Corvanta"
wait_active "Corvanta"
shot delete-shop-kept
keys Return
wait_no_window "Corvanta"
wait_active "Open Test File"
[ -f "$shop/Pictures/port-1.jpg" ] || fail "the pictures went with the tests"
[ ! -e "$shop/Shop-1" ] || fail "the customer's test was not deleted"
click_widget Rtrvfile/Command4                      # Cancel
wait_no_window "Open Test File"
wait_active ".*\[ SBC-Stock \]"
rm -rf "$shop"

# ---- Save to Floppy/CD, twice (the second asks before it replaces), then Open from Floppy/CD ---------
stick_name=$(basename "$stick")
wait_until "the menu 'File'" active_bar_has File
click_rect "$(active_bar_rect File)"
save_item="item=Save to Floppy/CD  ($stick_name Drive)|on|"
wait_until "Save to Floppy/CD naming the disk, enabled" has_line "$save_item"
shot file-menu-floppy
click_rect "$(state | grep -F "$save_item" | head -n1 | cut -d'|' -f3)"
wait_until "the copy on the removable disk" test -f "$stick/SBC-Stock"
wait_active ".*\[ SBC-Stock \]"
shot saved-to-floppy
printf 'an older copy' >"$stick/SBC-Stock"
menu_click File "Save to Floppy/CD  ($stick_name Drive)"
answer_box "File Already Exists" y save-to-floppy-replace
wait_until "the copy replaced" eval "! grep -q 'an older copy' '$stick/SBC-Stock'"
cmp -s "$stick/SBC-Stock" "$CORVANTA_HOME/KZRDAT/EXAMPLES/SBC-Stock" && fail "the example itself was written"
mv "$stick/SBC-Stock" "$stick/From-Stick"
menu_click File "Open from Floppy/CD  ($stick_name Drive)"
save_question_or_dialog() { has_window "Update Current File before Opening New " || has_window "Open a File"; }
wait_until "the file dialog (or the question about the test open)" save_question_or_dialog
if has_window "Update Current File before Opening New "; then
    answer_box "Update Current File before Opening New " n
fi
wait_window "Open a File"
wait_active "Open a File"
shot open-from-floppy-dialog
type_text "From-Stick"
keys Return
wait_no_window "Open a File"
wait_active ".*\[ From-Stick \]"
shot opened-from-floppy

unset CORVANTA_REMOVABLE
rm -rf "$media"

# ---- a kill -9 right after an open brings back the opened test, not the one before -------------------
temperature_cell
wait_until "the cell's editor" focus_is Text3
type_text 55
keys Return
wait_until "the next cell's editor" eval '! focus_is Text3 55'
keys Escape
work_file() { find "$CORVANTA_HOME" -maxdepth 1 -iname KZCURDAT.VXQ | head -n1; }
work_holds() { local f; f=$(work_file); [ -n "$f" ] && grep -a -q -F "$1" "$f"; }
work_has_line() { local f; f=$(work_file); [ -n "$f" ] && tr -d '\r' <"$f" | grep -a -q -x -F "$1"; }
wait_until "the typed point in the current work" work_has_line 55
open_example LS3-CNC LS3          # "Update Current File ..." answered No: the change is given up
# The open itself wrote the current work: nothing else happens before the kill.
work_holds "LS3-CNC" || fail "the current work does not hold the test just opened"
work_has_line 55 && fail "the current work still holds the change given up"
kill_program
start_program
answer_box "Load Available Data for Last Test \\?" y reload-after-open-and-kill
close_notice
wait_active ".*\[ LS3-CNC \]"
shot reloaded-the-opened-test
