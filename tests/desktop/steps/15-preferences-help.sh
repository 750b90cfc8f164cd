# Preferences, help and tips on a real desktop: the tips are switched back on, the units set to
# Metric (two questions and the conversion notice; the grid shows the test in millimetres), the
# grid hint tip that the next redraw brings, F1 on the main screen paging through its help, the
# help of a spec screen (which stays open under it), and the Windows-commands tutorial.

WALK_KEEP_TIPS=1
# Esc is Cancel.
bar_command Preferences
wait_active "Preferences"
keys Escape
wait_no_window "Preferences"
bar_command Preferences
wait_active "Preferences"
shot preferences
click_widget "frmPref/Command1(3)"
answer_box "Corvanta" Return tips-restarted
wait_active "Preferences"

# Units are on the last tab, "Definitions (calcs)", at the right end of the tabs.
wait_until "the tabs" has_widget "frmPref/SSTab1Tabs"
read -r x y w h <<<"$(widget_rect frmPref/SSTab1Tabs)"
click_at $((x + w - 30)) $((y + h / 2))
wait_until "the Units list" has_widget "frmPref/Combo1(18)"
shot preferences-definitions
click_widget "frmPref/Combo1(18)"
sleep 0.3
keys Down Return
wait_until "Metric chosen" text_is "frmPref/Combo1(18)" "Metric (Liter/Sec, mm, etc.)"
shot preferences-metric
click_widget "frmPref/Command1(0)"
answer_box "Switch from English to Metric Units\\?" y units-question
answer_box "Metric Version Not De-Bugged.*" y metric-question
answer_box "Corvanta" Return test-converted
wait_no_window "Preferences"
# The later steps run under metric units.
WALK_METRIC=1
# The redraw after the switch brings the grid hint again.
tip_off "Corvanta v3[.]0 Tip" grid-hint-again
wait_active "$MAIN_TITLE"
unset WALK_KEEP_TIPS
sleep 0.5
shot main-metric

# F1: the main screen's help, page 1 then page 2.
keys F1
wait_window "Main Screen Help \\(1 of 4\\)"
wait_active "Main Screen Help.*"
shot main-help
click_widget "HelpForm/Command1"
wait_window "Main Screen Help \\(2 of 4\\).*"
shot main-help-page2
click_widget "HelpForm/Command2"
wait_no_window "Main Screen Help.*"
wait_active "$MAIN_TITLE"

# A spec screen's Help: the page of that screen; the screen stays open under it.
bar_command "Test Options"
wait_active "Test Options"
bar_command Help
wait_window "Test Options Help \\(1 of 2\\)"
shot spec-help
click_widget "HelpForm/Command1"
wait_window "Test Options Help \\(2 of 2\\).*"
click_widget "HelpForm/Command2"
wait_no_window "Test Options Help.*"
wait_active "Test Options"
keys Escape
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"

# The tutorial from the Help menu; only its Cancel closes it.
menu_click Help "Introduction to Basic Windows Commands"
wait_active "Summary of Windows Commands"
shot windows-commands
keys Escape
stays 500 "the tutorial after Esc" has_window "Summary of Windows Commands"
click_widget "frmCmmdIntro/Command2"
wait_no_window "Summary of Windows Commands"
wait_active "$MAIN_TITLE"
