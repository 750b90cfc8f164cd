# The graph colours dialog by keyboard, from the preferences: a new home shows the default line
# colours; Up, Down and Enter move between the lists without changing a colour; a caption panel's
# click goes to its list, a frame's click to the focus button out of sight; Enter on the focused
# OK button closes the dialog.

bar_command Preferences
wait_active "Preferences"
# "Set Graph Colors" is on the third tab, "Printing / Graphing".
wait_until "the tabs" has_widget "frmPref/SSTab1Tabs"
read -r x y w h <<<"$(widget_rect frmPref/SSTab1Tabs)"
click_at $((x + w * 47 / 100)) $((y + h / 2))
wait_until "the Set Graph Colors button" has_widget "frmPref/Command1(4)"
click_widget "frmPref/Command1(4)"
wait_active "User Specified Graph Colors"
# The first-start preferences: "No", on black, line 1 light blue (9), line 8 blue (1).
wait_until "line 1 in its default colour" text_is "frmGraphColors/cmbSpecData(0)" " 9"
text_is "frmGraphColors/cmbSpecData(7)" " 1" || fail "line 8 is not in its default colour"
text_is "frmGraphColors/cmbSpecData(50)" "No" || fail "the first start uses the user's colours"
shot graph-colours

# "Yes" typed into list 50; Down moves on to list 51 and then to line 1, keeping every choice.
click_widget "frmGraphColors/SpecName(50)"
wait_focus "cmbSpecData(50)" "No"
keys y
wait_focus "cmbSpecData(50)" "Yes"
keys Down
wait_focus "cmbSpecData(51)" "Black"
keys Down
wait_focus "cmbSpecData(0)" " 9"
keys Down Down
wait_focus "cmbSpecData(2)" " 11"
keys Up
wait_focus "cmbSpecData(1)" " 10"
keys Return
wait_focus "cmbSpecData(2)" " 11"
text_is "frmGraphColors/cmbSpecData(0)" " 9" || fail "Down changed line 1's colour"
text_is "frmGraphColors/cmbSpecData(1)" " 10" || fail "Up or Down changed line 2's colour"
shot graph-colours-keys

# A caption panel's click: its list. A click on the frame: the focus button out of sight.
click_widget "frmGraphColors/SpecName(30)"
wait_focus "cmbSpecData(30)" " 11"
read -r x y w h <<<"$(widget_rect "frmGraphColors/Frame3D1(1)")"
click_at $((x + 4)) $((y + h - 4))
wait_focus "Command2"
is_active "User Specified Graph Colors" || fail "the frame's click took the dialog's activation"

# From the last line Tab reaches OK; Enter presses it.
click_widget "frmGraphColors/SpecName(47)"
wait_focus "cmbSpecData(47)"
keys Tab
wait_focus "Command1(0)" "OK"
keys Return
wait_no_window "User Specified Graph Colors"
wait_active "Preferences"
click_widget "frmPref/Command1(1)"
wait_no_window "Preferences"
wait_active "$MAIN_TITLE"
