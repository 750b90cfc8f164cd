#!/usr/bin/env bash
# The manuals of the Help menu are rendered PDFs in the data tree beside the executable: the
# user's manual has the calculation menus on the pages their help titles cite, the supplement the
# program's design notes.
set -euo pipefail
text=$1
manual=$text/KZRManl4.pdf
supp=$text/KZRSupp4.pdf
for f in "$manual" "$supp"; do [ -s "$f" ] || { echo "missing $f"; exit 1; }; done
pages=$(pdfinfo "$manual" | awk '/^Pages:/ {print $2}')
[ "$pages" -ge 111 ] || { echo "the manual has $pages pages"; exit 1; }
page_has() {
    local text
    text=$(pdftotext -f "$2" -l "$2" "$manual" -)
    grep -q -F "$1" <<<"$text" || { echo "page $2 lacks '$1'"; exit 1; }
}
page_has "Page 94" 94
page_has "(COMPRT)" 94
page_has "Calculation Menus" 96
page_has "(TESTCORR)" 98
page_has "(TIME)" 102
page_has "Importing WinFlow and Flow Pro Tests" 106
page_has "OPERATOR, HEADNUM" 110
page_has "Graph, Report and Valve Lift Options" 111
page_has "Flow Bench Specs" 8
supp_text=$(pdftotext "$supp" -)
grep -q "Supplement" <<<"$supp_text" || { echo "the supplement has no title"; exit 1; }
echo "manuals ok: $pages pages"
