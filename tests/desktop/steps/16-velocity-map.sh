# The port velocity map and graph printing, into a PDF file: a test with probe readings at its
# survey lifts is put into the library and opened; a graph with the printed comments chosen in
# their dialog is printed from the graph screen's File menu; the port map graph type shows one map
# per port and prints as a page.

export CORVANTA_PRINT_PDF="$WALK_OUT/graph-printed.pdf"
rm -f "$CORVANTA_PRINT_PDF"
kill_program
start_program
# The reload question (after a kill) comes before the start-up notice, once each run.
notice_or_question() {
    has_window "$NOTICE_TITLE" || has_window "Load Available Data for Last Test \\?"
}
wait_until "the start-up notice or the reload question" notice_or_question
if has_window "Load Available Data for Last Test \\?"; then
    answer_box "Load Available Data for Last Test \\?" n
fi
close_notice
wait_active "$MAIN_TITLE"

# The 4-cylinder metric test with probe readings, in a category of its own.
library=$(find "$CORVANTA_HOME" -maxdepth 3 -type d -name KZRDAT | head -n1)
[ -n "$library" ] || fail "no test library in $CORVANTA_HOME"
mkdir -p "$library/PORTMAP"
cp "$here/../fixtures/test_4cyl_metric.vxq" "$library/PORTMAP/Probe4Metric"

menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
choose_test PORTMAP Probe4 "Probe4Metric"
click_widget Rtrvfile/Command1
# Opened under English units the metric test is converted, and says so; under metric units it opens as it is.
converted_or_open() { has_window "Corvanta" || is_active ".*\[ Probe4Metric \]"; }
wait_until "the conversion message or the opened test" converted_or_open
if has_window "Corvanta"; then answer_box "Corvanta" Return metric-test-converted; fi
wait_no_window "Open Test File"
wait_active ".*\[ Probe4Metric \]"
shot map-test-open

# ---- the map on the main window ---------------------------------------------------------------------

# Probe cells take readings only at the survey lifts: point 4 is the 8 mm survey (L/D .235). Point 2
# is not, and its probe cell opens no entry box (the side panel keeps the flow graph).
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 150)) $((y + 31 + 19 + 9))
keys Escape
xdotool mousemove --sync $((x + w / 2)) $((y + h / 2)) click --repeat 60 7
sleep 0.5
click_at $((x + w - 70)) $((y + 31 + 19 + 9))
sleep 0.5
! has_widget frmMain/Command3 || fail "a probe cell off the survey lifts showed the side panel's button"
click_at $((x + w - 70)) $((y + 31 + 19 * 3 + 9))
graph_button() { has_widget frmMain/Command3 && text_is frmMain/Command3 Graph; }
wait_until "the side panel's Graph button" graph_button
keys Escape
panel_pixels() {
    local px py pw ph
    read -r px py pw ph <<<"$(widget_rect frmMain/Picture1)"
    import -window root -crop "${pw}x${ph}+${px}+${py}" rgb:- 2>/dev/null | md5sum
}
panel_before=$(panel_pixels)
click_widget frmMain/Command3
wait_until "the map drawn" text_is frmMain/Command3 Layout
[ "$(panel_pixels)" != "$panel_before" ] || fail "the side panel did not change for the map"
shot map-main-window
click_widget frmMain/Command3
wait_until "the probe layout back" text_is frmMain/Command3 Graph
shot map-main-window-layout

pdf_written() { [ -s "$CORVANTA_PRINT_PDF" ] && pdfinfo "$CORVANTA_PRINT_PDF" >/dev/null 2>&1; }
graph_up() { is_active_screen frmGraphx && has_widget frmGraphx/Graph1; }
graph_gone() { ! has_line "window=frmGraphx|"; }

# ---- a graph printed with its comments -------------------------------------------------------------

bar_command Graph
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" graph_up
shot map-graph-made

menu_click Format "Edit Printed Comments and Data Output"
wait_active "Printed Graph Comments"
for box in 0 2 3; do click_widget "frmGrCom/Check1($box)"; done
click_widget "frmGrCom/Text1(2)"
type_text "Printed from the walk"
shot printed-comments
click_widget "frmGrCom/Command1(0)"
wait_no_window "Printed Graph Comments"
wait_until "the graph screen again" graph_up

menu_click File "Print Color (solid lines)"
wait_until "the graph printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
wait_until "the graph screen after printing" graph_up
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/graph-printed.txt" || fail "pdftotext cannot read the graph"
for t in "This Graph Printed:" "Page: 1" "Printed from the walk" "Test Summary for:" "Lift"; do
    grep -q -F "$t" "$WALK_OUT/graph-printed.txt" || fail "the printed graph has no '$t'"
done
page_images "$CORVANTA_PRINT_PDF" graph
shot graph-printed
mv "$CORVANTA_PRINT_PDF" "$WALK_OUT/graph-printed-kept.pdf"

# ---- the port map graph type ------------------------------------------------------------------------

bar_command "Graph Type"
wait_active "Graph Options"
type_combo=$(state | grep -E '^widget=frmCalcData/Combo1\([0-9]+\)\|' | head -n1 | cut -d'|' -f1)
type_combo=${type_combo#widget=}
[ -n "$type_combo" ] || fail "no graph type list in Graph Options"
click_widget "$type_combo"
sleep 0.5
type_text "Intake Vel (port"
keys Return
wait_until "the port map type chosen" eval 'widget_text "$type_combo" | grep -q "Intake Vel (port map)"'
shot map-type-chosen
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
map_up() { is_active_screen frmGraphx && has_widget frmGraphx/Picture2; }
wait_until "the map on the graph screen" map_up
sleep 1
shot map-graph-screen

menu_click File "Print"
wait_window "Printed Comment"
type_text "Intake survey from the walk"
keys Return
wait_until "the map printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/map-printed.txt" || fail "pdftotext cannot read the map"
for t in "Int Port Velocity" "Test File:" "Printed:" "Intake survey from the walk"; do
    grep -q -F "$t" "$WALK_OUT/map-printed.txt" || fail "the printed map has no '$t'"
done
page_images "$CORVANTA_PRINT_PDF" velocity-map
shot map-printed
keys Escape
wait_until "the graph screen to close" graph_gone
wait_active_screen frmMain
