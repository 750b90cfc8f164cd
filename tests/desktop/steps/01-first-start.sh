# A first start on an empty program home is quiet: the main window comes up and no box asks or
# warns about anything (no configuration error, no crash question).
only_main_window() { [ -z "$(window_titles | grep -v -E "^($MAIN_TITLE)$")" ]; }

start_program
wait_window "$MAIN_TITLE"
wait_active "$MAIN_TITLE"
stays 2500 "a quiet first start (nothing but the main window)" only_main_window
shot first-start
