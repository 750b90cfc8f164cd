#!/usr/bin/env bash
# The desktop walk: the real program on an X server (Xvfb) with a window manager (openbox), driven
# by real input events (xdotool), one screenshot per step into the output folder.
#
#   run_walk.sh CORVANTA_EXECUTABLE OUTPUT_FOLDER [STEP_FILTER]
#
# Every file tests/desktop/steps/NN-name.sh is one set of steps. The files are split into the
# groups of WALK_GROUPS below, which run at the same time, each on an X server, window manager and
# program home of its own. A group first runs the first step file (the first start on an empty
# home), then its own files in the order the table lists them, in one shell, against one running
# program (a step may restart it), on a screen of 1280x1024 unless WALK_SCREENS gives the group
# another size. Screenshots and the program's output go to OUTPUT_FOLDER/<group>/. A new step file
# goes into the group whose steps leave the program as it needs it; a step file that belongs to no
# group, or a group naming a file that does not exist, fails the walk before anything runs.
#
# STEP_FILTER (an extended regular expression) runs only the step files whose names match, after
# the first one, in the groups holding them. WALK_JOBS limits how many groups run at once (default:
# all).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
filter=${3:-}

FIRST_STEP=01-first-start
# group name -> its step files, in the order they run (after the first step).
declare -A WALK_GROUPS=(
    [library]="02-open-example 03-type-point 04-save-as 05-spec-screens 06-report 07-crash-reload
               08-entries-and-dialogs 09-calc-menus 23-side-roads"
    [bench]="10-graph-add-test 10-graph 12-readings 13-bench-tools 22-readings-window 25-silent-device"
    [printing]="10-graph-colours 11-printing 16-velocity-map 14-category-copy 24-keep-on-disk 27-reports-import
                26-graph-many"
    [settings]="14-history-new-test 15-preferences-help 15-units-round-trip 17-engine-specs 18-import 19-engine-report
                20-compression-ratio 21-rows-question"
    [keyboard]="28-keyboard-800x600"
    [keys]="29-keys-and-dialogs"
)
GROUP_ORDER=(library bench printing settings keyboard keys)
# group name -> the size of its screen, where it is not 1280x1024 (a small laptop's screen).
declare -A WALK_SCREENS=(
    [keyboard]=800x600
)

# ---- every step file in exactly one group ------------------------------------------------------
check_groups() {
    local ok=0 step name g found
    declare -A seen=()
    for g in "${GROUP_ORDER[@]}"; do
        for name in ${WALK_GROUPS[$g]}; do
            if [ ! -f "$here/steps/$name.sh" ]; then
                echo "[walk] group $g names $name, but tests/desktop/steps/$name.sh does not exist" >&2
                ok=1
            fi
            if [ -n "${seen[$name]:-}" ]; then
                echo "[walk] $name is in two groups (${seen[$name]} and $g)" >&2
                ok=1
            fi
            seen[$name]=$g
        done
    done
    [ -f "$here/steps/$FIRST_STEP.sh" ] || { echo "[walk] the first step file $FIRST_STEP.sh is missing" >&2; ok=1; }
    for step in "$here"/steps/*.sh; do
        name=$(basename "$step" .sh)
        [ "$name" = "$FIRST_STEP" ] && continue
        found=${seen[$name]:-}
        if [ -z "$found" ]; then
            echo "[walk] the step file $name.sh belongs to no group: add it to WALK_GROUPS in tests/desktop/run_walk.sh" >&2
            ok=1
        fi
    done
    return $ok
}

# The step files of a group that the filter lets through (the first step excluded).
group_steps() {
    local name picked=()
    for name in ${WALK_GROUPS[$1]}; do
        if [ -n "$filter" ] && ! [[ $name =~ $filter ]]; then continue; fi
        picked+=("$name")
    done
    echo "${picked[*]}"
}

# ---- one group: its own X server, window manager and program home --------------------------------
run_group() {
    local group=$1 steps=$2
    export WALK_OUT=$out/$group
    mkdir -p "$WALK_OUT"
    rm -f "$WALK_OUT"/*.png "$WALK_OUT"/program.log

    export QT_QPA_PLATFORM=xcb
    unset QT_QPA_PLATFORMTHEME
    export CORVANTA_EXE=$exe
    export CORVANTA_HOME
    CORVANTA_HOME=$(mktemp -d /tmp/corvanta-walk.XXXXXX)
    export WALK_STATE=$CORVANTA_HOME.state
    export CORVANTA_WALK_STATE=$WALK_STATE

    # The server takes the first free display number itself and writes it out once it is ready,
    # so groups and other walks starting at the same moment never race for one number.
    display_file=$CORVANTA_HOME.display  # not local: the clean-up at the exit removes it
    Xvfb -displayfd 3 -screen 0 "${WALK_SCREENS[$group]:-1280x1024}x24" -nolisten tcp 3>"$display_file" >"$WALK_OUT/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wm_pid=""

    # shellcheck source=tests/desktop/lib.sh
    source "$here/lib.sh"

    cleanup() {
        kill_program
        [ -z "$wm_pid" ] || kill "$wm_pid" 2>/dev/null || true
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
        rm -rf "$CORVANTA_HOME" "$WALK_STATE" "$display_file"
    }
    trap cleanup EXIT

    display_ready() { [ -s "$display_file" ] && [ -n "$(tr -dc 0-9 <"$display_file")" ]; }
    WALK_TIMEOUT=60 wait_until "the X server" display_ready
    export DISPLAY=:$(tr -dc 0-9 <"$display_file")
    walk_log "display $DISPLAY (${WALK_SCREENS[$group]:-1280x1024}), program home $CORVANTA_HOME"

    openbox >"$WALK_OUT/openbox.log" 2>&1 &
    wm_pid=$!
    wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_until "the window manager" wm_ready

    local walk_step_file
    for walk_step_file in $FIRST_STEP $steps; do
        WALK_STEP=$walk_step_file
        walk_log "---- $walk_step_file"
        # shellcheck disable=SC1090
        source "$here/steps/$walk_step_file.sh"
    done
    walk_log "all steps passed; screenshots in $WALK_OUT"
}

if [ -n "${WALK_GROUP:-}" ]; then
    run_group "$WALK_GROUP" "$WALK_GROUP_STEPS"
    exit 0
fi

# ---- the walk: the groups side by side ----------------------------------------------------------
check_groups || { echo "[walk] FAILED: the step files and the groups do not agree" >&2; exit 1; }
mkdir -p "$out"
rm -f "$out"/*.png "$out"/program.log

started=()
max_jobs=${WALK_JOBS:-${#GROUP_ORDER[@]}}
start=$SECONDS
for g in "${GROUP_ORDER[@]}"; do
    steps=$(group_steps "$g")
    # A filter that picks nothing of a group leaves the group out (without a filter every group runs).
    if [ -n "$filter" ] && [ -z "$steps" ]; then continue; fi
    while [ "$(jobs -rp | wc -l)" -ge "$max_jobs" ]; do wait -n; done
    mkdir -p "$out/$g"
    rm -f "$out/$g/status"
    ( WALK_GROUP=$g WALK_GROUP_STEPS=$steps "$0" "$exe" "$out" "$filter" 2>&1 |
          sed -u "s/^/[$g] /" | tee "$out/$g/walk.log"
      echo "${PIPESTATUS[0]}" >"$out/$g/status" ) &
    started+=("$g")
done
if [ ${#started[@]} -eq 0 ]; then
    # Only the first step matched: it runs alone, as a group of its own.
    g=first
    mkdir -p "$out/$g"
    WALK_GROUP=$g WALK_GROUP_STEPS="" "$0" "$exe" "$out" "$filter" 2>&1 | sed -u "s/^/[$g] /" | tee "$out/$g/walk.log"
    exit "${PIPESTATUS[0]}"
fi
wait

failed=()
for g in "${started[@]}"; do
    [ "$(cat "$out/$g/status" 2>/dev/null)" = 0 ] || failed+=("$g")
done
echo "[walk] groups ${started[*]}: $((SECONDS - start)) s"
if [ ${#failed[@]} -gt 0 ]; then
    for g in "${failed[@]}"; do
        echo "[walk] FAILED: group $g (its log: $out/$g/walk.log)"
        grep -F "FAILED" "$out/$g/walk.log" | sed 's/^/    /'
    done
    exit 1
fi
echo "[walk] all groups passed; screenshots in $out/<group>/"
