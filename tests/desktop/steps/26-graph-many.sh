# Several tests on one graph: four tests added one by one with Add Test (one metric, one picked by a
# double click), the current test added again (said, not added), a zoom and then Graph Scales, a
# crank-angle graph after those scales printed in black and white, then of every test (those
# without usable engine specs named in one box), five tests picked in the History Log (one of eight
# cylinders, which the graph has no room for and names), the graph printed in black and white and in
# colour, and with the cursor on; a four-cylinder test added (the box names the tests it takes off);
# then another test opened in the main window while the graph screen stays open: it stays the
# current test, and its port map graph is of it.

export CORVANTA_PRINT_PDF="$WALK_OUT/graph-many.pdf"
rm -f "$CORVANTA_PRINT_PDF"
kill_program
main_screen_ready

many_up() { is_active_screen frmGraphx && has_widget frmGraphx/Graph1; }
many_gone() { ! has_line "window=frmGraphx|"; }
legend_has() { chart_words frmGraphx/Graph2 | grep -q -F -- "$1"; }
main_title() { state | grep '^window=frmMain|' | head -n1 | cut -d'|' -f2; }
pdf_written() { [ -s "$CORVANTA_PRINT_PDF" ] && pdfinfo "$CORVANTA_PRINT_PDF" >/dev/null 2>&1; }

library=$(find "$CORVANTA_HOME" -maxdepth 3 -type d -name KZRDAT | head -n1)
[ -n "$library" ] || fail "no test library in $CORVANTA_HOME"
mkdir -p "$library/WALKGRAPH"
cp "$here/../fixtures/mainwin_8cyl.vxq" "$library/WALKGRAPH/Eight-Cyl"
cp "$here/../fixtures/test_1cyl_english.vxq" "$library/WALKGRAPH/Single-Cyl"
cp "$here/../fixtures/mainwin_2cyl.vxq" "$library/WALKGRAPH/Twin-Cyl"
cp "$here/../fixtures/test_4cyl_metric.vxq" "$library/WALKGRAPH/Probe4Metric"

# A history of this walk's own: earlier steps' marks for the graph are cleared away.
menu_click File "Open from History Log"
wait_active "Test History"
bar_command "Clear (erase) History   " frmHistory
answer_box "Clear Out the History Log" y
if has_window "History Update"; then answer_box "History Update" Return; fi
bar_command "Close History Log   " frmHistory
wait_no_window "Test History"

# open_test CATEGORY PREFIX NAME: File > Open in the main window; the changes question answered No,
# a conversion notice taken.
open_test() {
    opening=$3
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    choose_test "$1" "$2" "$3"
    click_widget Rtrvfile/Command1
    opened_or_asked() {
        has_window "Update Current File before Opening New Test" || has_window "Corvanta" ||
            is_active ".*\[ $opening \]"
    }
    wait_until "$3 opened (or a question or notice)" opened_or_asked
    if has_window "Update Current File before Opening New Test"; then
        answer_box "Update Current File before Opening New Test" n
        wait_until "$3 opened (or its notice)" opened_or_asked
    fi
    if has_window "Corvanta"; then answer_box "Corvanta" Return; fi
    wait_no_window "Open Test File"
    wait_until "$3 in the main window" eval 'main_title | grep -q -F "[ $opening ]"'
}
# The eight-cylinder test and a one-cylinder test go into the history; SBC-Ported is graphed.
open_test WALKGRAPH Eight Eight-Cyl
open_test WALKGRAPH Single Single-Cyl
open_test EXAMPLES SBC-P SBC-Ported
current=$(main_title)

bar_command Graph
wait_active "Graph Options"
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the graph screen" many_up
stays 500 "the graph screen" many_up
if bar_has frmGraphx "Single Test"; then
    bar_command "Single Test" frmGraphx
    wait_until "one test on the graph" eval '! legend_has h-0930'
fi

# ---- Add Test, four times ------------------------------------------------------------------------

# add_test CATEGORY PREFIX NAME LEGEND_NAME [double]: the test picked in the Open dialog over the
# graph screen, by the Open button or by a double click on its name (the list's first); the graph
# shows it with every test added before.
added=()
# pick_for_graph CATEGORY PREFIX NAME: Add Test, and the test chosen in the Open dialog (not opened).
pick_for_graph() {
    bar_command "Add Test" frmGraphx
    wait_active "Open Test File"
    choose_test "$1" "$2" "$3"
}
add_test() {
    local x y w h name
    pick_for_graph "$1" "$2" "$3"
    if [ "${5:-}" = double ]; then
        # The first name of the list (LS3-CNC of the examples) opened by a double click on it.
        read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
        xdotool mousemove --sync $((x + 30)) $((y + 8)) click --repeat 2 --delay 80 1
    else
        click_widget Rtrvfile/Command1
    fi
    added_or_converted() { has_window "Corvanta" || ! has_window "Open Test File"; }
    wait_until "$3 added (or its conversion notice)" added_or_converted
    if has_window "Corvanta"; then answer_box "Corvanta" Return "added-$3-converted"; fi
    wait_no_window "Open Test File"
    wait_until "the graph screen again" many_up
    added+=("$4")
    for name in "${added[@]}"; do
        wait_until "$name in the legend after adding $3" legend_has "$name"
    done
    [ "$(main_title)" = "$current" ] || fail "the main window shows another test: $(main_title)"
    shot "graph-many-added-$3"
}
add_test EXAMPLES SBC-S SBC-Stock ex-1001
add_test EXAMPLES LS3 LS3-CNC ex-1003 double
add_test EXAMPLES Moto Moto4V-Metric ex-1004
add_test WALKGRAPH Twin Twin-Cyl h-0930
bar_has frmGraphx "Single Test" || fail "the bar does not offer Single Test with five tests graphed"

# Add Test of the current test: the box says it is on the graph already, and it is not added again.
pick_for_graph EXAMPLES SBC-P SBC-Ported
click_widget Rtrvfile/Command1
wait_window "Corvanta"
box_text Corvanta | grep -q -F "SBC-Ported is the Current Test" || fail "no word that SBC-Ported is on the graph: $(box_text Corvanta)"
answer_box "Corvanta" Return graph-many-current-test-again
wait_no_window "Open Test File"
wait_until "the graph screen again" many_up
[ "$(chart_words frmGraphx/Graph2 | grep -o -F ex-1002 | wc -l)" = 1 ] || fail "the current test is twice on the graph"
for name in "${added[@]}"; do legend_has "$name" || fail "$name left the graph"; done

# ---- a zoom, Graph Scales, and a crank-angle graph after them ---------------------------------------

plot_pixels_before=$(widget_pixels frmGraphx/Graph1)
plot_changed() { [ "$(widget_pixels frmGraphx/Graph1)" != "$plot_pixels_before" ]; }
read -r x y w h <<<"$(widget_rect frmGraphx/Graph1)"
xdotool mousemove --sync $((x + w * 25 / 100)) $((y + h * 25 / 100)) mousedown 1
xdotool mousemove --sync $((x + w * 35 / 100)) $((y + h * 35 / 100))
xdotool mousemove --sync $((x + w * 55 / 100)) $((y + h * 65 / 100)) mouseup 1
wait_until "the plot zoomed" plot_changed
shot graph-many-zoomed

set_scale() {  # BOX VALUE
    click_widget "grphscal/Text1($1)"
    wait_focus "Text1($1)"
    keys ctrl+a
    type_text "$2"
}
click_widget "frmGraphx/Command3D1(15)"
wait_active "Graph Scales"
wait_focus "Text1(0)"
set_scale 0 .3
set_scale 1 .2
set_scale 2 300
set_scale 3 100
click_widget "grphscal/Text1(0)"
wait_focus "Text1(0)" .3
plot_pixels_before=$(widget_pixels frmGraphx/Graph1)
click_widget "grphscal/Command1(0)"
wait_no_window "Graph Scales"
no_window "Corvanta" || fail "the scales were refused"
wait_until "the graph screen after the scales" many_up
wait_until "the plot on the scales .2 to .3 and 100 to 300" plot_changed
shot graph-many-scaled

# The crank-angle graph of the current test (the added tests have no engine specs of their own).
bar_command "Single Test" frmGraphx
wait_until "the current test alone" eval '! legend_has ex-1001'
bar_command "Graph Type" frmGraphx
wait_active "Graph Options"
type_combo=$(state | grep -E '^widget=frmCalcData/Combo1\([0-9]+\)\|' | head -n1 | cut -d'|' -f1)
type_combo=${type_combo#widget=}
[ -n "$type_combo" ] || fail "no graph type list in Graph Options"
click_widget "$type_combo"
sleep 0.5
type_text "Lift +Ovlp"
keys Return
wait_until "the crank-angle type chosen" eval 'widget_text "$type_combo" | grep -q "Lift +Ovlp Area"'
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the crank-angle graph" eval 'many_up && legend_has "Crank Deg"'
wait_until "the crank-angle graph's lines in the legend" legend_has "Int Lift"
shot graph-many-crank-after-scales
menu_click File "Print Black  White (dashed lines)"
wait_until "the crank-angle graph printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/graph-many-crank.txt" || fail "pdftotext cannot read the crank graph"
grep -q -F "Crank Deg" "$WALK_OUT/graph-many-crank.txt" || fail "the printed crank graph has no 'Crank Deg'"
grep -q -E '(^| )(TDC|360)( |$)' "$WALK_OUT/graph-many-crank.txt" || fail "the printed crank graph has no degree 360"
grep -q -E '[0-9]\.000 .*Crank Deg|660\.000' "$WALK_OUT/graph-many-crank.txt" && fail "the printed degrees are not whole numbers"
page_images "$CORVANTA_PRINT_PDF" graph-many-crank-bw
rm -f "$CORVANTA_PRINT_PDF"
wait_until "the graph screen after printing" many_up

# The crank-angle graph of every test: the tests whose engine specs give no estimate are left off
# it, all named in one plain box.
bar_command "Mulitple Tests" frmGraphx
wait_window "Corvanta"
crank_box=$(box_text Corvanta)
walk_log "crank-angle box: $crank_box"
echo "$crank_box" | grep -q -F "left off this crank-angle graph" || fail "not the crank-angle box: $crank_box"
echo "$crank_box" | grep -q -F "Error line" && fail "a programming error box: $crank_box"
answer_box "Corvanta" Return graph-many-crank-left-off
stays 1500 "one box for every test left off" no_window "Corvanta"
wait_until "the crank-angle graph of the tests with engine specs" eval 'many_up && legend_has "Int Lift"'
shot graph-many-crank-every-test

# Back to the flow graph, every test.
bar_command "Graph Type" frmGraphx
wait_active "Graph Options"
click_widget "$type_combo"
sleep 0.5
keys Home Return
wait_until "the first graph type chosen" eval 'widget_text "$type_combo" | grep -q "Corr CFM  Int & Exh"'
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
wait_until "the flow graph" eval 'many_up && legend_has "Valve Lift"'

# ---- five tests picked in the History Log ----------------------------------------------------------

# The history: SBC-Ported (the current test), the four added tests (marked), Single-Cyl, Eight-Cyl.
# The added marks are taken off, then five tests marked: two added ones, Single-Cyl and Eight-Cyl
# and one more added one.
bar_command "History Log" frmGraphx
wait_active "Test History"
read -r x y w h <<<"$(widget_rect frmHistory/Grid1)"
graph_cell() {  # ENTRY: a click in the Graph? column of the history entry
    click_at $((x + 187 + 30)) $((y + 20 * ($1 + 1) + 10))
    sleep 0.3
}
for entry in 1 2 3 4; do graph_cell "$entry"; done
shot history-marks-off
for entry in 1 3 4 5 6; do graph_cell "$entry"; done
no_window "Corvanta" || fail "a mark was refused: $(window_titles)"
shot history-five-picked
bar_command "Graph Tests Marked 'Yes'   " frmHistory
wait_no_window "Test History"
# The eight-cylinder test takes 16 lines a test: it is left out, and named.
wait_window "Corvanta"
wait_active "Corvanta"
shot graph-many-left-out
keys Return
wait_no_window "Corvanta"
wait_until "the graph screen with the picked tests" many_up
for name in ex-1002 h-0930 ex-1003 ex-1001 h-1021; do
    wait_until "$name in the legend" legend_has "$name"
done
legend_has ex-1004 && fail "a test not picked is on the graph"
shot graph-many-history-picks

# ---- printed, black and white and colour -----------------------------------------------------------

menu_click File "Print Black  White (dashed lines)"
wait_until "the graph printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/graph-many-bw.txt" || fail "pdftotext cannot read the graph"
for t in ex-1002 h-0930 ex-1003 ex-1001 h-1021 "Cyl 2 Exh CFM" "Valve Lift"; do
    grep -q -F -- "$t" "$WALK_OUT/graph-many-bw.txt" || fail "the printed graph has no '$t'"
done
page_images "$CORVANTA_PRINT_PDF" graph-many-bw
rm -f "$CORVANTA_PRINT_PDF"
wait_until "the graph screen after printing" many_up
menu_click File "Print Color (solid lines)"
wait_until "the graph printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
page_images "$CORVANTA_PRINT_PDF" graph-many-colour
rm -f "$CORVANTA_PRINT_PDF"
wait_until "the graph screen after printing" many_up

# With the cursor on: the screen's cursor buttons stay off the paper.
menu_click View "Turn Cursor On"
wait_until "the cursor buttons on the screen" eval 'chart_words frmGraphx/Graph2 | grep -q -w Off'
menu_click File "Print Black  White (dashed lines)"
wait_until "the graph printed with the cursor on into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/graph-many-cursor.txt" || fail "pdftotext cannot read the graph"
grep -q -E '(^| )Off( |$)' "$WALK_OUT/graph-many-cursor.txt" && fail "the cursor buttons are printed"
page_images "$CORVANTA_PRINT_PDF" graph-many-cursor-bw
rm -f "$CORVANTA_PRINT_PDF"
wait_until "the graph screen after printing" many_up

# ---- Add Test of a four-cylinder test: every test then takes 8 lines --------------------------------

# The box names the tests the added one took off the graph, in Add Test's words.
pick_for_graph WALKGRAPH Probe4 Probe4Metric
click_widget Rtrvfile/Command1
wait_window "Corvanta"
box_text Corvanta | grep -q -F "Was saved with Metric units" || fail "no conversion notice: $(box_text Corvanta)"
wait_active "Corvanta"
keys Return
# The next box has the same title: the notice has gone when its words have.
wait_until "the conversion notice to go" eval '! box_text Corvanta | grep -q -F "Was saved with Metric units"'
wait_window "Corvanta"
wait_no_window "Open Test File"
taken_box=$(box_text Corvanta)
walk_log "taken-off box: $taken_box"
echo "$taken_box" | grep -q -F "Adding m-774" || fail "the box does not speak of the added test: $taken_box"
echo "$taken_box" | grep -q -F "took these tests off the graph" || fail "no tests taken off: $taken_box"
answer_box "Corvanta" Return graph-many-taken-off
wait_until "the graph screen with the four-cylinder test" eval 'many_up && legend_has m-774'
shot graph-many-four-cylinder-added

# ---- another test opened in the main window while the graph screen stays open ----------------------

xdotool windowactivate --sync "$(xdotool search --name "Vestrel" | head -n1)" 2>/dev/null ||
    xdotool windowactivate --sync "$(xdotool search --name "^ *Corvanta v3.0 .*\[ SBC-Ported \]" | head -n1)"
wait_active "$MAIN_TITLE"
has_line "window=frmGraphx|" || fail "the graph screen closed"
open_test WALKGRAPH Probe4 Probe4Metric
opened=$(main_title)
has_line "window=frmGraphx|" || fail "the graph screen closed on the open"
xdotool windowactivate --sync "$(xdotool search --name "^Corvanta v3.0  \[" | head -n1)"
# Probe4Metric has four cylinders: with it as the current test, the picked one-cylinder tests
# still fit, the eight-cylinder test and one more do not.
graph_or_left_out() { many_up || has_window "Corvanta"; }
wait_until "the graph screen active again" graph_or_left_out
if has_window "Corvanta"; then answer_box "Corvanta" Return graph-many-left-out-again; fi
wait_until "the graph screen active again" many_up
wait_until "the graph of the test opened" eval 'state | grep -q -F "window=frmGraphx|Corvanta v3.0  [ Probe4Metric ]"'
wait_until "the test opened in the legend" legend_has m-774
shot graph-many-after-main-open
keys Escape
wait_until "the graph screen to close" many_gone
wait_active_screen frmMain
[ "$(main_title)" = "$opened" ] || fail "after Back the main window shows another test: $(main_title)"

# Its port map graph: the maps of the test opened.
bar_command Graph
wait_active "Graph Options"
type_combo=$(state | grep -E '^widget=frmCalcData/Combo1\([0-9]+\)\|' | head -n1 | cut -d'|' -f1)
type_combo=${type_combo#widget=}
click_widget "$type_combo"
sleep 0.5
type_text "Intake Vel (port"
keys Return
wait_until "the port map type chosen" eval 'widget_text "$type_combo" | grep -q "Intake Vel (port map)"'
click_widget frmCalcData/Command3
wait_no_window "Graph Options"
map_up() { is_active_screen frmGraphx && has_widget frmGraphx/Picture2; }
wait_until "the maps of Probe4Metric" map_up
state | grep -q -F "window=frmGraphx|Corvanta v3.0  [ Probe4Metric ]" || fail "the map graph names another test"
no_window "Corvanta" || fail "a message over the map graph: $(window_titles)"
sleep 1
shot graph-many-map-of-opened-test
keys Escape
wait_until "the graph screen to close" many_gone
wait_active_screen frmMain
[ "$(main_title)" = "$opened" ] || fail "after the map graph the main window shows another test: $(main_title)"
unset CORVANTA_PRINT_PDF
