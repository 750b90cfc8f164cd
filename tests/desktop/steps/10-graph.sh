# The graph screen: Graph from the menu (Make Graph) and by a click on the main screen's graph; the
# cursor stepped by key; a zoom by a mouse drag; the scales dialog (a maximum exactly one span above
# its minimum taken); Esc back to an unchanged main screen.

# A test to graph: the one open, or else the first example.
test_open() { state | grep -E -q "^active=frmMain\|.*\[ .+ \]"; }
if ! test_open; then
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
    click_at $((x + 30)) $((y + 8))
    wait_until "a test chosen" has_line "widget=Rtrvfile/Label6|"
    click_widget Rtrvfile/Command1
    wait_no_window "Open Test File"
    wait_until "a test in the main window" test_open
fi
# The main screen itself, not a report shown in it (its graph is clicked below).
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi
wait_until "the main screen's graph" has_widget frmMain/Graph1
main_before=$(state | grep '^active=')

# A picture of one named widget's place on the screen, as raw pixels (to tell whether it changed).
widget_pixels() {
    local x y w h
    read -r x y w h <<<"$(widget_rect "$1")"
    import -window root -crop "${w}x${h}+${x}+${y}" rgb:- 2>/dev/null | md5sum
}
graph_up() { is_active_screen frmGraphx && has_widget frmGraphx/Graph1; }
graph_gone() { ! has_line "window=frmGraphx|"; }

leave_graph() {
    keys Escape
    wait_until "the graph screen to close" graph_gone
    wait_active_screen frmMain
}

# From the menu: the Graph Options dialog, then Make Graph.
bar_command Graph
wait_active "Graph Options"
shot graph-options
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" graph_up
stays 800 "the graph screen after Make Graph" graph_up
shot graph-made
leave_graph

# By a click on the main screen's graph: the same dialog, then the graph.
click_widget frmMain/Graph1
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen from the main screen's graph" graph_up
shot graph-from-main-graph

# The cursor: a click on the "step right" button turns it on; Space on that button steps it again.
# The legend shows the values where the cursor stands, so it changes at each step.
legend_before=$(widget_pixels frmGraphx/Graph2)
click_widget "frmGraphx/Command3D1(5)"
wait_focus "Command3D1(5)"
sleep 0.3
legend_on=$(widget_pixels frmGraphx/Graph2)
[ "$legend_on" != "$legend_before" ] || fail "the cursor's values did not show in the legend"
keys space
legend_changed() { [ "$(widget_pixels frmGraphx/Graph2)" != "$1" ]; }
wait_until "the cursor to step by key" legend_changed "$legend_on"
sleep 0.3
legend_stepped=$(widget_pixels frmGraphx/Graph2)
shot graph-cursor
bar_command View
wait_until "the cursor named on in the View menu" has_line "item=Turn Cursor Off|on|"
# The cursor off again from that menu: with the cursor on, the mouse on the plot moves the cursor.
click_rect "$(state | grep -F "item=Turn Cursor Off|on|" | head -n1 | cut -d'|' -f3)"
wait_until "the View menu to close" eval '! has_line "menu="'
wait_until "the cursor's values gone from the legend" legend_changed "$legend_stepped"

# A zoom: a drag over the middle of the plot draws the box; the plot is drawn again on new axes.
read -r x y w h <<<"$(widget_rect frmGraphx/Graph1)"
plot_before=$(widget_pixels frmGraphx/Graph1)
xdotool mousemove --sync $((x + w * 35 / 100)) $((y + h * 30 / 100)) mousedown 1
xdotool mousemove --sync $((x + w * 45 / 100)) $((y + h * 40 / 100))
xdotool mousemove --sync $((x + w * 60 / 100)) $((y + h * 60 / 100)) mouseup 1
plot_changed() { [ "$(widget_pixels frmGraphx/Graph1)" != "$plot_before" ]; }
wait_until "the plot zoomed" plot_changed
is_active_screen frmGraphx || fail "the graph screen lost the activation on the zoom"
shot graph-zoomed

# The scales dialog from its toolbar button: lift .2 to .5, flow 100 to 300; OK draws the plot on
# those scales.
click_widget "frmGraphx/Command3D1(15)"
wait_active "Graph Scales"
wait_focus "Text1(0)"
set_scale() {  # BOX VALUE
    click_widget "grphscal/Text1($1)"
    wait_focus "Text1($1)"
    keys ctrl+a
    type_text "$2"
}
set_scale 0 .5
set_scale 1 .2
set_scale 2 300
set_scale 3 100
click_widget "grphscal/Text1(0)"
wait_focus "Text1(0)" .5
shot graph-scales
plot_before=$(widget_pixels frmGraphx/Graph1)
click_widget "grphscal/Command1(0)"
wait_no_window "Graph Scales"
wait_until "the graph screen after the scales" graph_up
wait_until "the plot on the new scales" plot_changed
shot graph-scaled

# A maximum exactly one span above its minimum is taken: lift .2 to .3 (no refusal box, the dialog
# closes and the plot is drawn on those scales).
click_widget "frmGraphx/Command3D1(15)"
wait_active "Graph Scales"
wait_focus "Text1(0)"
set_scale 0 .3
set_scale 1 .2
click_widget "grphscal/Text1(0)"
wait_focus "Text1(0)" .3
shot graph-scales-exact-span
plot_before=$(widget_pixels frmGraphx/Graph1)
click_widget "grphscal/Command1(0)"
wait_no_window "Graph Scales"
no_window "Corvanta" || fail "the exact span was refused"
wait_until "the graph screen after the exact span" graph_up
wait_until "the plot on the .2 to .3 scale" plot_changed
shot graph-scaled-exact-span

# Esc: back to the main screen, the same test, nothing marked changed.
leave_graph
[ "$(state | grep '^active=')" = "$main_before" ] || fail "the main screen changed: $(state | grep '^active=')"
has_widget frmMain/Graph1 || fail "the main screen's graph is gone"
shot graph-back
