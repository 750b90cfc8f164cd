# Make Copy of a category (the customer list's right-click menu in the Open dialog): a long copy
# shows its progress box while the screens stay drawn, and Stop ends it and keeps nothing; a copy
# never follows a link out of the library, leaves it out and says so.
archive="$CORVANTA_HOME/KZRDAT/Archive"
mkdir -p "$archive"
cp "$CORVANTA_HOME/KZRDAT/EXAMPLES/SBC-Stock" "$archive/"
truncate -s 8G "$archive/video.raw"   # sparse: long to copy, nothing on the disk (listed after the test)

# copy_archive: Make Copy of the first customer (Archive sorts first), the copy's name as offered.
copy_archive() {
    menu_click File "Open (from all saved tests)"
    wait_active "Open Test File"
    read -r x y w h <<<"$(widget_rect Rtrvfile/List1)"
    xdotool mousemove --sync $((x + 30)) $((y + 8)) click 3
    wait_until "the customer menu" has_line "item=Make Copy|on|"
    click_rect "$(state | grep -F "item=Make Copy|on|" | head -n1 | cut -d'|' -f3)"
    wait_window "Add New Customer"
    wait_active "Add New Customer"
    wait_until "the name offered" has_line "|Copy of Archive"
    keys Return
}

copy_archive
wait_window "Making a copy of Archive"
wait_active "Making a copy of Archive"
shot category-copy-progress
keys Escape
answer_box "Corvanta" Return category-copy-stopped
[ ! -e "$CORVANTA_HOME/KZRDAT/Copy of Archive" ] || fail "a stopped copy left 'Copy of Archive' behind"
wait_active "Open Test File"
click_widget Rtrvfile/Command4                    # Cancel
wait_no_window "Open Test File"
wait_active "$MAIN_TITLE"

# A link to the root of the system in the category: left out, and said so.
rm -f "$archive/video.raw"
ln -s / "$archive/system-root"
copy_archive
wait_window "Corvanta"
wait_active "Corvanta"
shot category-copy-links
links_box=$(window_rect "Corvanta")
keys Return
# Then the usual note of a new customer, a box of the same title.
added_box() { has_window "Corvanta" && [ "$(window_rect "Corvanta")" != "$links_box" ]; }
wait_until "the note that the copy was added" added_box
answer_box "Corvanta" Return
wait_active "Open Test File"
[ -f "$CORVANTA_HOME/KZRDAT/Copy of Archive/SBC-Stock" ] || fail "the copy lacks SBC-Stock"
[ ! -e "$CORVANTA_HOME/KZRDAT/Copy of Archive/system-root" ] || fail "the copy followed or kept the link"
click_widget Rtrvfile/Command4
wait_no_window "Open Test File"
wait_active "$MAIN_TITLE"
rm -rf "$archive" "$CORVANTA_HOME/KZRDAT/Copy of Archive"
