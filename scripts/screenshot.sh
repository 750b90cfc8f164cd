#!/usr/bin/env bash
# Developer aid: starts Corvanta on a virtual screen (with a window manager when one is installed,
# so captions are drawn), waits, and saves a screenshot.  Usage: scripts/screenshot.sh out.png [seconds]
set -euo pipefail
out="${1:-shot.png}"
wait_s="${2:-3}"
exe="$(cd "$(dirname "$0")/.." && pwd)/build/corvanta"
export CORVANTA_HOME="${CORVANTA_HOME:-$(mktemp -d)}"
xvfb-run -a -s "-screen 0 1280x900x24" bash -c "
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & fi
  sleep 0.5
  '$exe' >/dev/null 2>&1 & P=\$!
  sleep $wait_s
  import -window root '$out'
  kill \$P 2>/dev/null || true
"
echo "$out"
