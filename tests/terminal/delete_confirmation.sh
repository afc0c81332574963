#!/usr/bin/env bash
# Deleting a player asks first, in the real program in tmux: the question names the player;
# N and Esc keep him (Esc leads to no exit prompt either), J deletes him, and the group file
# written on leaving holds the other players only.
#
# usage: bash delete_confirmation.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"

PLAYERS=("Aarts,Arnhem,AA" "Aart van Eß,Ede,AE" "Claes,Cuijk,CC")
QUESTION="$(vt 361) 2 Aart van Eß$(vt 363) ($(vt 57)/$(vt 58))? "

# ask_delete: the delete screen, the player by his code, and the confirmation shown.
ask_delete() {
  menu 21 25 || return 1
  wait_for "which player to delete" row_starts 25 "$(vt 159)" || return 1
  wait_for "player field" cursor_at 45 25 || return 1
  typed AE
  wait_for "confirmation naming the player" row_starts 25 "$QUESTION" || return 1
}

session() {
  start_logged xterm-256color
  new_competition WEG "Groep A" 0 "${PLAYERS[@]}" || return
  row_has 24 "$(vt 83)3" || fail "three players to start with: '$(row 24)'"

  # N keeps the player.
  ask_delete || return
  typed "$(vt 58)"
  wait_for "menu after N" row_has 3 "$(vt 11 | tr -d '\\')" || return
  row_has 24 "$(vt 83)3" || fail "N deleted a player: '$(row 24)'"
  screen_lacks "$(vt 161)Aart" || fail "N deleted: '$(screen)'"

  # Esc keeps him too, and is no way to the exit prompt.
  ask_delete || return
  keys Escape
  wait_for "menu after Esc" row_has 3 "$(vt 11 | tr -d '\\')" || return
  sleep 0.3
  row_starts 3 "$(trimr "$(vt 78)")" && fail "Esc on the confirmation led to the exit prompt"
  row_has 24 "$(vt 83)3" || fail "Esc deleted a player: '$(row 24)'"

  # The yes letter deletes him.
  ask_delete || return
  typed "$(vt 57 | tr 'A-Z' 'a-z')"
  wait_for "deleted" screen_has "$(vt 161)Aart van Eß$(vt 162)" || return
  keys Space
  wait_for "menu after deleting" row_has 3 "$(vt 11 | tr -d '\\')" || return
  row_has 24 "$(vt 83)2" || fail "two players left: '$(row 24)'"
  leave_program || return

  if [[ -x "$TOOL" ]]; then
    local sub
    sub=$("$TOOL" dump "$WORK/WEG.1")
    grep -qF '"AANTAL_SPELERS": 2' <<<"$sub" || fail "the group file does not hold two players"
    grep -qF "\"NAAM\": \"$(pad Aarts 20)\"" <<<"$sub" || fail "Aarts is gone from the file"
    grep -qF "\"NAAM\": \"$(pad Claes 20)\"" <<<"$sub" || fail "Claes is gone from the file"
    grep -qF "Aart van E" <<<"$sub" && fail "the deleted player is still in the file"
  else
    echo "note: $TOOL not built, the group file is not dumped"
  fi
}

session
check_stderr_clean
finish
