#!/usr/bin/env bash
# The shop-day monkey on an X server of its own (Xvfb) with a window manager (openbox), as a user's
# desktop has one.
#   run_monkey.sh CORVANTA_MONKEY ARGS...
# MONKEY_SCREEN chooses the screen size (default 1280x1024).
set -uo pipefail
if [ -z "${MONKEY_INSIDE:-}" ]; then
    export MONKEY_INSIDE=1
    # A random first display number: several virtual displays started at once would otherwise all
    # try the same free number.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${MONKEY_SCREEN:-1280x1024}x24" "$0" "$@"
fi
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
openbox >/dev/null 2>&1 &
wm=$!
trap 'kill $wm 2>/dev/null' EXIT
for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
"$@"
