# Switching the units and back gives back what the user had. Under metric units a test pressure is
# typed on Test Options and a range flow on the bench screen (which keeps it: the test's ranges pass
# the bench's range check); the units go to English and back to Metric; the typed values, the other
# test options, the head and the bench ranges read exactly as before.

# unit_fields SCREEN FIELD...: the texts of the specs fields of an open spec screen, one a line.
unit_fields() {
    local screen=$1 n
    shift
    for n in "$@"; do printf '%s=%s\n' "$n" "$(widget_text "$screen/SpecData($n)")"; done
}

# open_bench: the Flow Bench screen, its boxes answered (the opening message, and the comparison with
# the master bench specs that follows every opening once a master is saved).
open_bench() {
    bench_box() { has_window "Corvanta" || has_window "Settings (DO NOT )?Match the Master Bench Specs"; }
    bench_or_box() { is_active "Flow Bench Specs.*" || bench_box; }
    bar_command "Flow Bench"
    while true; do
        wait_until "the bench screen or one of its boxes" bench_or_box
        if has_window "Corvanta"; then
            answer_box "Corvanta" Return
        elif bench_box; then
            answer_box "Settings (DO NOT )?Match the Master Bench Specs" Return
        else
            sleep 0.7
            bench_box || break
        fi
    done
    wait_active "Flow Bench Specs.*"
}

# The values of Test Options, the head and the bench into UNIT_VALUES, each screen opened and left
# unchanged.
unit_values() {
    UNIT_VALUES=""
    bar_command "Test Options"
    wait_active "Test Options"
    wait_focus "SpecData(0)"
    UNIT_VALUES+="$(unit_fields frmTestOptions 0 1 15 16)"$'\n'
    keys Escape
    wait_no_window "Test Options"
    wait_active "$MAIN_TITLE"
    bar_command "Head"
    wait_active "Head Specs.*"
    wait_until "the head's valve" has_widget "frmHead/SpecData(1)"
    UNIT_VALUES+="$(unit_fields frmHead 1 2 7 11 | sed 's/^/head/')"$'\n'
    keys Escape
    wait_no_window "Head Specs.*"
    wait_active "$MAIN_TITLE"
    open_bench
    wait_until "the bench's ranges" has_widget "frmBench/SpecData(11)"
    UNIT_VALUES+="$(unit_fields frmBench 2 4 11 12 13 14 15 16 18 19 20 21 22 23 | sed 's/^/bench/')"$'\n'
    keys Escape
    wait_no_window "Flow Bench Specs.*"
    wait_active "$MAIN_TITLE"
}

# switch_units DIRECTION (Up: English, Down: Metric) QUESTION...: the unit list of Preferences, OK,
# the questions answered Yes and the conversion notice.
switch_units() {
    local key=$1 box
    shift
    bar_command Preferences
    wait_active "Preferences"
    wait_until "the tabs" has_widget "frmPref/SSTab1Tabs"
    read -r x y w h <<<"$(widget_rect frmPref/SSTab1Tabs)"
    click_at $((x + w - 30)) $((y + h / 2))
    wait_until "the Units list" has_widget "frmPref/Combo1(18)"
    click_widget "frmPref/Combo1(18)"
    sleep 0.3
    keys "$key" Return
    click_widget "frmPref/Command1(0)"
    for box in "$@"; do answer_box "$box" y; done
    answer_box "Corvanta" Return
    wait_no_window "Preferences"
    wait_active "$MAIN_TITLE"
}

# Typed in metric units.
bar_command "Test Options"
wait_active "Test Options"
wait_focus "SpecData(0)"
keys ctrl+a
type_text 25
keys Tab
wait_focus "SpecData(1)"
keys Escape
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"
open_bench
click_widget "frmBench/SpecData(11)"
wait_focus "SpecData(11)"
keys ctrl+a
type_text 17
keys Tab
keys Escape
answer_box "Keep Changes to Bench Specs \\?" y bench-keep-metric
answer_box "Save Changes as the Master Bench Specs \\?" n
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"

unit_values
before=$UNIT_VALUES
walk_log "metric values: $(echo "$before" | tr '\n' ' ')"
echo "$before" | grep -q -x "0=25" || fail "the typed test pressure was not kept: $before"
echo "$before" | grep -q -x "bench11=17" || fail "the typed range flow was not kept: $before"

switch_units Up "Switch from Metric to English Units\\?"
unit_values
walk_log "english values: $(echo "$UNIT_VALUES" | tr '\n' ' ')"
shot units-english
# The bench screen keeps its ranges in English units too.
open_bench
click_widget "frmBench/SpecData(12)"
wait_focus "SpecData(12)"
keys ctrl+a
type_text 76
keys Tab
keys Escape
answer_box "Keep Changes to Bench Specs \\?" y bench-keep-english
answer_box "Save Changes as the Master Bench Specs \\?" n
wait_no_window "Flow Bench Specs.*"
wait_active "$MAIN_TITLE"

switch_units Down "Switch from English to Metric Units\\?" "Metric Version Not De-Bugged.*"
unit_values
after=$UNIT_VALUES
walk_log "metric values again: $(echo "$after" | tr '\n' ' ')"
shot units-metric-again
# Range 2 was typed in English units: it is converted from what was typed; everything else is as
# the user had it.
[ "$(echo "$before" | grep -v '^bench12=')" = "$(echo "$after" | grep -v '^bench12=')" ] ||
    fail "switching the units and back changed values: before [$before] after [$after]"
echo "$after" | grep -q -x "bench12=35.9" || fail "range 2 typed in English units: $(echo "$after" | grep '^bench12=')"
