# The keyboard in the dialogs, as a user who prefers keys works: Enter in the Open dialog's list
# opens the test chosen there (and the dialog opens on the test open now); Enter on a calculation
# dialog's focused "Use Calc Value" uses the value; Esc cancels the graph colours, which open with the
# focus on OK, so Enter at once presses it; Head Details
# chosen from the Head Specs menu bar by the keys and closed with Esc gives the field its focus
# back; a dialog's title shows whole; the grid hint that follows the unit switch's notice leaves
# the next key (Ctrl+S) to the main window.

main_screen_ready
open_example SBC-Ported SBC-P

# menu_key CAPTION_REGEX: the active window's menu-bar entry chosen by the keys: Alt, Right until it
# is highlighted, Enter.
menu_key() {
    local owner before
    owner=$(active_name)
    highlighted() { state | grep "^baractive=$owner/" | head -n1; }
    keys alt
    wait_until "the menu bar of $owner highlighted" has_line "baractive=$owner/"
    for _ in $(seq 15); do
        state | grep -E -q "^baractive=$owner/($1) *$" && break
        before=$(highlighted)
        keys Right
        moved_on() { [ "$(highlighted)" != "$before" ]; }
        wait_until "the next entry of the menu bar of $owner" moved_on
    done
    state | grep -E -q "^baractive=$owner/($1) *$" || fail "the menu bar of $owner has no entry /$1/"
    keys Return
}

# tab_to WIDGET: Tab in the active window until WIDGET has the focus (20 steps at most).
tab_to() {
    local before
    for _ in $(seq 20); do
        focus_is "$1" && return 0
        before=$(state | grep '^focus=' | head -n1)
        keys Tab
        moved() { [ "$(state | grep '^focus=' | head -n1)" != "$before" ]; }
        wait_until "the focus to move on from ${before#focus=}" moved
    done
    focus_is "$1" || fail "Tab never reached $1"
}

# ---- the Open dialog: the test open now is chosen; Enter in the list opens the one chosen --------
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
wait_until "the open test chosen" text_is Rtrvfile/Panel3D2 "Chosen File: SBC-Ported"
shot open-dialog-current-test
click_widget Rtrvfile/List2
type_text SBC-S
wait_until "SBC-Stock chosen" text_is Rtrvfile/Panel3D2 "Chosen File: SBC-Stock"
wait_focus List2
keys Return
asked_or_open() { has_window "Update Current File before Opening New Test" || is_active ".*\[ SBC-Stock \]"; }
wait_until "SBC-Stock opened (or the question about the test open)" asked_or_open
if has_window "Update Current File before Opening New Test"; then
    answer_box "Update Current File before Opening New Test" n
fi
wait_no_window "Open Test File"
wait_active ".*\[ SBC-Stock \]"
shot opened-by-enter

# ---- a calculation dialog: Enter on the focused "Use Calc Value" -------------------------------
click_widget "frmMain/Label2(1)"
wait_active "Test Time and Date"
wait_until "the time in the menu" eval '[ -n "$(widget_text frmCalcData/CalcOutData\(0\))" ]'
time_in_menu=$(widget_text "frmCalcData/CalcOutData(0)")
tab_to Command3
shot use-calc-value-focused
keys Return
wait_no_window "Test Time and Date"
wait_active ".*\[ SBC-Stock \]"
wait_until "the main screen showing the time used: $time_in_menu" text_is "frmMain/Label2(1)" "$time_in_menu"

# ---- a narrow dialog's title shows whole -------------------------------------------------------------
bar_command Engine
wait_active "Engine Specs.*"
click_widget "frmEngine/ClcBttn(20)"
wait_active "Compression Ratio Calculator"
shot compression-ratio-title
keys Escape
wait_no_window "Compression Ratio Calculator"
wait_active "Engine Specs.*"
keys Escape
wait_no_window "Engine Specs.*"
wait_active ".*\[ SBC-Stock \]"

# ---- the graph colours: Esc is Cancel -----------------------------------------------------------------
bar_command Preferences
wait_active "Preferences"
wait_until "the tabs" has_widget "frmPref/SSTab1Tabs"
read -r x y w h <<<"$(widget_rect frmPref/SSTab1Tabs)"
click_at $((x + w * 47 / 100)) $((y + h / 2))
wait_until "the Set Graph Colors button" has_widget "frmPref/Command1(4)"
click_widget "frmPref/Command1(4)"
wait_active "User Specified Graph Colors"
# OK has the focus at the opening, where it is seen.
wait_focus "Command1(0)"
use_before=$(widget_text "frmGraphColors/cmbSpecData(50)")
back_before=$(widget_text "frmGraphColors/cmbSpecData(51)")
click_widget "frmGraphColors/SpecName(50)"
wait_focus "cmbSpecData(50)"
keys y
wait_focus "cmbSpecData(50)" "Yes"
click_widget "frmGraphColors/SpecName(51)"
wait_focus "cmbSpecData(51)"
keys w
wait_focus "cmbSpecData(51)" "White"
shot graph-colours-changed
keys Escape
wait_no_window "User Specified Graph Colors"
wait_active "Preferences"
click_widget "frmPref/Command1(4)"
wait_active "User Specified Graph Colors"
wait_until "the colours as they were" text_is "frmGraphColors/cmbSpecData(51)" "$back_before"
text_is "frmGraphColors/cmbSpecData(50)" "$use_before" || fail "Esc kept the switch of the user's colours"
keys Escape
wait_no_window "User Specified Graph Colors"
wait_active "Preferences"
# Enter at once presses OK, the focused button.
click_widget "frmPref/Command1(4)"
wait_active "User Specified Graph Colors"
wait_focus "Command1(0)"
shot graph-colours-focus-on-ok
keys Return
wait_no_window "User Specified Graph Colors"
wait_active "Preferences"
click_widget "frmPref/Command1(1)"
wait_no_window "Preferences"
wait_active ".*\[ SBC-Stock \]"

# ---- Head Details by the keys, Esc: the focus is back in the head's field ------------------------------
keys alt+h
wait_active "Head Specs.*"
click_widget "frmHead/SpecData(2)"
wait_focus "SpecData(2)"
menu_key "Head Details"
wait_active "Head Details"
shot head-details-by-keys
keys Escape
wait_no_window "Head Details"
wait_active "Head Specs.*"
wait_focus "SpecData(2)"
shot head-focus-back
# Esc works there at once.
keys Escape
wait_no_window "Head Specs.*"
wait_active ".*\[ SBC-Stock \]"

# ---- the tips back on, the units switched: the grid hint after the notice, then Ctrl+S ----------------
WALK_KEEP_TIPS=1
bar_command Preferences
wait_active "Preferences"
click_widget "frmPref/Command1(3)"
answer_box "Corvanta" Return
wait_active "Preferences"
wait_until "the tabs" has_widget "frmPref/SSTab1Tabs"
read -r x y w h <<<"$(widget_rect frmPref/SSTab1Tabs)"
click_at $((x + w - 30)) $((y + h / 2))
wait_until "the Units list" has_widget "frmPref/Combo1(18)"
click_widget "frmPref/Combo1(18)"
sleep 0.3
keys Down Return
wait_until "Metric chosen" text_is "frmPref/Combo1(18)" "Metric (Liter/Sec, mm, etc.)"
click_widget "frmPref/Command1(0)"
answer_box "Switch from English to Metric Units\\?" y
answer_box "Metric Version Not De-Bugged.*" y
wait_window "Corvanta"
wait_active "Corvanta"
keys Return
wait_window "Corvanta v3[.]0 Tip"
wait_until "the tip in its place" window_placed "Corvanta v3.0 Tip"
shot grid-hint-after-notice
is_active "$MAIN_TITLE" || fail "the grid hint took the keyboard"
# Save of an example test is refused: the refusal says that Ctrl+S reached Save.
keys ctrl+s
answer_box "Corvanta" Return save-refused-after-hint
has_window "Corvanta v3[.]0 Tip" || fail "the grid hint went away"
tip_off "Corvanta v3[.]0 Tip" grid-hint-switched-off
unset WALK_KEEP_TIPS
wait_active ".*\[ SBC-Stock \]"
shot metric-main-screen
