#!/usr/bin/env bash
# Editing a stored pairing in the real program in tmux: the Keizer group of the demo competition
# is paired for round 4; in the schedule editor the first pair is broken up (the last pair takes
# its place), its two players are paired again from the list of unpaired players and the pair
# goes to the end; the edit is saved into the round file.
#
# usage: bash schedule_edit.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8

session() {
  seed_demo
  sub_names_stored DEMO.2 >"$WORK/names2"
  name() { sed -n "${1}p" "$WORK/names2"; }
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$WORK/printer.out"
  open_competition DEMO "Groep A" || return
  switch_sub 2 "Groep B (Keizer)" || return
  pair_by_standing || return
  mapfile -t pairs < <(round_pairs DEMO@4.2)
  ((${#pairs[@]} == 6)) || { fail "round 4 holds ${#pairs[@]} pairs, want 6"; return; }

  menu 30 34 || return
  wait_for "round question" row_starts 3 "$(vt 172)4" || return
  keys Enter
  wait_for "pairs pane" row_starts 3 "$(vt 304)" || return
  local i w b
  for ((i = 0; i < 6; i++)); do
    read -r w b <<<"${pairs[i]}"
    at_is $((5 + i)) 1 "║$(name "$w") - $(name "$b")" || fail "pair $((i + 1)) on row $((5 + i)): '$(row $((5 + i)))'"
  done
  # Enter on the first pair breaks it up; the last pair moves into its place.
  wait_for "pairs pane waits" cursor_at 2 5 || return
  keys Enter
  local w1 b1 wl bl
  read -r w1 b1 <<<"${pairs[0]}"
  read -r wl bl <<<"${pairs[5]}"
  wait_for "last pair moved up" at_is 5 1 "║$(name "$wl") - $(name "$bl")" || return
  row_has 10 "║$(printf '%43s' '')│" || fail "row 10 of the pairs pane not emptied: '$(row 10)'"
  wait_for "unpaired players" at_is 5 51 "$(rjust "$w1" 3) $(name "$w1")" || return
  at_is 6 51 "$(rjust "$b1" 3) $(name "$b1")" || fail "second unpaired player: '$(row 6)'"

  # The other pane: a broken pair's players are listed white first (the list is sorted only
  # when a pair is made); the first chosen plays white.
  keys F6
  wait_for "players pane waits" cursor_at 55 5 || return
  keys Enter
  wait_for "white chosen" row_starts 25 "$(name "$w1")" || return
  keys Down
  wait_for "second player" cursor_at 55 6 || return
  keys Enter
  wait_for "agreement question" row_has 25 "Akkoord? (J/N)" || return
  typed "$(vt 57)"
  wait_for "pair made again" at_is 10 1 "║$(name "$w1") - $(name "$b1")" || return
  keys Escape
  wait_for "save question" row_starts 25 "$(trimr "$(vt 309)")" || return
  typed "$(vt 57)"
  wait_for "menu after editing" row_has 3 "$(vt 11 | tr -d '\\')" || return

  local want=("${pairs[5]}" "${pairs[1]}" "${pairs[2]}" "${pairs[3]}" "${pairs[4]}" "$w1 $b1")
  mapfile -t got < <(round_pairs DEMO@4.2)
  [[ "${got[*]}" == "${want[*]}" ]] || fail "edited round file: '${got[*]}', want '${want[*]}'"
  leave_program || return
}

session
check_stderr_clean
finish
