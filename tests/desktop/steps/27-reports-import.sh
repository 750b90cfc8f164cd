# Printed reports a customer keeps, into a PDF file, and the Flow Pro import. The delivered
# SBC-Ported compared with SBC-Stock, printed with the test comments and conditions; its engine
# estimate report with the head, head details, bench and engine pages; the blank worksheet with the
# flow bench page. Then Import Flow Pro File with a file of three tests: its options menu opens on
# its choices and the file's name, and "Load File" imports at once into FLOWTEST.FloPro1; a second
# import of the same file is declined at the replace question and changes nothing; the file added to
# the current test writes it only after Yes to the save question.

export CORVANTA_PRINT_PDF="$WALK_OUT/reports-printed.pdf"
rm -f "$CORVANTA_PRINT_PDF"
kill_program
start_program
# The reload question (after a kill) comes before the start-up notice, once each run.
notice_or_question() {
    has_window "$NOTICE_TITLE" || has_window "Load Available Data for Last Test \\?"
}
wait_until "the start-up notice or the reload question" notice_or_question
if has_window "Load Available Data for Last Test \\?"; then
    answer_box "Load Available Data for Last Test \\?" n
fi
close_notice
wait_active "$MAIN_TITLE"

pdf_written() { [ -s "$CORVANTA_PRINT_PDF" ] && pdfinfo "$CORVANTA_PRINT_PDF" >/dev/null 2>&1; }
pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ {print $2}'; }

# Every page of a printed report holds more than its page header (the header's own lines, the
# title comments and the page number left out).
no_header_only_page() {
    local pdf=$1 p pages
    pages=$(pdf_pages "$pdf")
    for ((p = 1; p <= pages; p++)); do
        text=$(pdftotext -layout -f "$p" -l "$p" "$pdf" -)
        own=$(grep -v -E 'This Report Printed:|^ *[0-9]+:[0-9]+ [ap]m|Page: *[0-9]+|^ *Test: |^ *Customer: |^ *Blank Worksheet *$|^[[:space:]]*$' <<<"$text")
        [ -n "$own" ] || fail "page $p of $pdf holds only its header"
    done
}

# Print Results from the report window with the given report boxes of the print options ticked
# and the others unticked; the printout is kept as page images named NAME.
print_report() {
    local name=$1 box want b
    shift
    rm -f "$CORVANTA_PRINT_PDF"
    bar_command Print frmDispGrid
    wait_until "Print Results in the Print menu" has_line "item=Print Results|on|"
    click_rect "$(state | grep -F "item=Print Results|on|" | head -n1 | cut -d'|' -f3)"
    wait_active "Print Reports Options"
    for box in 0 1 2 3 4 5 6 7 12; do
        want=off
        for b in "$@"; do [ "$b" = "$box" ] && want=on; done
        set_check "PrntOptns/Check3D1($box)" "$want"
    done
    shot "print-options-$name"
    click_widget "PrntOptns/Command1(2)"
    wait_until "the $name printed into $CORVANTA_PRINT_PDF" pdf_written
    sleep 0.5
    page_images "$CORVANTA_PRINT_PDF" "$name"
    cp "$CORVANTA_PRINT_PDF" "$WALK_OUT/printed-$name.pdf"
    click_widget "PrntOptns/Command1(3)"   # Close
    wait_no_window "Print Reports Options"
}

# ---- the comparison of two delivered examples -------------------------------------------------
open_example SBC-Ported SBC-P
bar_command Report
wait_active "Report Options"
click_widget "frmCalcData/Combo1(1)"
keys End Up Up Up Up Up Up Up Return   # "Compare CFM, Avg or 1 Cyl"
type_chosen() { widget_text "frmCalcData/Combo1(1)" | grep -q "^$1"; }
wait_until "the comparison type chosen" type_chosen "Compare CFM, Avg or 1 Cyl"
click_widget frmCalcData/Command3
answer_box "Corvanta" Return
wait_active "Open Test File"
choose_test EXAMPLES SBC-S "SBC-Stock"
click_widget Rtrvfile/Command1
comparison_shown() { widget_text frmMain/txtResults | grep -q '^Comparison of Two Tests'; }
wait_until "the comparison text" comparison_shown
shot comparison-of-examples

# Test comments and test conditions: the comparison ends on its last page, no page of a header alone.
print_report comparison 1 2
no_header_only_page "$WALK_OUT/printed-comparison.pdf"
last_page=$(pdftotext -layout -f "$(pdf_pages "$WALK_OUT/printed-comparison.pdf")" "$WALK_OUT/printed-comparison.pdf" -)
grep -q "Avg Exhaust" <<<"$last_page" || fail "the comparison's last page does not end with its exhaust rows"

# ---- the engine estimate report with its spec pages -----------------------------------------
bar_command "Report Types" frmDispGrid
wait_active "Report Options"
click_widget "frmCalcData/Combo1(1)"
keys End Return                         # "Engine Performance Est."
wait_until "the engine estimate chosen" type_chosen "Engine Performance Est."
click_widget frmCalcData/Command3
engine_summary_shown() { widget_text frmMain/txtResults | grep -q '^Engine Summary:'; }
wait_until "the engine summary" engine_summary_shown
print_report engine-specs 0 1 2 4 5 7
no_header_only_page "$WALK_OUT/printed-engine-specs.pdf"
# A heading stays with what it heads: the page with the head's heading holds its table too.
pages=$(pdf_pages "$WALK_OUT/printed-engine-specs.pdf")
for ((p = 1; p <= pages; p++)); do
    page_text=$(pdftotext -layout -f "$p" -l "$p" "$WALK_OUT/printed-engine-specs.pdf" -)
    if grep -q "Head File:" <<<"$page_text"; then
        grep -q "Port Length" <<<"$page_text" || fail "page $p ends with the head's heading; its table is on the next page"
    fi
done

# ---- the blank worksheet with the flow bench page -----------------------------------------------
rm -f "$CORVANTA_PRINT_PDF"
bar_command Print frmDispGrid
wait_until "Print Results in the Print menu" has_line "item=Print Results|on|"
click_rect "$(state | grep -F "item=Print Results|on|" | head -n1 | cut -d'|' -f3)"
wait_active "Print Reports Options"
for box in 5 11; do set_check "PrntOptns/Check3D1($box)" on; done
for box in 8 9 10; do set_check "PrntOptns/Check3D1($box)" off; done
click_widget "PrntOptns/Command1(0)"
wait_until "the worksheet printed" pdf_written
sleep 0.5
page_images "$CORVANTA_PRINT_PDF" worksheet-bench
cp "$CORVANTA_PRINT_PDF" "$WALK_OUT/printed-worksheet-bench.pdf"
click_widget "PrntOptns/Command1(3)"
wait_no_window "Print Reports Options"
no_header_only_page "$WALK_OUT/printed-worksheet-bench.pdf"
# The labels stand clear of their fill-in lines: more than a blank between them.
worksheet_text=$(pdftotext -layout "$WALK_OUT/printed-worksheet-bench.pdf" -)
grep -F 'Manometer Pressure, "water' <<<"$worksheet_text" | grep -E '"water {2,}_' >/dev/null ||
    fail "the worksheet's labels touch their fill-in lines"

bar_command Back frmDispGrid
wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
wait_active "$MAIN_TITLE"

# ---- Import Flow Pro File ------------------------------------------------------------------------
import_dir="$CORVANTA_HOME/KZRDAT/FlowPro"
mkdir -p "$import_dir"
cp "$here/../fixtures/import/FLOWTEST.FP3" "$import_dir/"

open_flowpro_options() {
    menu_click File "Import Flow Pro File"
    answer_box "Corvanta" Return
    wait_window "Open Test File"
    wait_active "Open Test File"
    read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
    click_at $((x + 30)) $((y + 8))
    type_text FlowPro
    flowpro_listed() { widget_text Rtrvfile/Panel3D3 | grep -q -E '^[12] Tests in Library'; }
    wait_until "the FlowPro folder listed" flowpro_listed
    read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
    click_at $((x + 30)) $((y + 8))
    type_text FLOWTEST.FP
    wait_until "FLOWTEST.FP3 chosen" text_is Rtrvfile/Panel3D2 "Chosen File: FLOWTEST.FP3"
    shot "${1:-}flowpro-preview"
    click_widget Rtrvfile/Command1
    sleep 1
    if has_window "Update Current File before Opening New Test"; then
        answer_box "Update Current File before Opening New Test" n
    fi
    wait_window "Import Flow Pro File"
    wait_active "Import Flow Pro File"
}

open_flowpro_options
# Every list shows its choice, the name box the file's name without the point before its extension.
for row in "1|No" "2|No" "3|New Test File" "5|1 INT1" "6|3 INT2" "7|# 1"; do
    wait_until "the list of row ${row%%|*} showing '${row#*|}'" text_is "frmCalcData/Combo1(${row%%|*})" "${row#*|}"
done
text_is "frmCalcData/CalcData(4)" FLOWTEST || fail "the new test name is '$(widget_text "frmCalcData/CalcData(4)")', not FLOWTEST"
shot flowpro-options
click_widget frmCalcData/Command3       # Load File, nothing changed
# The name message, then the note (both under the program's title).
wait_window "Corvanta"
wait_active "Corvanta"
shot flowpro-name
keys Return
sleep 1
wait_window "Corvanta"
wait_active "Corvanta"
shot flowpro-note
keys Return
wait_no_window "Open Test File"
wait_active ".*\[ FLOWTEST.FloPro1 \]"
shot flowpro-imported
[ -f "$import_dir/FLOWTEST.FloPro1" ] || fail "FLOWTEST.FloPro1 was not written"
cmp -s "$here/../fixtures/import/FLOWTEST.FP3" "$import_dir/FLOWTEST.FP3" || fail "the Flow Pro file was changed"

# The same import again: the saved test exists, No to replacing it saves nothing.
saved_before=$(md5sum <"$import_dir/FLOWTEST.FloPro1")
sleep 1
open_flowpro_options again-
# Esc in an open list closes the list; the menu stays, its choice unchanged.
click_widget "frmCalcData/Combo1(3)"
wait_until "the list of row 3 open" has_line "popup=Add to Current Test|"
shot flowpro-list-open
keys Escape
wait_until "the list of row 3 closed" eval '! has_line "popup=Add to Current Test|"'
sleep 0.5
has_window "Import Flow Pro File" || fail "Esc in an open list closed the whole options menu"
text_is "frmCalcData/Combo1(3)" "New Test File" || fail "Esc in the list changed its choice"
wait_active "Import Flow Pro File"
click_widget frmCalcData/Command3
answer_box "File Name Already Exists" n flowpro-exists
wait_active ".*\[ FLOWTEST.FloPro1 \]|Open Test File"
if has_window "Open Test File"; then
    click_widget Rtrvfile/Command4      # Cancel
    wait_no_window "Open Test File"
fi
wait_active ".*\[ FLOWTEST.FloPro1 \]"
[ "$(md5sum <"$import_dir/FLOWTEST.FloPro1")" = "$saved_before" ] || fail "No to replacing still wrote the file"
shot flowpro-not-replaced

# The same file added to the current test (FLOWTEST.FloPro1, flows as recorded): the test's file is
# written over only after Yes to the question; No leaves it as it was.
for answer in n y; do
    saved_before=$(md5sum <"$import_dir/FLOWTEST.FloPro1")
    sleep 1
    open_flowpro_options "add-$answer-"
    click_widget "frmCalcData/Combo1(3)"
    wait_until "the list of row 3 open" has_line "popup=Add to Current Test|"
    keys Up
    keys Return
    wait_until "Add to Current Test chosen" text_is "frmCalcData/Combo1(3)" "Add to Current Test"
    click_widget frmCalcData/Command3
    answer_box "Add to Current Test" "$answer" "flowpro-add-question-$answer"
    if [ "$answer" = y ]; then
        answer_box "Corvanta" Return flowpro-add-note
    fi
    wait_active ".*\[ FLOWTEST.FloPro1 \]|Open Test File"
    if has_window "Open Test File"; then
        click_widget Rtrvfile/Command4      # Cancel
        wait_no_window "Open Test File"
    fi
    wait_active ".*\[ FLOWTEST.FloPro1 \]"
    after=$(md5sum <"$import_dir/FLOWTEST.FloPro1")
    if [ "$answer" = n ]; then
        [ "$after" = "$saved_before" ] || fail "No to the save question still wrote the test"
    else
        [ "$after" != "$saved_before" ] || fail "Yes to the save question wrote nothing"
    fi
    shot "flowpro-added-$answer"
done
