#!/usr/bin/env bash
# The desktop walk: the real program on an X server (Xvfb) with a window manager (openbox), driven
# by real input events (xdotool), one screenshot per step into the output folder.
#
#   run_walk.sh CORVANTA_EXECUTABLE OUTPUT_FOLDER [STEP_FILTER]
#
# Every file tests/desktop/steps/NN-name.sh is one group of steps; they run in the order of their
# names, in one shell, against one running program (a step may restart it). A new screen adds its
# steps by adding a file there. STEP_FILTER (an extended regular expression) runs only the step
# files whose names match, after the first one (which starts the program).
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
exe=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
out=$2
filter=${3:-}

if [ -z "${WALK_INSIDE:-}" ]; then
    mkdir -p "$out"
    rm -f "$out"/*.png "$out"/program.log
    export WALK_INSIDE=1
    # A random first display number: several virtual displays started at once (parallel runs, other
    # checkouts) would otherwise all try the same free number.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 1280x1024x24" "$0" "$exe" "$out" "$filter"
fi

export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
export WALK_OUT=$out
export CORVANTA_EXE=$exe
export CORVANTA_HOME
CORVANTA_HOME=$(mktemp -d /tmp/corvanta-walk.XXXXXX)
export WALK_STATE=$CORVANTA_HOME.state
export CORVANTA_WALK_STATE=$WALK_STATE

openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!

# shellcheck source=tests/desktop/lib.sh
source "$here/lib.sh"

cleanup() {
    kill_program
    kill "$wm_pid" 2>/dev/null || true
    rm -rf "$CORVANTA_HOME" "$WALK_STATE"
}
trap cleanup EXIT

wm_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_until "the window manager" wm_ready

first=1
for step in "$here"/steps/*.sh; do
    name=$(basename "$step" .sh)
    if [ $first -eq 0 ] && [ -n "$filter" ] && ! [[ $name =~ $filter ]]; then continue; fi
    first=0
    WALK_STEP=$name
    walk_log "---- $name"
    # shellcheck disable=SC1090
    source "$step"
done
walk_log "all steps passed; screenshots in $out"
