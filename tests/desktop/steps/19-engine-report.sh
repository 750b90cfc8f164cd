# The engine estimate of the SBC-Ported example: Report, "Engine Performance Est." shows the engine
# summary; then a crank-angle graph (valve lifts and overlap over crank degrees) from the graph
# screen's options.

# A running program with its main window (an earlier step may have left it stopped or asking).
if ! program_running; then start_program; fi
main_or_question() { is_active "$MAIN_TITLE" || has_window "Load Available Data for Last Test \\?"; }
wait_until "the main window or the reload question" main_or_question
if has_window "Load Available Data for Last Test \\?"; then
    answer_box "Load Available Data for Last Test \\?" n
fi
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi
wait_active "$MAIN_TITLE"

# The example, from the EXAMPLES customer of the Open dialog (changes to the test open are not kept).
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
click_at $((x + 30)) $((y + 8))
type_text EXAMPLES
wait_focus List1
sleep 0.5
read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
click_at $((x + 30)) $((y + 8))
type_text SBC-P
wait_until "SBC-Ported chosen" text_is Rtrvfile/Panel3D2 "Chosen File: SBC-Ported"
click_widget Rtrvfile/Command1
opened_or_asked() { has_window "Update Current File before Opening New Test" || is_active ".*\[ SBC-Ported \]"; }
wait_until "SBC-Ported opened (or the question about the test open)" opened_or_asked
if has_window "Update Current File before Opening New Test"; then
    answer_box "Update Current File before Opening New Test" n
fi
wait_no_window "Open Test File"
wait_active ".*\[ SBC-Ported \]"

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
