# Import WinFlow File from the File menu: the notice, the Open dialog with the WinFlow pair in a
# customer folder, its preview, the options menu (test 2, the comments of HEAD1.TXT), the name
# message and the note; the imported test is then the current test, saved as HEAD1.WF2, and the
# WinFlow files are left as they were.
import_dir="$CORVANTA_HOME/KZRDAT/Imports"
mkdir -p "$import_dir"
for f in HEAD1.DAT HEAD1.FTD HEAD1.TXT; do cp "$here/../fixtures/import/$f" "$import_dir/"; done

text_has() { widget_text "$1" | grep -q -F "$2"; }

menu_click File "Import WinFlow File"
answer_box "Corvanta" Return import-notice
wait_window "Open Test File"
wait_active "Open Test File"

# The customer folder, then the data file of the pair: the preview shows the WinFlow header.
read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
click_at $((x + 30)) $((y + 8))
type_text "Imports"
wait_until "the Imports folder listed" text_is Rtrvfile/Panel3D3 "3 Tests in Library"
read -r x y w h <<<"$(widget_rect Rtrvfile/List2)"
click_at $((x + 30)) $((y + 8))   # the first file: HEAD1.DAT
wait_until "HEAD1.DAT chosen" text_is Rtrvfile/Panel3D2 "Chosen File: HEAD1.DAT"
shot import-preview
click_widget Rtrvfile/Command1
# After the earlier steps the current test has changes: they are not kept.
sleep 1
if has_window "Update Current File before Opening New Test"; then
    answer_box "Update Current File before Opening New Test" n
fi

# The options menu, modal over the Open dialog.
wait_window "Import WinFlow File"
wait_active "Import WinFlow File"
shot import-options
click_widget "frmCalcData/Combo1(1)"
keys 2 Return
wait_until "test 2 picked" text_is "frmCalcData/Combo1(1)" "2"
click_widget "frmCalcData/Combo1(2)"
keys H Return
wait_until "the comments of HEAD1.TXT" text_has frmCalcData/Text1 "Comments of the WinFlow test"
shot import-options-chosen
click_widget frmCalcData/Command3
wait_no_window "Import WinFlow File"

# The name message and the note follow each other under the same title.
wait_active "Corvanta"
shot import-name
keys Return
sleep 1
wait_window "Corvanta"
wait_active "Corvanta"
shot import-note
keys Return
# Under metric units the bench's range flows are litres a second: the file's range flows, in cubic
# feet a minute, match none of them, and the read-error message naming the saved file follows.
if [ "${WALK_METRIC:-0}" = 1 ]; then
    sleep 1
    answer_box "Corvanta" Return import-read-errors
else
    wait_no_window "Corvanta"
fi
wait_no_window "Open Test File"
wait_active ".*\[ HEAD1.WF2 \]"
shot import-done

[ -f "$import_dir/HEAD1.WF2" ] || fail "HEAD1.WF2 was not written"
for f in HEAD1.DAT HEAD1.FTD; do
    cmp -s "$here/../fixtures/import/$f" "$import_dir/$f" || fail "$f was changed by the import"
done
