# A calculator from its screen: the engine screen's C.R. "Calc" opens the compression ratio
# calculator, the chamber, dome, gasket and deck are typed, and Use Calc Value puts the ratio into
# the engine screen's field.

wait_active "$MAIN_TITLE"
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi

bar_command "Engine"
wait_active "Engine Specs.*"
click_widget "frmEngine/ClcBttn(20)"
wait_active "Compression Ratio.*"
# type_row ROW TEXT: one entry of the calculator, left by Tab (the ratio is worked out again as
# the entry is left).
type_row() {
    click_widget "frmCalcData/CalcData($1)"
    wait_focus "CalcData($1)"
    keys ctrl+a
    type_text "$2"
    keys Tab
    wait_until "the entry CalcData($1) left" eval "! focus_is 'CalcData($1)'"
}
type_row 1 64
type_row 2 5
type_row 3 .040
type_row 4 4.100
type_row 5 .010
ratio_shown() { widget_text "frmCalcData/CalcOutData(0)" | grep -q -E '^[0-9]+\.[0-9]{2}$'; }
wait_until "a compression ratio worked out" ratio_shown
ratio=$(widget_text "frmCalcData/CalcOutData(0)")
walk_log "compression ratio $ratio"
shot compression-ratio-menu
click_widget frmCalcData/Command3
wait_no_window "Compression Ratio.*"
wait_active "Engine Specs.*"
wait_until "the engine screen showing the ratio $ratio" text_is "frmEngine/SpecData(20)" "$ratio"
shot compression-ratio-used
keys Escape
# Leaving a changed engine may ask about saving it; the test keeps the change either way.
for _ in 1 2 3 4 5 6 7 8 9 10; do
    has_window "Engine Specs.*" || break
    if ! is_active "Engine Specs.*"; then keys Return; fi
    sleep 0.3
done
wait_no_window "Engine Specs.*"
wait_active "$MAIN_TITLE"
