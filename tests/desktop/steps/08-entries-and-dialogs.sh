# Entries and dialogs a user must be able to trust: a value being typed in the grid is kept when the
# head screen is opened from the menu bar; minimising the main window closes the specs screens; the
# Open dialog opens the test named on the picked row even when the name holds " (".

main_screen_ready
open_example SBC-Ported SBC-P

# ---- a typed entry kept: 27 typed as point 1's test pressure, then Head (no Enter) -----------------
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 150)) $((y + 31 + 9))
wait_focus Text3 28.0
type_text 27
shot entry-typed
bar_command Head
wait_active "Head Specs.*"
keys Escape
wait_no_window "Head Specs.*"
wait_active "$MAIN_TITLE"
shot entry-after-head
# The cell holds the typed value: its editor opens on 27.
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 150)) $((y + 31 + 9))
wait_focus Text3 27
keys Escape

# ---- minimising the main window closes the specs screen open over it --------------------------------
bar_command "Test Options"
wait_active "Test Options"
shot before-minimise
main_id=$(xdotool search --name "Corvanta v[0-9.]+ .*\[ SBC-Ported \]" | head -n1)
[ -n "$main_id" ] || fail "the main window's X window was not found"
xdotool windowminimize "$main_id"
wait_no_window "Test Options"
stays 800 "Test Options closed while minimised" no_window "Test Options"
xdotool windowactivate "$main_id"
wait_active ".*\[ SBC-Ported \]"
no_window "Test Options" || fail "Test Options came back with the main window"
shot after-restore

# ---- the Open dialog and names with " (": "Walk" and "Walk (old)" in one customer -------------------
# A name as a literal part of a title pattern.
literal() { printf '%s' "$1" | sed 's/[][().*+?^$|\\{}]/\\&/g'; }
save_as() {  # NAME CUSTOMER NEW_CUSTOMER(1/0)
    menu_click File "Save As"
    wait_active "Save a Test File"
    if [ "$3" = 1 ]; then
        click_widget frmSaveFile/Combo1
        keys Home Return                       # "Add New Customer"
        click_widget "frmSaveFile/SpecData(1)"
        type_text "$2"
    fi
    click_widget "frmSaveFile/SpecData(0)"
    keys ctrl+a
    type_text "$1"
    click_widget frmSaveFile/Command1
    wait_no_window "Save a Test File"
    wait_active ".*\[ $(literal "$1") \]"
    [ -f "$CORVANTA_HOME/KZRDAT/$2/$1" ] || fail "$CORVANTA_HOME/KZRDAT/$2/$1 was not written"
}
save_as Walk "Walk Names" 1
save_as "Walk (old)" "Walk Names" 0
# Walk (old) is told apart from Walk by its point 1 test pressure: 26 in Walk.
open_walk_test() {  # PREFIX NAME (no PREFIX: the first row, by a click alone)
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
    click_at $((x + 30)) $((y + 8))
    type_text "Walk Names"
    wait_focus List1
    sleep 0.5
    read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
    click_at $((x + 30)) $((y + 8))
    [ -z "$1" ] || type_text "$1"
    wait_until "$2 chosen" text_is Rtrvfile/Panel3D2 "Chosen File: $2"
    shot "open-row-$(echo "$2" | tr -c 'A-Za-z0-9\n' '-')"
    click_widget Rtrvfile/Command1
    wait_no_window "Open Test File"
    wait_active ".*\[ $(literal "$2") \]"
}
open_walk_test "" "Walk"
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 150)) $((y + 31 + 9))
wait_focus Text3 27
type_text 26
keys Return
wait_until "the next cell's editor" focus_is Text3
keys Escape
menu_click File "Save"
open_walk_test "Walk (" "Walk (old)"
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 150)) $((y + 31 + 9))
wait_focus Text3 27
keys Escape
shot opened-row-with-bracket
