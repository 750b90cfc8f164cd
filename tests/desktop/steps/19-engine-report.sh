# The engine estimate of the SBC-Ported example: Report, "Engine Performance Est." shows the engine
# summary; then a crank-angle graph (valve lifts and overlap over crank degrees) from the graph
# screen's options.

main_screen_ready
open_example SBC-Ported SBC-P

# Report: the last report type is the engine estimate.
bar_command Report
wait_active "Report Options"
click_widget "frmCalcData/Combo1(1)"
keys End Return
wait_until "Engine Performance Est. chosen" eval \
    '[ "$(widget_text "frmCalcData/Combo1(1)" | sed "s/ *$//")" = "Engine Performance Est." ]'
shot engine-report-options
click_widget frmCalcData/Command3
wait_no_window "Report Options"
summary_of_example() {
    widget_text frmMain/txtResults |
        grep -q '^Engine Summary: *Current Head / Customer:  SBC-Ported / EXAMPLES  '
}
wait_until "the engine summary of SBC-Ported" summary_of_example
no_window "Corvanta|Warning" || fail "a message came with the engine summary"
shot engine-summary
bar_command Back frmDispGrid
wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
wait_until "the main screen's graph" has_widget frmMain/Graph1

# Graph: "Lift +Ovlp Area Int & Exh", the sixth type from the end of the list, drawn over crank
# degrees (the axis title drawn beside the legend) with the valve lifts and the overlap in the legend.
bar_command Graph
wait_active "Graph Options"
click_widget "frmCalcData/Combo1(1)"
keys End Up Up Up Up Up Return
wait_until "Lift +Ovlp Area chosen" eval \
    '[ "$(widget_text "frmCalcData/Combo1(1)" | sed "s/ *$//")" = "Lift +Ovlp Area Int & Exh" ]'
shot crank-graph-options
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
crank_graph_up() {
    is_active_screen frmGraphx &&
        widget_text frmGraphx/Graph2 | grep -q 'Int Lift=.*Exh Lift=.*Ovl Lift=.*Ovl Area=.* Crank Deg$'
}
wait_until "the crank-angle graph with its four curves" crank_graph_up
no_window "Corvanta|Warning" || fail "a message came with the crank-angle graph"
shot crank-graph
keys Escape
wait_until "the graph screen to close" eval '! has_line "window=frmGraphx|"'
wait_active ".*\[ SBC-Ported \]"
