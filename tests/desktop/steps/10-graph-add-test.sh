# Add Test on the graph screen: the test picked in the Open dialog is graphed beside the current
# test, while the main window keeps the current test; after Back the next graph is of the current
# test alone again.

add_graph_up() { is_active_screen frmGraphx && has_widget frmGraphx/Graph1; }
main_title() { state | grep '^window=frmMain|' | head -n1 | cut -d'|' -f2; }
legend_has() { widget_text frmGraphx/Graph2 | grep -q -F "$1"; }

main_screen_ready
# The current test: LS3-CNC of the examples, unless another test is open.
grep -q -E '\[ .+ \]' <<<"$(main_title)" || open_example LS3-CNC LS
current=$(main_title)
current_name=$(sed -E 's/.*\[ (.*) \].*/\1/' <<<"$current")
[ -n "$current_name" ] && [ "$current_name" != "SBC-Stock" ] || fail "no test other than SBC-Stock open: $current"

bar_command Graph
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" add_graph_up
stays 500 "the graph screen" add_graph_up
legend_has "ex-1001" && fail "SBC-Stock is graphed before it was added"

# Add Test: the Open dialog over the graph screen; SBC-Stock of the examples.
bar_command "Add Test" frmGraphx
wait_active "Open Test File"
choose_test EXAMPLES SBC-S "SBC-Stock"
click_widget Rtrvfile/Command1
wait_no_window "Open Test File"
wait_until "the graph screen again" add_graph_up
wait_until "SBC-Stock in the legend" legend_has "ex-1001"
[ "$(main_title)" = "$current" ] || fail "the main window shows another test: $(main_title)"
bar_has frmGraphx "Single Test" || fail "the bar does not offer Single Test with two tests graphed"
shot graph-test-added

# Back: the current test on the main screen; its next graph shows it alone.
keys Escape
wait_until "the graph screen to close" eval '! has_line "window=frmGraphx|"'
wait_active_screen frmMain
[ "$(main_title)" = "$current" ] || fail "the main window shows another test after Back: $(main_title)"
bar_command Graph
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" add_graph_up
stays 500 "the graph screen" add_graph_up
legend_has "ex-1001" && fail "the test added to the last graph is graphed again"
bar_has frmGraphx "Mulitple Tests" || fail "the bar does not offer Mulitple Tests for one test"
shot graph-after-add-test
keys Escape
wait_until "the graph screen to close" eval '! has_line "window=frmGraphx|"'
wait_active_screen frmMain
