# A reading typed into the main grid: the test temperature of point 7 becomes 70.
# The grid's cells: a header of 31 pixels, rows of 19; the temperature is the seventh column.
read -r x y w h <<<"$(widget_rect frmMain/Grid1)"
click_at $((x + 230)) $((y + 31 + 6 * 19 + 9))
wait_focus Text3 72
type_text 70
keys Return
wait_until "the next cell's editor" focus_is Text3 29.92
keys Escape
shot point-typed
