#!/usr/bin/env bash
# Pairing rounds in the real program in tmux, on the demo competition (12 players, 3 rounds):
# the Keizer group's next round is paired, printed and stored; its results are entered from the
# round file, and the round after is paired without a rematch. Then the points group is turned
# into a Swiss group: one player absent and the bye refused give the odd-count message and no
# pairing, two absent give a pairing of the other ten.
#
# usage: bash pairing_rounds.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
PRN="$WORK/printer.out"
printer_has_line() { printed_text "$PRN" | grep -qxF -- "$1"; }

# The yes answer typed as the text stands: the print question takes exactly that character.
YES=$(vt 57)
NO=$(vt 58)

# The pairing by standing of the loaded Keizer group for round R; checks screen, printout and
# round file against the games played so far (file PLAYED), and adds the new pairs to it.
keizer_round() {
  local r=$1 played=$2 group=$3 first
  standing_pairing_shown "$YES" || return 1
  check_round_file "DEMO@$r.2" 12 "" "$played" || return 1
  [[ "$(file_size "DEMO@$r.2")" == 12 ]] || fail "DEMO@$r.2 holds $(file_size "DEMO@$r.2") bytes, want 12"
  # Game numbers go on from the earlier rounds: six games a round.
  first=$(((r - 1) * 6 + 1))
  check_pairing_screen "$(vt 223)" 3 "$first" "DEMO@$r.2" "$WORK/names2" || return 1
  printer_has_line "$(vt 284)$(rjust "$r" 2)     $group" ||
    fail "printed heading of round $r missing"
  local w b g=$first
  while read -r w b; do
    printer_has_line "$(pairing_line "$(vt 223)" 3 "$g" "$w" "$b" "$WORK/names2") " ||
      fail "printed game $g ($w-$b) missing"
    g=$((g + 1))
  done < <(round_pairs "DEMO@$r.2")
  played_add "$played" "DEMO@$r.2"
  keys Space
  wait_for "menu after the pairing" row_has 3 "$(vt 11 | tr -d '\\')" || return 1
}

session() {
  seed_demo
  sub_names_stored DEMO.2 >"$WORK/names2"
  sub_names_stored DEMO.1 >"$WORK/names1"
  sub_played DEMO.2 >"$WORK/played2"
  sub_played DEMO.1 >"$WORK/played1"
  sub_colours DEMO.2 >"$WORK/colours2"
  sub_colours DEMO.1 >"$WORK/colours1"
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$PRN"
  open_competition DEMO "Groep A" || return
  switch_sub 2 "Groep B (Keizer)" || return

  keizer_round 4 "$WORK/played2" "Groep B (Keizer)" || return
  check_colours DEMO@4.2 "$WORK/colours2"

  # The results of round 4: the entry opens with it, the round just paired, from its round
  # file: white wins, draw, black wins, twice over.
  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  local y=4 w b
  while read -r w b; do
    wait_for "round 4 line $((y - 3))" at_is "$y" 1 "$(rjust "$w" 2)│$(pad "$(sed -n "${w}p" "$WORK/names2")" 20)│$(rjust "$b" 2)│$(pad "$(sed -n "${b}p" "$WORK/names2")" 22)│" || return
    y=$((y + 1))
  done < <(round_pairs DEMO@4.2)
  local keys_=(2 1 0 2 1 0) shown=("2-0" "1-1" "0-2" "2-0" "1-1" "0-2") k
  for k in 0 1 2 3 4 5; do
    wait_for "result question of game $((k + 1))" result_waits $((4 + k)) || return
    typed "${keys_[k]}"
    wait_for "result of game $((k + 1))" at_is $((4 + k)) 51 "${shown[k]}" || return
  done
  wait_for "new line after the round" cursor_at 1 10 || return
  keys Escape
  wait_for "entry menu" screen_has "$(vt 173)" || return
  wait_for "entry menu waits" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"
  wait_for "standings not up to date" row_starts 13 "$(vt 66)$(vt 118)" || return

  # Round 5: none of the games of rounds 1 to 4 again.
  keizer_round 5 "$WORK/played2" "Groep B (Keizer)" || return

  # The points group becomes a Swiss group.
  switch_sub 1 "Groep A" || return
  menu 21 22 || return
  settings_choose 12 || return
  wait_for "scoring system list" screen_has "$(vt 70)" || return
  wait_for "scoring system list waits" list_waits || return
  typed "$(vt 70 | cut -c1 | tr 'A-Z' 'a-z')"
  wait_for "Swiss chosen" settings_line_is 12 "$(vt 125)$(vt 70)" || return
  settings_choose 1 || return
  wait_for "status screen: Swiss" row_starts 14 "$(vt 67)$(vt 70)" || return

  # One player absent of twelve: the odd-count message, nothing paired.
  menu 30 33 || return
  wait_for "Swiss heading" row_starts 1 "$(vt 311)" || return
  wait_for "withdrawn players line" row_starts 3 "$(vt 312) \$\$$(vt 313)" || return
  wait_for "absent question" row_starts 5 "$(vt 314)$(trimr "$(vt 315)")" || return
  typed "$YES"
  swiss_absent 12 VI "Visser, J." || return
  typed "$NO"
  # Eleven present: a bye is offered; no keeps the refusal.
  wait_for "bye question" row_starts 3 "$(vt 360)" || return
  row_starts 5 "$(vt 361) " || fail "the bye question names no player: '$(row 5)'"
  typed "$NO"
  wait_for "odd-count message" row_starts 3 "$(vt 291)$(vt 292)" || return
  row_starts 4 "$(vt 293)$(vt 294)" || fail "second line of the odd-count message: '$(row 4)'"
  row_starts 6 "$(vt 190)" || fail "Enter line of the odd-count message: '$(row 6)'"
  # Only Enter ends the message.
  keys Space
  sleep 0.3
  row_starts 3 "$(vt 291)" || fail "the odd-count message ended on a blank"
  keys Enter
  wait_for "menu after the odd-count message" row_has 3 "$(vt 11 | tr -d '\\')" || return
  [[ ! -e "$WORK/DEMO@4.1" ]] || fail "a round file written for an odd number of players"

  # Two absent: the other ten are paired.
  menu 30 33 || return
  wait_for "absent question" row_starts 5 "$(vt 314)$(trimr "$(vt 315)")" || return
  typed "$YES"
  swiss_absent 12 VI "Visser, J." || return
  typed "$YES"
  swiss_absent 11 SM "Smit, A." || return
  wait_for "ten present" row_starts 25 "$(vt 316) 10$(trimr "$(vt 317)")" || return
  typed "$NO"
  wait_for "search done" screen_has "$(vt 285)" || return
  keys Space
  wait_for "print question" row_starts 3 "$(trimr "$(vt 283)")" || return
  row_starts 1 "$(vt 282)" || fail "title of the Swiss print question: '$(row 1)'"
  wait_for "print question waits" list_waits || return
  typed "$(printf '%s' "$YES" | tr 'A-Z' 'a-z')"
  wait_for "pairing shown" row_starts 25 "$(vt 285)" || return
  check_round_file DEMO@4.1 12 "4 5" "$WORK/played1" || return
  check_colours DEMO@4.1 "$WORK/colours1"
  [[ "$(file_size DEMO@4.1)" == 10 ]] || fail "DEMO@4.1 holds $(file_size DEMO@4.1) bytes, want 10"
  check_pairing_screen "$(vt 106)" 4 19 DEMO@4.1 "$WORK/names1" || return
  printer_has_line "$(vt 284) 4     Groep A" || fail "printed heading of the Swiss round missing"
  keys Space
  leave_program || return

  # What was entered is stored: round 4 of the Keizer group as keyed.
  local cells=(2 1 0 2 1 0) i=0 got
  while read -r w b; do
    got=$("$TOOL" dump "$WORK/DEMO.2" | jq ".SPELER[$((w - 1))].RESULT[$((b - 1))]")
    [[ "$got" == "${cells[i]}" ]] || fail "stored result $w-$b: $got, want ${cells[i]}"
    i=$((i + 1))
  done < <(round_pairs DEMO@4.2)
  "$TOOL" dump "$WORK/DEMO.1" | jq -e '.SOORTKOMP == 2' >/dev/null ||
    fail "the Swiss setting of group 1 not stored"
}

# swiss_absent PRESENT CODE NAME: name a player by code at the Swiss absent question and mark
# him absent for this round; ends at the next question.
swiss_absent() {
  wait_for "present count $1" row_starts 25 "$(vt 316)$(rjust "$1" 3)$(trimr "$(vt 317)")" || return 1
  wait_for "player field" cursor_at 50 25 || return 1
  typed "$2"
  wait_for "absence window for $3" screen_has "$(vt 318)$(pad "$3" 20)$(vt 319)" || return 1
  wait_for "absence list waits" list_waits || return 1
  typed 1
  wait_for "present count $(($1 - 1))" row_starts 25 "$(vt 316)$(rjust $(($1 - 1)) 3)$(trimr "$(vt 317)")" || return 1
}

session
check_stderr_clean
finish
