#!/usr/bin/env bash
# A player withdraws mid-season, in the real program in tmux: after a first standings
# computation he is deleted, the last player takes his number, his games are gone, and the next
# standings show every remaining player's previous place as it was in the first standings.
#
# usage: bash withdrawn_player.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8

PLAYERS=("Aarts,Arnhem,AA" "Bruin,Breda,BB" "Claes,Cuijk,CC" "Dirks,Delft,DD" "Eijk,Ede,EE")
# Points 2-1-0, rounded keys of 1000 x points - 10 x games: Aarts beats Bruin and draws with
# Eijk (2980), Claes beats Dirks (1990), Eijk 990, Bruin and Dirks -10 (tied: Bruin first, the
# lower number). Places: Aarts 1, Claes 2, Eijk 3, Bruin 4, Dirks 4.
# Claes withdraws: Eijk becomes number 3, Dirks loses his only game (key 0) and passes Bruin.

cross_row_is() { at_is $((3 + $1)) 1 "$(rjust "$2" 2)│$3│$(pad "$4" 20)│"; }

session() {
  start_logged xterm-256color
  new_competition WEG "Groep A" 0 "${PLAYERS[@]}" || return
  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  result_line 4 AA BB 2 "2-0" || return
  result_line 5 CC DD 2 "2-0" || return
  result_line 6 EE AA 1 "1-1" || return
  keys Escape
  wait_for "entry menu" screen_has "$(vt 173)" || return
  wait_for "entry menu waits" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"

  # First standings, previous places kept: players new to the standings have none ("--").
  menu 35 36 || return
  wait_for "previous places question" screen_has "$(vt 188)" || return
  wait_for "question waits" list_waits || return
  typed "$(vt 117 | cut -c1 | tr 'A-Z' 'a-z')"
  wait_for "cross table" row_starts 1 "$(vt 205)" || return
  local i=0 r
  # Dirks shares place 4 with Bruin: his place is not repeated.
  for r in "1:Aarts" "2:Claes" "3:Eijk" "4:Bruin" ":Dirks"; do
    i=$((i + 1))
    cross_row_is "$i" "${r%:*}" "--" "${r#*:}" || fail "first standings row $i: '$(row $((3 + i)))'"
  done
  keys Escape

  # Claes withdraws.
  menu 21 25 || return
  wait_for "which player to delete" row_starts 25 "$(vt 159)" || return
  wait_for "player field" cursor_at 45 25 || return
  typed CC
  wait_for "confirmation" row_starts 25 "$(vt 361) 3 Claes$(vt 363)" || return
  typed "$(vt 57)"
  wait_for "deleted" screen_has "$(vt 161)Claes" || return
  keys Space
  wait_for "menu after deleting" row_has 3 "$(vt 11 | tr -d '\\')" || return
  row_has 24 "$(vt 83)4" || fail "four players left: '$(row 24)'"
  menu 21 23 || return
  wait_for "name entry form" cursor_at 5 4 || return
  player_row_is 3 Eijk Ede EE || fail "the last player does not take number 3: '$(row 6)'"
  [[ -z "$(trimr "$(at 8 5 20)")" ]] || fail "a fifth player is still listed: '$(row 8)'"
  keys Escape

  # Second standings: the order of the remaining players, Dirks without his game.
  menu 35 36 || return
  wait_for "previous places question" screen_has "$(vt 188)" || return
  wait_for "question waits" list_waits || return
  typed "$(vt 117 | cut -c1 | tr 'A-Z' 'a-z')"
  wait_for "cross table" row_starts 1 "$(vt 205)" || return
  i=0
  for r in "Aarts" "Eijk" "Dirks" "Bruin"; do
    i=$((i + 1))
    at_is $((3 + i)) 7 "$(pad "$r" 20)" || fail "second standings, place $i: '$(row $((3 + i)))'"
  done
  at_is 6 49 " 0║" || fail "Dirks still has a game: '$(row 6)'"
  # The places of the first standings stay with their players after the deletion.
  i=0
  for r in " 1 Aarts" " 3 Eijk" " 4 Dirks" " 4 Bruin"; do
    i=$((i + 1))
    at_is $((3 + i)) 4 "${r:0:2}" || fail "previous place of ${r:3}: '$(row $((3 + i)))', want ${r:0:2}"
  done
  keys Escape
  leave_program || return
}

session
check_stderr_clean
finish
