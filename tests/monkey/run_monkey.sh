#!/usr/bin/env bash
# The shop-day monkey on an X server of its own (Xvfb) with a window manager (openbox), as a user's
# desktop has one.
#   run_monkey.sh CORVANTA_MONKEY ARGS...
# MONKEY_SCREEN chooses the screen size (default 1280x1024).
#
# The X server picks a free display number itself (-displayfd) and says which once it takes
# connections: many days start at once (make monkey JOBS=n, the ctest days beside the desktop walk and
# other checkouts' servers), and numbers chosen by a script could meet.
set -uo pipefail
tmp=$(mktemp -d "${TMPDIR:-/tmp}/corvanta-monkey-x.XXXXXX")
xpid=
wm=
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

Xvfb -displayfd 3 -screen 0 "${MONKEY_SCREEN:-1280x1024}x24" -nolisten tcp -noreset 3>"$tmp/display" \
    >"$tmp/xvfb.log" 2>&1 &
xpid=$!
export MONKEY_X_PID=$xpid
display=
for _ in $(seq 300); do
    if grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null; then
        display=$(head -n 1 "$tmp/display")
        break
    fi
    kill -0 "$xpid" 2>/dev/null || break
    sleep 0.05
done
if [ -z "$display" ]; then
    echo "run_monkey.sh: the virtual X server did not start:" >&2
    cat "$tmp/xvfb.log" >&2
    exit 2
fi
export DISPLAY=":$display"
unset XAUTHORITY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
"$@"
