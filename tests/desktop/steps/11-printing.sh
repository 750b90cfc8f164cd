# Printing, into a PDF file and never to a real printer: the program starts again with
# CORVANTA_PRINT_PDF set. The 4-cylinder example's results report with some options ticked, then
# the head screen's blank worksheet, which leaves the head's fields as they were.

export CORVANTA_PRINT_PDF="$WALK_OUT/printed.pdf"
rm -f "$CORVANTA_PRINT_PDF"

kill_program
start_program
# After the kill the program may offer the last test back (before the start-up notice): not
# wanted here.
notice_or_question() {
    has_window "$NOTICE_TITLE" || has_window "Load Available Data for Last Test \\?"
}
wait_until "the start-up notice or the reload question" notice_or_question
if has_window "Load Available Data for Last Test \\?"; then
    answer_box "Load Available Data for Last Test \\?" n
fi
close_notice
wait_active "$MAIN_TITLE"

# The 4-cylinder example: the EXAMPLES customer, then the test, each found by typing its name in
# the Open dialog's lists.
menu_click File "Open (from all saved tests)"
wait_active "Open Test File"
choose_test EXAMPLES Moto4V "Moto4V-Metric"
click_widget Rtrvfile/Command1
# A metric test in a program set to English units: it says the numbers are converted.
answer_box "Corvanta" Return metric-test-converted
wait_no_window "Open Test File"
wait_active ".*\[ Moto4V-Metric \]"

pdf_written() { [ -s "$CORVANTA_PRINT_PDF" ] && pdfinfo "$CORVANTA_PRINT_PDF" >/dev/null 2>&1; }

# Report, then Print Results from the report window's Print menu.
bar_command Report
wait_active "Report Options"
click_widget frmCalcData/Command3
wait_no_window "Report Options"
wait_until "the report grid" has_widget frmMain/GrdOut
bar_command Print frmDispGrid
wait_until "Print Results in the Print menu" has_line "item=Print Results|on|"
shot print-menu
click_rect "$(state | grep -F "item=Print Results|on|" | head -n1 | cut -d'|' -f3)"
wait_active "Print Reports Options"
# Head specs, test comments, test conditions and bench specs on the report.
for box in 0 1 2 5; do click_widget "PrntOptns/Check3D1($box)"; done
shot print-options
click_widget "PrntOptns/Command1(2)"
wait_until "the report printed into $CORVANTA_PRINT_PDF" pdf_written
sleep 0.5
pdftotext -layout "$CORVANTA_PRINT_PDF" "$WALK_OUT/printed-report.txt" || fail "pdftotext cannot read the report"
grep -q "Page: 1" "$WALK_OUT/printed-report.txt" || fail "the printed report has no 'Page: 1'"
grep -q "Moto4V-Metric" "$WALK_OUT/printed-report.txt" || fail "the printed report does not name the test"
page_images "$CORVANTA_PRINT_PDF" report
shot report-printed
if has_window "Print Reports Options"; then
    click_widget "PrntOptns/Command1(3)"   # Close
    wait_no_window "Print Reports Options"
fi
bar_command Back frmDispGrid
wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'

# The head screen's blank worksheet: printed from a blank copy; the fields stay as they were.
mv "$CORVANTA_PRINT_PDF" "$WALK_OUT/printed-report.pdf"
bar_command "Head"
wait_active "Head Specs.*"
head_fields() { state | grep -E '^widget=frmHead/(SpecData|Combo|Text)' | cut -d'|' -f1,3; }
fields_before=$(head_fields)
[ -n "$fields_before" ] || fail "no head fields seen"
shot head-before-worksheet
menu_click "File  " "Print Blank Worksheet"
answer_box "Worksheet Comment" Return worksheet-comment
wait_until "the worksheet printed into $CORVANTA_PRINT_PDF" pdf_written
wait_active "Head Specs.*"
sleep 0.5
[ "$(head_fields)" = "$fields_before" ] || fail "the head's fields changed by the worksheet:
$(diff <(echo "$fields_before") <(head_fields))"
page_images "$CORVANTA_PRINT_PDF" head-worksheet
shot head-after-worksheet
keys Escape
wait_no_window "Head Specs.*"
wait_active "$MAIN_TITLE"
