#!/usr/bin/env bash
# The all-play-all schedule of a group of 6 in the real program in tmux: the pairing item of the
# menu for a sub-competition under the points system prints rounds 1 to 5 to the default printer
# file LPT1.PRN and writes each round's pairs to its round file; result entry then loads round 1
# from its file and the operator keys only the results.
#
# usage: bash round_robin_schedule.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
unset DAMCLUB_PRINTER

NAMES=(Aalders Bos Claassen Dekker Evers Faber)
PLAYERS=("Aalders,Almere,AA" "Bos,Baarn,BO" "Claassen,Culemborg,CL" "Dekker,Delft,DE"
  "Evers,Eemnes,EV" "Faber,Franeker,FA")
# The circle method with player 6 fixed, white first; the higher-numbered player of a pair
# changes colour from his previous pairing.
ROUNDS=("1-6 2-5 3-4" "1-2 5-3 6-4" "3-1 2-6 4-5" "1-4 2-3 6-5" "5-1 4-2 3-6")

name_of() { pad "${NAMES[$(($1 - 1))]}" 20; }

session() {
  start_logged xterm-256color
  new_competition ROBIN "Groep B" 0 "${PLAYERS[@]}" || return
  row_starts 14 "$(vt 67)$(vt 68)" || fail "points system on the status screen: '$(row 14)'"
  menu 30 33 || return
  wait_for "schedule dialogue" row_starts 1 "$(vt 282)" || return
  local t220 t221
  t220=$(vt 220)
  t221=$(vt 221)
  wait_for "first round question" cursor_at $((${#t220} + 1)) 3 || return
  at_is 3 $((${#t220} + 1)) "1" || fail "default first round: '$(row 3)'"
  keys Enter
  wait_for "last round question" cursor_at $((${#t221} + 1)) 4 || return
  at_is 4 $((${#t221} + 1)) "5" || fail "default last round for 6 players: '$(row 4)'"
  keys Enter
  wait_for "colour choice" screen_has "$(vt 327)" || return
  screen_has "$(vt 328)" || fail "reversed colours not offered"
  wait_for "colour choice waits" list_waits || return
  typed "$(vt 327 | cut -c1 | tr 'A-Z' 'a-z')"
  wait_for "round files written" test -e "$WORK/ROBIN@5.1" || return
  wait_for "back in the menu" row_has 3 "$(vt 11 | tr -d '\\')" || return

  # Round files: the pairs as (white, black) bytes, one file per round.
  local r pairs want pr
  for r in 1 2 3 4 5; do
    pairs=${ROUNDS[$((r - 1))]}
    want=$(for pr in $pairs; do printf '%d %d ' "${pr%-*}" "${pr#*-}"; done)
    [[ "$(od -An -v -tu1 "$WORK/ROBIN@$r.1" 2>/dev/null | tr -s ' \n' ' ' | sed 's/^ //')" == "$want" ]] ||
      fail "round file $r: '$(od -An -tu1 "$WORK/ROBIN@$r.1" 2>&1)', want '$want'"
  done

  # The printout: a form feed to start the page, then per round two empty lines, the round
  # heading in wide print with the group's name, a rule, and one line per pair with room for
  # the result; round 1 has narrower numbers and a longer end than the others.
  local prn="$WORK/LPT1.PRN"
  wait_for "printer file" test -s "$prn" || return
  [[ "$(head -c 1 "$prn" | od -An -tu1 | tr -d ' ')" == 12 ]] || fail "the printout does not start with a form feed"
  [[ "$(grep -c $'\f' "$prn")" == 1 ]] || fail "more than one page for five rounds of three games"
  local text expect line i
  text=$(printed_text "$prn")
  expect=()
  for r in 1 2 3 4 5; do
    expect+=("" "" "$(vt 262)$r   Groep B" "$(repeat - 80)")
    for pr in ${ROUNDS[$((r - 1))]}; do
      local w=${pr%-*} b=${pr#*-}
      if ((r == 1)); then
        expect+=("$(rjust "$w" 2) $(name_of "$w") - $(rjust "$b" 2) $(name_of "$b")   -    ")
      else
        expect+=("$(rjust "$w" 3) $(name_of "$w") - $(rjust "$b" 3) $(name_of "$b")  -")
      fi
    done
  done
  i=0
  while IFS= read -r line; do
    i=$((i + 1))
    # The first line holds what the form feed's line end leaves: nothing.
    ((i == 1)) && { [[ -z "$line" ]] || fail "text on the form feed's line: '$line'"; continue; }
    local e=${expect[$((i - 2))]-"(end)"}
    [[ "$(trimr "$line")" == "$(trimr "$e")" ]] || fail "printout line $i: '$line', want '$e'"
    # Pair lines keep their closing blanks: the result is written there by hand.
    [[ "$e" == *"-    " && "$line" != "$e" ]] && fail "round 1 line $i lacks its closing blanks"
  done <<<"$text"
  ((i == ${#expect[@]} + 1)) || fail "printout has $i lines, want $((${#expect[@]} + 1))"

  # Result entry opens with round 1 from its round file, the round just stored: the three
  # games, each waiting for its result in turn.
  menu 26 27 || return
  wait_for "result entry screen" row_starts 1 "$(vt 27)" || return
  local y=3 key shown
  for pr in ${ROUNDS[0]}; do
    y=$((y + 1))
    local w=${pr%-*} b=${pr#*-}
    wait_for "game $pr loaded on row $y" at_is "$y" 1 "$(rjust "$w" 2)│$(name_of "$w")│$(rjust "$b" 2)│$(name_of "$b")  │ - │" || return
  done
  for y in 4 5 6; do
    case $y in 4) key=2 shown=2-0 ;; 5) key=1 shown=1-1 ;; 6) key=0 shown=0-2 ;; esac
    wait_for "result question of row $y" result_waits "$y" || return
    typed "$key"
    wait_for "result on row $y" at_is "$y" 51 "$shown" || return
  done
  wait_for "new line after the round" cursor_at 1 7 || return
  keys Escape
  wait_for "entry menu" list_waits || return
  typed "$(vt 174 | tr 'A-Z' 'a-z')"
  wait_for "standings marked as not up to date" row_starts 13 "$(vt 66)$(vt 118)" || return

  leave_program || return
  local tool="$(dirname "$BIN")/damclub-tool" sub
  if [[ -x "$tool" ]]; then
    sub=$("$tool" dump "$WORK/ROBIN.1")
    local e
    for e in "Aalders [99,99,99,99,99,2]" "Bos [99,99,99,99,1,99]" "Claassen [99,99,99,0,99,99]" \
      "Dekker [99,99,2,99,99,99]" "Evers [99,1,99,99,99,99]" "Faber [0,99,99,99,99,99]"; do
      grep -A3 -F "\"NAAM\": \"$(pad "${e% *}" 20)\"" <<<"$sub" |
        grep -qF "\"RESULT\": ${e##* }" || fail "stored results of ${e% *}: want ${e##* }"
    done
  fi
}

session
check_stderr_clean
finish
