# Test Options: fewer rows of data than the test holds. Back asks "Delete Some Rows ?"; No says how
# many rows to keep and leaves the screen open with nothing deleted; the old number put back, Back
# closes the screen.

wait_active "$MAIN_TITLE"
if has_widget frmMain/frmDispGrid; then
    bar_command Back frmDispGrid
    wait_until "the report window to go" eval '! has_widget frmMain/frmDispGrid'
fi

bar_command "Test Options"
wait_active "Test Options"
rows_before=$(widget_text "frmTestOptions/SpecData(2)")
walk_log "rows of data: $rows_before"
type_rows() {
    click_widget "frmTestOptions/SpecData(2)"
    wait_focus "SpecData(2)"
    keys ctrl+a
    type_text "$1"
    keys Tab
    wait_until "rows of data $1" text_is "frmTestOptions/SpecData(2)" "$1"
}
rows_now=$((rows_before - 2))
type_rows "$rows_now"
bar_command "Back (ok)  "
answer_box "Delete Some Rows \\?" n delete-rows-question
# "Increase the spec 'Number of Rows of Data' to 7 or higher, ..." (its text is checked off-screen).
answer_box Corvanta Return increase-rows-message
wait_active "Test Options"
[ "$(widget_text "frmTestOptions/SpecData(2)")" = "$rows_now" ] || fail "the rows choice changed behind the message"

# The old number back: the screen closes without a question.
type_rows "$rows_before"
bar_command "Back (ok)  "
wait_no_window "Test Options"
wait_active "$MAIN_TITLE"
shot rows-kept
