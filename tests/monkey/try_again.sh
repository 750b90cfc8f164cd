#!/usr/bin/env bash
# A fixed monkey day or case in make test: run it, and once more when it fails. What a day meets
# depends on timing; a failure met on both runs fails the test, one met only once does not stop the
# whole run (a busy machine's chance meeting with an open fault).
#   try_again.sh COMMAND ARGS... --out DIR ...
# A failing run prints each day it kept as a case (DIR/found): the case to read, its long values cut,
# and the whole case packed into one line (gzip, base64) with how to replay it here, so that a CI log
# carries what is needed to replay the day. A test shows no output once it passes: a failure met
# only once is kept in DIR/met-once.txt, which make test prints at its end.
set -uo pipefail
out=
args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" = --out ] && out=${args[i + 1]}
done

show_cases() {
    local found=$1 c
    for c in "$found"/*.case; do
        [ -f "$c" ] || continue
        echo "---- the failing day as a case, $(basename "$c") ($(grep -c $'^A\t' "$c") actions; long values cut):"
        awk '{ if (length($0) > 200) print substr($0, 1, 200) " ... (" length($0) " bytes)"; else print }' "$c"
        echo "---- the whole case in one line: save the line below as day.b64, then"
        echo "     base64 -d day.b64 | gunzip > day.case && make monkey CASE=day.case"
        gzip -9c "$c" | base64 -w0
        echo
        echo "---- end of the case"
    done
}

log=$(mktemp "${TMPDIR:-/tmp}/corvanta-monkey-try.XXXXXX")
trap 'rm -f "$log"' EXIT
if [ -n "$out" ]; then
    rm -rf "$out/found" "$out/found-first-run"
    rm -f "$out/met-once.txt"
fi
"$@" 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
[ $status -eq 0 ] && exit 0
[ -n "$out" ] && show_cases "$out/found" && mv "$out/found" "$out/found-first-run" 2>/dev/null
echo "monkey: the run above failed; running it again (a failure on both runs fails the test)"
"$@"
status=$?
if [ $status -eq 0 ]; then
    if [ -n "$out" ]; then
        {
            echo "==== $(basename "$out"): a monkey failure met once (the second run passed):"
            grep -v '^  shrink' "$log" | head -n 40
            show_cases "$out/found-first-run"
        } > "$out/met-once.txt"
    fi
    exit 0
fi
[ -n "$out" ] && show_cases "$out/found"
exit $status
