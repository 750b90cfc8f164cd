# Save As from the File menu, by mouse and by Alt+F then A, into a new customer category; the
# saved test then opens again unchanged.
save_into_new_category() {  # NAME CUSTOMER
    wait_window "Save a Test File"
    wait_active "Save a Test File"
    # The dialog stays: the menu handing the activation back to the main window does not close it.
    stays 1000 "the Save dialog on screen" has_window "Save a Test File"
    click_widget frmSaveFile/Combo1
    keys Home Return                       # "Add New Customer"
    wait_until "Add New Customer chosen" has_line "widget=frmSaveFile/Combo1|"
    click_widget "frmSaveFile/SpecData(1)"
    type_text "$2"
    click_widget "frmSaveFile/SpecData(0)"
    keys ctrl+a
    type_text "$1"
    shot "save-as-$1"
    click_widget frmSaveFile/Command1
    wait_no_window "Save a Test File"
    wait_active ".*\[ $1 \]"
    [ -f "$CORVANTA_HOME/KZRDAT/$2/$1" ] || fail "$CORVANTA_HOME/KZRDAT/$2/$1 was not written"
}

menu_click File "Save As"
save_into_new_category Walk-Mouse "Walk Shop"

keys alt+f
wait_until "the File menu" has_line "menu="
keys a
save_into_new_category Walk-Keys "Walk Keys"

# A test file without the line that records where it was last opened or saved.
test_data() { grep -a -v -F "$CORVANTA_HOME" "$1"; }

mouse_save="$CORVANTA_HOME/KZRDAT/Walk Shop/Walk-Mouse"
keys_save="$CORVANTA_HOME/KZRDAT/Walk Keys/Walk-Keys"
[ "$(test_data "$mouse_save")" = "$(test_data "$keys_save")" ] || fail "the two saves of one test differ"
cp "$keys_save" "$WALK_OUT/saved-test.vxq"

# Reopened through the Open dialog (it offers the current customer and test) and saved again:
# the same test, byte for byte.
menu_click File "Open (from all saved tests)"
wait_window "Open Test File"
wait_active "Open Test File"
wait_until "Walk-Keys chosen" text_is Rtrvfile/Panel3D2 "Chosen File: Walk-Keys"
shot reopen-dialog
click_widget Rtrvfile/Command1
wait_no_window "Open Test File"
wait_active ".*\[ Walk-Keys \]"
menu_click File "Save"
wait_until "the reopened test saved" test "$keys_save" -nt "$WALK_OUT/saved-test.vxq"
[ "$(test_data "$keys_save")" = "$(test_data "$WALK_OUT/saved-test.vxq")" ] ||
    fail "the reopened test does not save as it was saved"
shot reopened

# A customer picked with the mouse in the opened list after the new name was typed: the name stays
# as typed, the test is saved under it and opens again under it. Then Walk-Keys is opened again.
popup_rect() { state | grep -F "popup=$1|" | head -n1 | cut -d'|' -f2; }
popup_has() { [ -n "$(popup_rect "$1")" ]; }
menu_click File "Save As"
wait_active "Save a Test File"
click_widget "frmSaveFile/SpecData(0)"
keys ctrl+a
type_text Walk-Picked
wait_focus "SpecData(0)" Walk-Picked
click_widget frmSaveFile/Combo1
wait_until "the customer list open" popup_has "Walk Shop"
shot save-as-customer-list
click_rect "$(popup_rect "Walk Shop")"
wait_until "Walk Shop chosen" text_is frmSaveFile/Combo1 "Walk Shop"
stays 500 "the typed name" text_is "frmSaveFile/SpecData(0)" Walk-Picked
shot save-as-mouse-pick
click_widget frmSaveFile/Command1
wait_no_window "Save a Test File"
wait_active ".*\[ Walk-Picked \]"
[ -f "$CORVANTA_HOME/KZRDAT/Walk Shop/Walk-Picked" ] || fail "the test was not saved under the typed name"
[ ! -e "$CORVANTA_HOME/KZRDAT/Walk Shop/Walk-Keys" ] || fail "a file was written under the old name"
[ "$(test_data "$CORVANTA_HOME/KZRDAT/Walk Shop/Walk-Picked")" = "$(test_data "$keys_save")" ] ||
    fail "the test saved under the picked customer differs"

# open_saved CUSTOMER NAME: the Open dialog, the customer and the test typed into their lists.
open_saved() {
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    choose_test "$1" "$2" "$2"
    click_widget Rtrvfile/Command1
    wait_no_window "Open Test File"
    wait_active ".*\[ $2 \]"
}
open_saved "Walk K" Walk-Keys
open_saved "Walk S" Walk-Picked
shot save-as-mouse-pick-reopened
open_saved "Walk K" Walk-Keys

# Yes to the Open dialog's question about unsaved changes opens the Save dialog, which stays.
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 230)) $((y + 31 + 4 * 19 + 9))   # test temperature of point 5
wait_focus Text3 72
type_text 73
keys Return
wait_until "the next cell's editor" focus_is Text3 29.92
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
wait_until "Walk-Keys chosen" text_is Rtrvfile/Panel3D2 "Chosen File: Walk-Keys"
click_widget Rtrvfile/Command1
answer_box "Update Current File before Opening New Test" y
wait_active "Save a Test File"
stays 1000 "the Save dialog after the question" has_window "Save a Test File"
shot save-before-open
click_widget frmSaveFile/Command2                 # Cancel: nothing is opened
wait_no_window "Save a Test File"
wait_active "Open Test File"
click_widget Rtrvfile/Command4                    # Cancel
wait_no_window "Open Test File"
wait_active ".*\[ Walk-Keys \]"
