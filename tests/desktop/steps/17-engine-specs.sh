# The engine specs and head details screens on a real desktop: Engine from the main menu bar, an
# entry outside its limits refused, a cam example picked from the library and loaded into the cam
# specs; then Head Details from the head screen's menu bar, an entry outside its limits refused.

wait_active "$MAIN_TITLE"
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi

# Engine: intake centerline 60 to 160.
bar_command "Engine"
wait_active "Engine Specs.*"
wait_focus "SpecData(0)"
shot engine
refused_entry frmEngine 0 200 engine

# The Type list's "Pick an Example": the categories, the list, the comparison, then the load.
click_widget "frmEngine/cmbSpecData(11)"
sleep 0.5
keys P Return
# Typing counted as a change of the engine: the first pick of the run offers to save first.
library_or_warning() { has_window "Stop from Picking an Example \\?" || has_window "Catagories of Cam Examples"; }
wait_until "the library or its warning" library_or_warning
if has_window "Stop from Picking an Example \\?"; then
    answer_box "Stop from Picking an Example \\?" n engine-pick-warning
fi
wait_active "Catagories of Cam Examples"
shot example-categories
read -r x y w h <<<"$(widget_rect "frmChos2/Chos2(0)")"
xdotool mousemove --sync $((x + 40)) $((y + 8)) click --repeat 2 --delay 80 1
wait_active "Examples"
shot example-list
read -r x y w h <<<"$(widget_rect "frmExample/lstExample")"
xdotool mousemove --sync $((x + 60)) $((y + 8)) click --repeat 2 --delay 80 1
wait_active "Compare Current specs with: .*"
shot example-compare
click_widget "frmCmprExmpl/Command1"
answer_box ".*Notes on Example Data.*" Return example-notes
wait_active "Engine Specs.*"
example_shown() { widget_text "frmEngine/cmbSpecData(11)" | grep -q '^Ex: '; }
wait_until "the example's name in the Type list" example_shown
shot engine-example-loaded
keys Escape
wait_no_window "Engine Specs.*"
wait_active "$MAIN_TITLE"

# Head Details from the head screen; lock groove 0 to 1 in, or 0 to 25.4 mm under metric units (the
# valve description has the focus and, being edited, covers the valve length below it).
bar_command "Head"
wait_active "Head Specs.*"
bar_command "Head Details  " frmHead
wait_active "Head Details"
# The valve description being edited shows two lines over the valve length's place.
details_grown() {
    local h0 h2
    h0=$(widget_rect "frmDetails/SpecData(0)" | cut -d' ' -f4)
    h2=$(widget_rect "frmDetails/SpecData(2)" | cut -d' ' -f4)
    [ -n "$h0" ] && [ -n "$h2" ] && [ $((h0 * 10)) -ge $((h2 * 18)) ] && ! has_widget "frmDetails/SpecData(1)"
}
wait_until "the valve description grown to two lines over the valve length" details_grown
shot head-details
refused_entry frmDetails 3 99 head-details

# The spring: a seated load, an installed height, then a free height; once the spring rate is
# worked out, the note on the spring derivation comes up over the screen without taking the
# keyboard: what the user types at once lands in the next field, not in the note.
if widget_text "frmDetails/SpecName(10)" | grep -q 'mm'; then
    inst=48.3 free=58.4 next=57
else
    inst=1.9 free=2.3 next=2.2
fi
spring_entry() {
    click_widget "frmDetails/SpecData($1)"
    wait_focus "SpecData($1)"
    keys ctrl+a
    type_text "$2"
    keys Return
}
spring_entry 9 120
spring_entry 10 "$inst"
# From here until it is answered the note is this step's own: the waits leave it up (they would
# switch off any tip that came up while they wait, this one too, and its OK would never come).
WALK_KEEP_TIPS=1
spring_entry 12 "$free"
type_text "$next"                       # the exhaust free height, typed at once
wait_until "the note on the spring derivation" has_window "Corvanta v3.0 Tip"
wait_active "Head Details"
wait_focus "SpecData(42)" "$next"
stays 500 "the keyboard in the screen" focus_is "SpecData(42)" "$next"
shot head-details-spring-note
click_widget "frmIntroHelp/Command1(0)"
wait_no_window "Corvanta v3.0 Tip"
unset WALK_KEEP_TIPS
wait_active "Head Details"
keys Escape
wait_no_window "Head Details"
wait_active "Head Specs.*"
keys Escape
wait_no_window "Head Specs.*"
wait_active "$MAIN_TITLE"
