#!/usr/bin/env bash
# A new club's first session, in the real program in tmux: from an empty folder a competition
# with sub-competition 1, its name, scoring system and three players; the files on disk; a
# second start that opens it from the file picker and finds the players; a second
# sub-competition created, one copied and one renumbered.
#
# usage: bash first_competition.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"

PLAYERS=("Jansen,Utrecht,JA" "de Vries,Zeist,DV" "Bakker,Houten,BA")

first_session() {
  start_logged xterm-256color
  new_competition CLUB Hoofdgroep 70 "${PLAYERS[@]}" || return
  # The status screen of the new sub-competition: Swiss system, points 2-1-0.
  row_starts 12 "$(vt 63)$(vt 65)" || fail "kind on row 12: '$(row 12)'"
  row_starts 13 "$(vt 66)$(vt 118)" || fail "standings state on row 13: '$(row 13)'"
  row_starts 14 "$(vt 67)$(vt 70)" || fail "scoring system on row 14: '$(row 14)'"
  row_starts 15 "$(vt 72)2-1-0" || fail "points on row 15: '$(row 15)'"
  row_starts 24 "$(vt 80)CLUB " || fail "competition name in the status bar: '$(row 24)'"
  row_has 24 "$(vt 83)3" || fail "player count in the status bar: '$(row 24)'"
  leave_program || return

  # Header and sub-competition files of their fixed sizes, with what was typed in them.
  [[ "$(file_size CLUB.K60)" == 2586 ]] || fail "CLUB.K60 size $(file_size CLUB.K60)"
  [[ "$(file_size CLUB.1)" == 10981 ]] || fail "CLUB.1 size $(file_size CLUB.1)"
  if [[ -x "$TOOL" ]]; then
    local head sub p n pl c
    head=$("$TOOL" dump "$WORK/CLUB.K60")
    grep -qF '"NAAM_VELDORAN": "CLUB"' <<<"$head" || fail "competition name not in the header"
    grep -qF "\"nr\": 1, \"NAAM\": \"$(pad Hoofdgroep 20)\", \"INGEBRUIK\": true" <<<"$head" ||
      fail "sub-competition 1 not in the header: $head"
    grep -qF '"AANTAL_VELDORANS": 1' <<<"$head" || fail "header does not count one sub-competition"
    sub=$("$TOOL" dump "$WORK/CLUB.1")
    for p in "${PLAYERS[@]}"; do
      IFS=, read -r n pl c <<<"$p"
      grep -qF "\"NAAM\": \"$(pad "$n" 20)\"" <<<"$sub" || fail "name $n not stored"
      grep -qF "\"PLAATS\": \"$(pad "$pl" 10)\"" <<<"$sub" || fail "place $pl not stored"
      grep -qF "\"KORT\": \"$c\"" <<<"$sub" || fail "code $c not stored"
    done
    grep -qF '"SOORTKOMP": 2' <<<"$sub" || fail "scoring system not stored"
  else
    echo "note: $TOOL not built, the stored names are not dumped"
  fi
}

second_session() {
  start_logged xterm-256color
  past_start_screen || return
  # The file picker lists the header with its size; its number opens it.
  menu 11 12 || return
  wait_for "file picker" row_starts 1 "Directory" || return
  wait_for "header file in the picker" screen_has "1  $(pad CLUB 8) K60 $(rjust 2586 6) " || return
  wait_for "picker waits" list_waits || return
  typed 1
  wait_for "sub-competition 1 opened" row_starts 11 "$(vt 61)Hoofdgroep" || return
  row_has 24 "$(vt 83)3" || fail "player count after opening: '$(row 24)'"

  # The players as they were entered.
  menu 21 23 || return
  wait_for "name entry form" cursor_at 5 4 || return
  local k=0 p n pl c
  for p in "${PLAYERS[@]}"; do
    IFS=, read -r n pl c <<<"$p"
    k=$((k + 1))
    player_row_is "$k" "$n" "$pl" "$c" || fail "player $k after opening: '$(row $((3 + k)))'"
  done
  keys Escape

  # Sub-competition 2 with one player.
  menu 11 19 || return
  wait_for "switch list with sub-competition 1" screen_has " 1 Hoofdgroep" || return
  new_sub 2 Reserves 0 || return
  enter_player 1 Smit Bunnik SM || return
  keys Escape
  wait_for "status of sub-competition 2" row_starts 11 "$(vt 61)Reserves" || return
  row_starts 14 "$(vt 67)$(vt 68)" || fail "default scoring system: '$(row 14)'"
  row_has 24 "$(vt 81)2$(vt 82)" || fail "two sub-competitions in use: '$(row 24)'"

  # Copy 1 to 3, renumber 2 to 5.
  menu 11 19 || return
  copy_or_renumber 149 1 3 || return
  wait_for "copy 3 in the list" screen_has " 3 Hoofdgroep" || return
  copy_or_renumber 147 2 5 || return
  wait_for "renumbered 5 in the list" screen_has " 5 Reserves" || return
  screen_lacks " 2 Reserves" || fail "number 2 still listed after renumbering"
  screen_has " 1 Hoofdgroep" || fail "the original of the copy is gone"
  # The copy holds the players of sub-competition 1.
  wait_for "switch list waits" list_waits || return
  typed 3
  keys Enter
  wait_for "copy opened" row_starts 11 "$(vt 61)Hoofdgroep" || return
  row_has 1 " 3" || fail "sub-competition number 3 in the title bar: '$(row 1)'"
  row_has 24 "$(vt 83)3" || fail "players of the copy: '$(row 24)'"
  row_has 24 "$(vt 81)3$(vt 82)" || fail "three sub-competitions in use: '$(row 24)'"
  # Leaving through the menu item writes everything without the prompt.
  menu 15 17 || return
  wait_for "program ended" exited || return
  [[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"

  local f
  for f in CLUB.1 CLUB.2 CLUB.3 CLUB.5; do
    [[ "$(file_size $f)" == 10981 ]] || fail "$f size $(file_size $f)"
  done
  [[ "$(file_size CLUB.K60)" == 2586 ]] || fail "CLUB.K60 size $(file_size CLUB.K60)"
  if [[ -x "$TOOL" ]]; then
    local head
    head=$("$TOOL" dump "$WORK/CLUB.K60")
    grep -qF '"AANTAL_VELDORANS": 3' <<<"$head" || fail "header does not count three: $head"
    for p in "1 Hoofdgroep" "3 Hoofdgroep" "5 Reserves"; do
      grep -qF "\"nr\": ${p%% *}, \"NAAM\": \"$(pad "${p#* }" 20)\", \"INGEBRUIK\": true" <<<"$head" ||
        fail "header entry $p missing: $head"
    done
    grep -qF '"nr": 2,' <<<"$head" && fail "header entry 2 still in use: $head"
    "$TOOL" dump "$WORK/CLUB.3" | grep -qF "\"NAAM\": \"$(pad Bakker 20)\"" ||
      fail "the copy lacks the players of sub-competition 1"
    "$TOOL" dump "$WORK/CLUB.5" | grep -qF "\"NAAM\": \"$(pad Smit 20)\"" ||
      fail "the renumbered sub-competition lacks its player"
  fi
}

# copy_or_renumber TAG-TEXT FROM TO in the switch dialogue.
copy_or_renumber() {
  wait_for "switch list waits" list_waits || return 1
  typed "$(vt "$1")"
  keys Enter
  wait_for "which sub-competition" row_starts 3 "$(vt 154)" || return 1
  wait_for "sub-competition list waits" list_waits || return 1
  typed "$2"
  keys Enter
  wait_for "new number question" row_starts 4 "$(vt 155)" || return 1
  wait_for "new number field" cursor_at $((${#T155} + 1)) 4 || return 1
  typed "$3"
  keys Enter
}
T155=$(vt 155)

# A new competition given the name of one that exists must not replace its files: the name is
# refused and asked again, and the existing header and sub-competition stay as they were.
new_competition_keeps_existing() {
  cp "$WORK/CLUB.K60" "$WORK/keep.K60"
  cp "$WORK/CLUB.1" "$WORK/keep.1"
  start_logged xterm-256color
  past_start_screen || return
  menu 11 13 || return
  wait_for "switch list" list_waits || return
  typed "$(vt 145)"
  wait_for "number question" cursor_at $((${#T152} + 1)) 23 || return
  typed 1
  keys Enter
  wait_for "competition name field" cursor_at $((${#T85} + 1)) 3 || return
  typed club
  keys Enter
  # Refused, perhaps with an error window first; then the same question again.
  wait_for "name refused" name_asked_again || return
  screen_has "Fout" && keys Space
  wait_for "name question again" cursor_at $((${#T85} + 1)) 3 || return
  cmp -s "$WORK/CLUB.K60" "$WORK/keep.K60" || fail "the existing header CLUB.K60 was replaced"
  cmp -s "$WORK/CLUB.1" "$WORK/keep.1" || fail "the existing CLUB.1 was replaced"
  local k
  for k in 1 2 3 4 5 6 7 8; do keys BSpace; done
  typed NIEUW
  keys Enter
  wait_for "settings of the new competition" settings_line_is 1 "$(vt 110)" || return
  [[ "$(file_size NIEUW.K60)" == 2586 ]] || fail "NIEUW.K60 not written"
}
name_asked_again() {
  row_starts 3 "$(vt 85)" || return 1
  screen_has "Fout" || cursor_at $((${#T85} + 1)) 3
}

first_session
check_stderr_clean
second_session
check_stderr_clean
# A new competition named like an existing one is refused; the existing files stay.
new_competition_keeps_existing
check_stderr_clean
tmux -L "$SOCK" kill-server 2>/dev/null
finish
