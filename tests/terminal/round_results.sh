#!/usr/bin/env bash
# A round of results in the real program in tmux: games entered by number and by code, a draw
# corrected, a game postponed; the status screen marks the standings as not up to date; after
# leaving and reopening the results are stored, the postponed game is played, and the player
# view shows them.
#
# usage: bash round_results.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"

PLAYERS=("Jansen,Utrecht,JA" "de Vries,Zeist,DV" "Bakker,Houten,BA" "Visser,Bunnik,VI")

entry_session() {
  start_logged xterm-256color
  new_competition RONDE "Groep A" 0 "${PLAYERS[@]}" || return
  # The cross table computes the standings: up to date.
  menu 35 36 || return
  standings_computed || return
  wait_for "cross table" row_starts 1 "$(vt 205)" || return
  keys Escape
  wait_for "standings up to date" row_starts 13 "$(vt 66)$(vt 117)" || return

  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  row_starts 3 "$(vt 106)│$(vt 167)" || fail "headings on row 3: '$(row 3)'"
  result_line 4 1 2 2 "2-0" || return
  at_is 4 1 " 1│Jansen" || fail "white player on row 4: '$(row 4)'"
  at_is 4 25 " 2│de Vries" || fail "black player on row 4: '$(row 4)'"
  result_line 5 BA VI 1 "1-1" || return
  at_is 5 25 " 4│Visser" || fail "black player by code on row 5: '$(row 5)'"
  result_line 6 1 3 - "$(vt 164)" || return
  # Back to the draw: the cursor passes the stored line 3 and stops in the result of line 2.
  wait_for "new line 4" cursor_at 1 7 || return
  keys Up
  wait_for "stored line 3" result_waits 6 || return
  keys Up
  wait_for "stored line 2" result_waits 5 || return
  typed 0
  wait_for "corrected result" at_is 5 51 "0-2" || return
  wait_for "on to line 3" result_waits 6 || return
  keys Escape
  wait_for "entry menu" screen_has "$(vt 173)" || return
  wait_for "entry menu waits" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"
  wait_for "standings marked as not up to date" row_starts 13 "$(vt 66)$(vt 118)" || return
  leave_program || return

  if [[ -x "$TOOL" ]]; then
    local sub
    sub=$("$TOOL" dump "$WORK/RONDE.1")
    # Cells: 2 won, 0 lost, 1 draw, 98 postponed, 99 no game.
    local expect=("Jansen [99,2,98,99]" "de Vries [0,99,99,99]" "Bakker [98,99,99,0]"
      "Visser [99,99,2,99]")
    local e
    for e in "${expect[@]}"; do
      grep -A3 -F "\"NAAM\": \"$(pad "${e% *}" 20)\"" <<<"$sub" |
        grep -qF "\"RESULT\": ${e##* }" || fail "stored results of ${e% *}: want ${e##* }"
    done
    grep -qF '"GESORTEERD": false' <<<"$sub" || fail "standings stored as up to date"
  fi
}

# player_card NUMBER-OR-CODE: the player view for one player; row 4 and the opponents.
player_card() {
  wait_for "player question" cursor_at 50 3 || return 1
  typed "$1"
  ((${#1} < 2)) && keys Enter
  wait_for "player card" row_starts 3 "$(vt 249)$(vt 250)" || return 1
}

reopen_session() {
  start_logged xterm-256color
  past_start_screen || return
  menu 11 12 || return
  wait_for "file picker" screen_has "$(pad RONDE 8) K60" || return
  wait_for "picker waits" list_waits || return
  typed 1
  wait_for "sub-competition reopened" row_starts 11 "$(vt 61)Groep A" || return
  row_starts 13 "$(vt 66)$(vt 118)" || fail "standings state after reopening: '$(row 13)'"

  # The postponed game is found on the entry screen and is played now: Jansen wins.
  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  wait_for "white player field" cursor_at 1 4 || return
  typed 1
  keys Enter
  wait_for "black player field" cursor_at 25 4 || return
  typed 3
  keys Enter
  wait_for "postponed game shown" at_is 4 55 "$(vt 171)" || return
  wait_for "result question" result_waits 4 || return
  typed 2
  wait_for "postponed game played" at_is 4 51 "2-0" || return
  wait_for "next line" cursor_at 1 5 || return
  keys Escape
  wait_for "entry menu" screen_has "$(vt 173)" || return
  wait_for "entry menu waits" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"

  # Esc at the exit prompt stays in the program and writes nothing.
  cp "$WORK/RONDE.1" "$WORK/before.1"
  cp "$WORK/RONDE.K60" "$WORK/before.K60"
  wait_for "menu bar" row_has 3 "$(vt 11 | tr -d '\\')" || return
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return
  keys Escape
  wait_for "menu again after Esc at the prompt" row_has 3 "$(vt 11 | tr -d '\\')" || return
  cmp -s "$WORK/RONDE.1" "$WORK/before.1" || fail "RONDE.1 written after Esc at the exit prompt"
  cmp -s "$WORK/RONDE.K60" "$WORK/before.K60" || fail "RONDE.K60 written after Esc at the exit prompt"

  # "Y" at the exit prompt: the player view.
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return
  keys y
  wait_for "player view" row_starts 1 "$(vt 247)" || return
  # Jansen: two games won, against de Vries and (the postponed game) Bakker.
  player_card 1 || return
  at_is 4 1 "$(pad Jansen 21)$(pad Utrecht 13)JA" || fail "Jansen's name row: '$(row 4)'"
  at_is 4 41 "  2  2  0  0   4" || fail "Jansen's counts: '$(row 4)'"
  [[ "$(row 8)" == "$(pad 'de Vries' 20) 2" ]] || fail "Jansen's first opponent: '$(row 8)'"
  [[ "$(row 9)" == "$(pad Bakker 20) 2" ]] || fail "Jansen's second opponent: '$(row 9)'"
  keys Space
  # Bakker: both games lost, the corrected one against Visser.
  player_card BA || return
  at_is 4 41 "  2  0  0  2   0" || fail "Bakker's counts: '$(row 4)'"
  [[ "$(row 8)" == "$(pad Jansen 20) 0" ]] || fail "Bakker's first opponent: '$(row 8)'"
  [[ "$(row 9)" == "$(pad Visser 20) 0" ]] || fail "Bakker's second opponent: '$(row 9)'"
  keys Space
  wait_for "player question again" cursor_at 50 3 || return
  keys Enter
  leave_program || return
}

entry_session
check_stderr_clean
reopen_session
check_stderr_clean
finish
