#!/usr/bin/env bash
# Printing in the real program in tmux: the standings with their cross table and the short
# standings go to the printer file named by DAMCLUB_PRINTER, with the report heading typed at
# print time; the cross table on the screen; a player's card from the exit prompt.
#
# usage: bash print_reports.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
PRN="$WORK/printer.out"

PLAYERS=("Jansen,Utrecht,JA" "de Vries,Zeist,DV" "Bakker,Houten,BA" "Visser,Bunnik,VI")
# Games: Jansen beats de Vries, Bakker and Visser draw, de Vries loses to Visser. Points 2-1-0
# give Visser 3, Jansen 2, Bakker 1, de Vries 0; the results columns follow that order. The
# Sonneborn-Berger value adds each opponent's points times one's own game code against him:
# Visser 1 (the draw with Bakker), Bakker 3 (the draw with Visser), the others 0.

# report_heading LINE1 LINE2: the two heading lines asked before a report.
report_heading() {
  wait_for "first heading line" row_starts 10 "$(trimr "$(vt 45)")" || return 1
  wait_for "first heading field" cursor_at 1 11 || return 1
  typed "$1"
  keys Enter
  wait_for "second heading line" row_starts 12 "$(trimr "$(vt 46)")" || return 1
  wait_for "second heading field" cursor_at 1 13 || return 1
  typed "$2"
  keys Enter
}
printer_has_line() { printed_text "$PRN" | grep -qxF -- "$1"; }
printer_lines_after() { printed_text "$PRN" | grep -A"$2" -xF -- "$1"; }

session() {
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$PRN"
  new_competition DRUK "Groep A" 0 "${PLAYERS[@]}" || return
  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  result_line 4 JA DV 2 "2-0" || return
  result_line 5 BA VI 1 "1-1" || return
  result_line 6 DV VI 0 "0-2" || return
  keys Escape
  wait_for "entry menu" screen_has "$(vt 173)" || return
  wait_for "entry menu waits" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"

  # The standings with the cross table.
  menu 35 37 || return
  report_heading "Clubkampioenschap 2026" "Stand met kruistabel" || return
  standings_computed || return
  local name="$(pad "Groep A" 20)"
  wait_for "standings printed" printer_has_line "$(repeat = 62)" || return
  local heading
  heading=$(printed_text "$PRN" | head -4)
  [[ "$(trimr "$(sed -n 1p <<<"$heading")")" == "Clubkampioenschap 2026" ]] ||
    fail "first heading line: '$(sed -n 1p <<<"$heading")'"
  [[ "$(trimr "$(sed -n 2p <<<"$heading")")" == "Stand met kruistabel" ]] ||
    fail "second heading line: '$(sed -n 2p <<<"$heading")'"
  [[ "$(sed -n 3p <<<"$heading")" == "$(vt 47)6.14$(vt 48)08.06.1992" ]] ||
    fail "version line: '$(sed -n 3p <<<"$heading")'"
  [[ "$(sed -n 4p <<<"$heading")" =~ ^"$(vt 50)$(date +%e-%_m-%Y)   "[\ 12][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] ||
    fail "date line: '$(sed -n 4p <<<"$heading")'"
  # Title: the name between rules of stars as long as the name without its blanks.
  printer_lines_after "*******" 2 | grep -qxF -- "$name" || fail "title with the name"
  # Heading of the table: number and name columns blank, the codes in standings order, the
  # score columns; then rows of place, (previous place), name, cells, games, won-drawn-lost,
  # points; a rule of "=" over the whole width.
  local head="$(repeat ' ' 28)VI JA BA DV  $(vt 195)$(vt 196)"
  printer_has_line "$head" || fail "table heading: want '$head'"
  local rows=(
    " 1(--) $(pad Visser 20) *  .  1  2   2  1- 1- 0  3   1"
    " 2(--) $(pad Jansen 20) .  *  .  2   1  1- 0- 0  2   0"
    " 3(--) $(pad Bakker 20) 1  .  *  .   1  0- 1- 0  1   3"
    " 4(--) $(pad "de Vries" 20) 0  0  .  *   2  0- 0- 2  0   0"
  )
  local table r i=0
  table=$(printer_lines_after "$head" 6)
  [[ "$(sed -n 2p <<<"$table")" == "$(repeat = 62)" ]] || fail "rule under the heading"
  for r in "${rows[@]}"; do
    i=$((i + 1))
    local got
    got=$(sed -n "$((i + 2))p" <<<"$table")
    [[ "$got" == "$r" ]] || fail "standings row $i: '$got', want '$r'"
  done
  [[ "$(sed -n 7p <<<"$table")" == "$(repeat = 62)" ]] || fail "rule under the table"

  # The short standings: games-points per player.
  local before
  before=$(wc -c <"$PRN")
  menu 35 39 || return
  report_heading "Clubkampioenschap 2026" "Beknopte stand" || return
  local short="$(repeat ' ' 28) $(vt 194)$(vt 196)"
  wait_for "short standings printed" printer_has_line "$short" || return
  ((before < $(wc -c <"$PRN"))) || fail "the short standings were not added to the printer file"
  local list
  list=$(printer_lines_after "$short" 6)
  [[ "$(sed -n 2p <<<"$list")" == "$(repeat - 37)" ]] || fail "rule of the short list: '$(sed -n 2p <<<"$list")'"
  local short_rows=(" 1(--) $(pad Visser 20)  2- 3   1" " 2(--) $(pad Jansen 20)  1- 2   0"
    " 3(--) $(pad Bakker 20)  1- 1   3" " 4(--) $(pad "de Vries" 20)  2- 0   0")
  i=0
  for r in "${short_rows[@]}"; do
    i=$((i + 1))
    local got
    got=$(sed -n "$((i + 2))p" <<<"$list")
    [[ "$got" == "$r" ]] || fail "short row $i: '$got', want '$r'"
  done

  # The cross table on the screen, in the same order.
  wait_for "menu after printing" row_has 3 "$(vt 11 | tr -d '\\')" || return
  # The message row says where the printout went: the printer file.
  local said
  said="$(vt 920)$PRN"
  wait_for "printout's place on row 25" row_starts 25 "${said:0:79}" || return
  menu 35 36 || return
  wait_for "cross table" row_starts 1 "$(vt 205)" || return
  at_is 3 7 "$(vt 206)" || fail "name heading: '$(row 3)'"
  at_is 3 28 "1234" || fail "column places: '$(row 3)'"
  at_is 3 49 "$(vt 208)" || fail "games heading: '$(row 3)'"
  local cells=(" 1│--│$(pad Visser 20)│$(pad '*.12' 20)║ 2║ 1│ 1│ 0║ 3║"
    " 2│--│$(pad Jansen 20)│$(pad '.*.2' 20)║ 1║ 1│ 0│ 0║ 2║"
    " 3│--│$(pad Bakker 20)│$(pad '1.*.' 20)║ 1║ 0│ 1│ 0║ 1║"
    " 4│--│$(pad "de Vries" 20)│$(pad '00.*' 20)║ 2║ 0│ 0│ 2║ 0║")
  i=0
  for r in "${cells[@]}"; do
    i=$((i + 1))
    at_is $((3 + i)) 1 "$r" || fail "cross table row $((3 + i)): '$(row $((3 + i)))', want '$r'"
  done
  row_starts 25 "<ESC> <ENTER> <PgDn> <PgUp> ↑ ↓ → ←" || fail "keys on row 25: '$(row 25)'"
  keys Escape

  # A player's card from the exit prompt: Visser, his two games in player-number order.
  wait_for "menu after the cross table" row_has 3 "$(vt 11 | tr -d '\\')" || return
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return
  keys y
  wait_for "player question" cursor_at 50 3 || return
  typed VI
  wait_for "player card" row_starts 3 "$(vt 249)$(vt 250)" || return
  at_is 4 41 "  2  1  1  0   3" || fail "Visser's counts: '$(row 4)'"
  [[ "$(row 8)" == "$(pad "de Vries" 20) 2" ]] || fail "first opponent: '$(row 8)'"
  [[ "$(row 9)" == "$(pad Bakker 20) 1" ]] || fail "second opponent: '$(row 9)'"
  keys Space
  wait_for "player question again" cursor_at 50 3 || return
  keys Enter
  leave_program || return
  [[ -e "$WORK/LPT1.PRN" ]] && fail "LPT1.PRN written although DAMCLUB_PRINTER names another file"
}

session
check_stderr_clean
finish
