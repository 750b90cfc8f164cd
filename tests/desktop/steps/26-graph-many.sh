many_graph_up() { is_active_screen frmGraphx && has_widget frmGraphx/Graph1; }
main_screen_ready
library=$(find "$CORVANTA_HOME" -maxdepth 3 -type d -name KZRDAT | head -n1)
mkdir -p "$library/WALKGRAPH"
cp "$here/../fixtures/test_4cyl_metric.vxq" "$library/WALKGRAPH/Probe4Metric"
open_example SBC-Ported SBC-P
bar_command Graph
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" many_graph_up
stays 500 "the graph screen" many_graph_up
# the main window, File > Open while the graph screen stays open
read -r x y w h <<<"$(window_rect "$MAIN_TITLE")"
xdotool windowactivate --sync $(xdotool search --name "Vestrel" | head -1) 2>/dev/null || true
sleep 1
state | grep active=
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
click_at $((x + 30)) $((y + 8))
type_text WALKGRAPH
wait_focus List1
sleep 0.5
read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
click_at $((x + 30)) $((y + 8))
type_text Probe4
wait_until "Probe4Metric chosen" text_is Rtrvfile/Panel3D2 "Chosen File: Probe4Metric"
click_widget Rtrvfile/Command1
sleep 2
if has_window "Update Current File.*"; then answer_box "Update Current File.*" n; fi
sleep 1
if has_window "Corvanta"; then answer_box "Corvanta" Return; fi
sleep 2
shot probe-opened
state | grep -E "^(active|window)="
# back to the graph
xdotool windowactivate --sync $(xdotool search --name "SBC-Ported \]" | head -1) 2>/dev/null || true
sleep 2
shot graph-again
state | grep -E "^(active|window)="
keys Escape
sleep 2
shot after-esc
state | grep -E "^(active|window)="
