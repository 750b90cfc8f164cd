#!/usr/bin/env bash
# The screen tests on the real X11 platform (xcb) under Xvfb with a window manager (openbox), where
# activation and focus come in the orders a user's desktop gives them.
#   run_xcb.sh CORVANTA_UI_TESTS [gtest arguments...]
# XCB_SCREEN chooses the screen size (default 1280x1024; the window placement tests also run at
# 1024x768 and 800x600).
set -uo pipefail
if [ -z "${XCB_INSIDE:-}" ]; then
    export XCB_INSIDE=1
    # A random first display number: several virtual displays started at once (parallel runs, other
    # checkouts) would otherwise all try the same free number.
    exec xvfb-run -a -n $((100 + RANDOM % 800)) -s "-screen 0 ${XCB_SCREEN:-1280x1024}x24" "$0" "$@"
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
"$@" --gtest_brief=1
