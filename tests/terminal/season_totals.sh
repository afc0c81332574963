#!/usr/bin/env bash
# A season in the real program in tmux, on the demo competition: a totals group over groups 1
# and 2 is made in the settings, consolidated and its standings printed; then the Keizer group's
# standings after round 2 are looked at in the cross table, and the group itself comes back.
#
# usage: bash season_totals.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
PRN="$WORK/printer.out"

# The games, wins, draws, losses and points (2-1-0) of every player of a group file, as
# "NAME|PAR|+|=|-|PNT", one a line.
counts_of() {
  "$TOOL" dump "$WORK/$1" | jq -r '.SPELER[] | "\(.NAAM | sub(" +$"; ""))|\(.WEDSTR)|\(.GEW)|\(.REM)|\(.VERL)|\(2 * .GEW + .REM)"'
}

printed_rule() { printed_text "$PRN" | grep -qE '^={20,}$'; }

session() {
  seed_demo
  { counts_of DEMO.1; counts_of DEMO.2; } >"$WORK/counts"
  cp "$WORK/DEMO.2" "$WORK/seed.2"
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$PRN"
  open_competition DEMO "Groep A" || return

  # A new group 3, made a totals group over 1 to 2, named "Seizoen".
  menu 11 19 || return
  wait_for "switch list" list_waits || return
  typed "$(vt 145)"
  keys Enter
  wait_for "number question" cursor_at $((${#T152} + 1)) 23 || return
  typed 3
  keys Enter
  wait_for "settings of group 3" settings_line_is 3 "$(vt 112)$(vt 65)" || return
  settings_choose 3 || return
  wait_for "first source question" screen_has "$(vt 113)" || return
  wait_for "first source list waits" list_waits || return
  typed 1
  keys Enter
  wait_for "last source question" screen_has "$(vt 114)" || return
  wait_for "last source list waits" list_waits || return
  typed 2
  keys Enter
  wait_for "totals group" settings_line_is 3 "$(vt 112)$(trimr "$(vt 64)")" || return
  settings_line_is 4 "$(vt 113)  1" || fail "first source line: '$(row 7)'"
  settings_line_is 5 "$(vt 114)  2" || fail "last source line: '$(row 8)'"
  settings_choose 2 || return
  wait_for "name field" cursor_at $((${#T111} + 1)) 3 || return
  typed Seizoen
  keys Enter
  wait_for "name in the settings" settings_line_is 2 "$(vt 111)Seizoen" || return
  settings_choose 1 || return
  wait_for "status screen of the totals group" row_starts 11 "$(vt 61)Seizoen" || return
  row_starts 12 "$(vt 63)$(vt 64) 1- 2" || fail "kind of the totals group: '$(row 12)'"

  # Consolidation: the two groups have no player in common, so all 24 come in.
  menu 30 31 || return
  wait_for "24 players in the totals group" row_has 24 "Spelers: 24" || return
  row_starts 13 "$(vt 66)$(vt 118)" || fail "totals standings marked up to date: '$(row 13)'"

  menu 35 37 || return
  give_report_heading "Seizoen 2026" "Totaalstand" || return
  standings_computed || return
  wait_for "standings printed" printed_rule || return
  # The totals title, and every player once with the counts of his own group: the rows end with
  # games, won, drawn, lost and points, then the Sonneborn-Berger value.
  printed_text "$PRN" | grep -qxF "$(pad Seizoen 20)" || fail "title of the totals group not printed"
  local name par w d l pnt line
  while IFS='|' read -r name par w d l pnt; do
    line=$(printed_text "$PRN" | grep -F " $(pad "$name" 20) ")
    [[ $(grep -c . <<<"$line") == 1 ]] || { fail "'$name' printed $(grep -c . <<<"$line") times"; continue; }
    [[ "$line" =~ "$(rjust "$par" 3)$(rjust "$w" 3)-$(rjust "$d" 2)-$(rjust "$l" 2)$(rjust "$pnt" 3) " ]] ||
      fail "totals of $name: want $par $w-$d-$l $pnt in '$line'"
  done <"$WORK/counts"

  # The totals group has no round files of its own: no earlier standings, it stays loaded.
  menu 30 32 || return
  wait_for "round question of the totals group" row_starts 3 "$(vt 261)" || return
  typed 2
  keys Enter
  wait_for "no round file of round 1" screen_has "$(vt 262)1$(vt 263)" || return
  keys Enter
  wait_for "totals group still loaded" row_starts 11 "$(vt 61)Seizoen" || return

  # The Keizer group after round 2: a view of the standings with two games each.
  switch_sub 2 "Groep B (Keizer)" || return
  menu 30 32 || return
  wait_for "round question" row_starts 3 "$(vt 261)4" || return
  typed 2
  keys Enter
  wait_for "previous standings loaded" row_starts 11 "$(vt 61)$(vt 62)" || return
  row_has 1 "$(vt 62)" || fail "title bar of the view: '$(row 1)'"
  menu 35 36 || return
  keizer_passes_stop || return
  wait_for "cross table" row_starts 1 "$(vt 205)" || return
  local y cells
  for ((y = 4; y <= 15; y++)); do
    at_is "$y" 48 "║ 2║" || fail "games after round 2 on row $y: '$(row "$y")'"
    # Twelve result cells: the player himself, two games, nine empty.
    cells=$(at "$y" 28 12)
    [[ "$(tr -cd '*' <<<"$cells")" == "*" && "$(tr -cd '.' <<<"$cells" | wc -c)" == 9 ]] ||
      fail "cells after round 2 on row $y: '$cells'"
  done
  keys Escape
  wait_for "menu after the cross table" row_has 3 "$(vt 11 | tr -d '\\')" || return

  # Choosing it again brings the group back; Esc at the round question leaves it loaded (and,
  # as Esc after any operation does, asks whether to stop: Esc there returns to the menu).
  menu 30 32 || return
  wait_for "round question of the group itself" row_starts 3 "$(vt 261)4" || return
  row_has 1 "Groep B (Keizer)" || fail "the group is not back while asking: '$(row 1)'"
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return
  keys Escape
  wait_for "group back" row_starts 11 "$(vt 61)Groep B (Keizer)" || return
  leave_program || return

  # The view is never stored: the group keeps all its results.
  [[ "$("$TOOL" dump "$WORK/DEMO.2" | jq -c '[.SPELER[].RESULT]')" == \
    "$("$TOOL" dump "$WORK/seed.2" | jq -c '[.SPELER[].RESULT]')" ]] ||
    fail "the results of group 2 changed by looking at an earlier round"
  "$TOOL" dump "$WORK/DEMO.3" | jq -e '.AANTAL_SPELERS == 24' >/dev/null ||
    fail "the totals group is not stored with 24 players"
}

session
check_stderr_clean
finish
