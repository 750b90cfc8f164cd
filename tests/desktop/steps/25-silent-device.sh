# The readings screen on a FlowCom that is there but never answers: one box in the opening, answered
# by Esc; then the screen stays quiet for ten seconds while it keeps asking, its note saying what is
# wrong; Esc closes it at once. Then the same with a FlowCom whose blocks cannot be read: its box
# does not blame the cable.

SCENARIOS=$(cd "$here/../../tools/benchsim/scenarios" && pwd)
BENCHSIM=$(dirname "$CORVANTA_EXE")/corvanta_benchsim
SIM_PID=""
silent_sim() {
    local link="$CORVANTA_HOME/tty-silent"
    rm -f "$link"
    "$BENCHSIM" --link "$link" "$SCENARIOS/$1" >/dev/null 2>>"$WALK_OUT/benchsim.log" &
    SIM_PID=$!
    wait_until "the simulated $1" test -e "$link"
    local n
    for n in 1 2 3 4 5 6 7 8; do printf '%s %s\r\n' "$n" "$link"; done >"$CORVANTA_HOME/comports.vxq"
}
silent_sim_stop() {
    [ -n "$SIM_PID" ] && { kill "$SIM_PID" 2>/dev/null; wait "$SIM_PID" 2>/dev/null; }
    SIM_PID=""
    rm -f "$CORVANTA_HOME/comports.vxq"
}
trap 'silent_sim_stop; cleanup' EXIT

main_screen_ready
open_example LS3-CNC LS3
bar_has frmMain "FlowCom(F5)" || fail "the example's bench has no FlowCom (no FlowCom(F5) in the menu bar)"

READINGS='FlowCom( Readings)?: .*'
BOXES='Electronics Not Responding|Electronics Answers Cannot Be Read|Corvanta'

# count_boxes MS: watches for MS milliseconds and counts in BOX_COUNT the boxes that come up (each box
# once, from the moment it shows until it goes); a box is answered by Esc once it is seen.
count_boxes() {
    local end=$(( $(ms_now) + $1 )) up=0
    BOX_COUNT=0
    while [ "$(ms_now)" -lt "$end" ]; do
        if has_window "$BOXES"; then
            if [ "$up" = 0 ]; then
                BOX_COUNT=$((BOX_COUNT + 1))
                up=1
                walk_log "box: $(window_titles | grep -E "^($BOXES)\$" | head -n1)"
                [ "$BOX_COUNT" = 1 ] && shot "$SHOT_PREFIX-box"
                keys Escape
            fi
        else
            up=0
        fi
        sleep 0.1
    done
}

# silent_opening SCENARIO PREFIX NOTE: F5 on the scenario; the boxes of the first 25 s are counted
# (the box comes once the first reading has had its two waits of 5 s), then of 10 s more; the note
# says what is wrong; Esc closes the screen at once.
NOTE_WANTED=""
note_shown() { widget_text "frmFlowCom/Label4" | grep -q -F "$NOTE_WANTED"; }
silent_opening() {
    silent_sim "$1"
    SHOT_PREFIX=$2
    NOTE_WANTED=$3
    keys F5
    wait_window "$READINGS"
    count_boxes 25000
    [ "$BOX_COUNT" = 1 ] || fail "$1: $BOX_COUNT boxes in the first 25 s of the opening (one is said)"
    count_boxes 10000
    [ "$BOX_COUNT" = 0 ] || fail "$1: $BOX_COUNT more boxes in the next 10 s"
    wait_active "$READINGS"
    wait_until "the note '$NOTE_WANTED'" note_shown
    walk_log "note: $(widget_text "frmFlowCom/Label4")"
    shot "$2-quiet"
    local t0 t1
    t0=$(ms_now)
    keys Escape
    wait_no_window "$READINGS"
    t1=$(ms_now)
    walk_log "Esc closed the screen in $((t1 - t0)) ms"
    # What the walk measures holds the probe's report of the window and the keys' delivery too.
    [ $((t1 - t0)) -lt 1500 ] || fail "$1: Esc took $((t1 - t0)) ms to close the screen"
    wait_active "$MAIN_TITLE"
    silent_sim_stop
}

silent_opening flowcom-silence silent-device "No answer from"
silent_opening flowcom-garbled-hex garbled-device "answers, but"

trap cleanup EXIT
