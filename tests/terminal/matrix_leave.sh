#!/usr/bin/env bash
# Leaving the results matrix with Esc, in the real program in tmux: Esc in the middle of a row
# asks what to do; "keep" leaves the rows confirmed so far (the row being typed as it was),
# "put back" leaves the results as they were when the entry began. F1 shows the matrix's keys.
# The group file written on leaving holds what was kept.
#
# usage: bash matrix_leave.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"

PLAYERS=("Aarts,Arnhem,AA" "Bos,Breda,BB" "Claes,Cuijk,CC" "Dekker,Delft,DD")
need LEAVE_PROMPT 910
need KEEP 911
need PUT_BACK 912
need HELP_TITLE 900
need HELP_ESC 905

# The matrix entry screen, waiting for the first cell of player 1's row (row 8, after the
# name and the diagonal).
start_matrix() {
  menu 26 29 || return 1
  wait_for "matrix menu" screen_has "$(vt 245)" || return 1
  wait_for "matrix menu waits" list_waits || return 1
  typed "$(vt 245 | cut -c1 | tr 'A-Z' 'a-z')"
  wait_for "first row" cursor_at 22 8 || return 1
}

# leave_with ITEM: Esc in the current row, the question, and the item chosen by its number.
leave_with() {
  keys Escape
  wait_for "leave question" row_starts 3 "$LEAVE_PROMPT" || return 1
  screen_has "$KEEP" || fail "the question lacks '$KEEP': '$(screen)'"
  screen_has "$PUT_BACK" || fail "the question lacks '$PUT_BACK'"
  wait_for "leave question waits" cursor_at 12 25 || return 1
  typed "$1"
  wait_for "menu after leaving the matrix" row_has 3 "$(vt 11 | tr -d '\\')" || return 1
}

# two_rows ROW1 CELL ITEM: row 1 typed and confirmed, the first cell of row 2 typed, then Esc
# and the leave question answered with ITEM.
two_rows() {
  typed "$1"
  wait_for "confirmation of row 1" row_has 8 "Akkoord? (J/N)" || return 1
  typed j
  wait_for "row 2" cursor_at 23 9 || return 1
  typed "$2"
  leave_with "$3"
}

# results P: player P's result cells against players 1..4 in the file written on leaving.
results() { "$TOOL" dump "$WORK/MAT.1" | jq -r ".SPELER[$(($1 - 1))].RESULT[0:4] | map(tostring) | join(\" \")"; }

session() {
  start_logged xterm-256color
  new_competition MAT "Groep A" 0 "${PLAYERS[@]}" || return

  # F1 on a cell shows the matrix's keys; any key closes the window.
  start_matrix || return
  keys F1
  wait_for "matrix help" screen_has " $HELP_TITLE " || return
  screen_has "$HELP_ESC" || fail "the help lacks '$HELP_ESC'"
  keys Space
  wait_for "help closed" cursor_at 22 8 || return
  screen_lacks " $HELP_TITLE " || fail "the help window stayed"

  # Row 1 confirmed (beats 2, draws with 3, no game against 4); row 2 begun; Esc, keep.
  two_rows "21." 2 1 || return

  # Again: row 1 typed anew and confirmed, row 2 begun; Esc, put back: row 1 as kept above.
  start_matrix || return
  two_rows "000" 1 2 || return
  leave_program || return

  [[ -x "$TOOL" ]] || { echo "note: $TOOL not built, the group file is not dumped"; return; }
  # 99: no game; the diagonal is never a game.
  [[ "$(results 1)" == "99 2 1 99" ]] || fail "player 1's row is '$(results 1)', not the row kept"
  [[ "$(results 2)" == "0 99 99 99" ]] || fail "player 2's row is '$(results 2)': the row begun was kept"
  [[ "$(results 3)" == "1 99 99 99" ]] || fail "player 3's row is '$(results 3)'"
}

session
check_stderr_clean
finish
