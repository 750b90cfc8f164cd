# Report: the report options, then the report window fills the main area. After a comparison the
# engine estimate shows its summary and nothing older.

# The report window's content must be at least this share of the main window's client height.
REPORT_MIN_SHARE=80

report_fills_main_area() {
    local wx wy ww wh gx gy gw gh
    read -r wx wy ww wh <<<"$(window_rect "$MAIN_TITLE")"
    read -r gx gy gw gh <<<"$(widget_rect "frmMain/$1")"
    [ -n "$gh" ] && [ $((gh * 100)) -ge $((wh * REPORT_MIN_SHARE)) ]
}

make_report() {  # [Type entry keys...]: chooses the report type with keys in the list, then Make Report
    wait_active "Report Options"
    if [ $# -gt 0 ]; then
        click_widget "frmCalcData/Combo1(1)"
        keys "$@" Return
    fi
    click_widget frmCalcData/Command3
}

bar_command Report
make_report
wait_no_window "Report Options"
wait_until "the report grid" has_widget frmMain/GrdOut
wait_until "the report grid over ${REPORT_MIN_SHARE}% of the main window" report_fills_main_area GrdOut
shot report

# A comparison with another test (picked in the program's Open dialog), then the engine estimate.
bar_command "Report Types" frmDispGrid
make_report End Up Up Up Up Up Up Up       # "Compare CFM, Avg or 1 Cyl"
answer_box "Corvanta" Return
wait_active "Open Test File"
# The test library's Open dialog: the EXAMPLES customer, then SBC-Stock, each found by typing.
choose_test EXAMPLES SBC-S "SBC-Stock"
shot compare-pick
click_widget Rtrvfile/Command1
comparison_shown() { widget_text frmMain/txtResults | grep -q '^Comparison of Two Tests'; }
wait_until "the comparison text" comparison_shown
report_fills_main_area txtResults || fail "the comparison does not fill the main area"
shot comparison

# The engine estimate of the test (its engine specs came with the example): the summary replaces
# the comparison's text.
bar_command "Report Types" frmDispGrid
make_report End                            # "Engine Performance Est."
engine_summary_only() { widget_text frmMain/txtResults | grep -q '^Engine Summary:'; }
wait_until "the engine summary in place of the comparison" engine_summary_only
report_fills_main_area txtResults || fail "the engine summary does not fill the main area"
shot engine-estimate

# The report's Comments button: the All Comments editor. Esc closes it like Cancel; typing and then
# the report's Back keeps what was typed (the main window's comments box shows it).
click_widget frmMain/Command1
wait_active "All Comments"
shot all-comments
keys Escape
wait_no_window "All Comments"
click_widget frmMain/Command1
wait_active "All Comments"
click_widget "frmDispCmnts/Text1(0)"
keys ctrl+Home
type_text "Walk "
sleep 1.5   # a click within a second of the editor opening is taken as the window system's late word
bar_command Back frmDispGrid
wait_no_window "All Comments"
report_window_gone() { ! has_widget frmMain/frmDispGrid; }
wait_until "the report window to go" report_window_gone
wait_until "the port tabs back" has_widget frmMain/Picture3
comments_kept() { widget_text frmMain/Text2 | grep -q '^Walk '; }
wait_until "the comments typed in the editor in the main window" comments_kept
shot report-back
