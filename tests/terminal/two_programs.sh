#!/usr/bin/env bash
# Two programs on one competition, each in a terminal of its own: while the first has DEMO open,
# the second is refused when it opens it, in a window that names the first one's process, and
# writes nothing; the first one's new player is on disk once it leaves.
#
# usage: bash two_programs.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
need IN_USE 501
need PROCESS 502

seed_demo
start_damclub xterm-256color
FIRST=$SOCK
if open_competition DEMO "Groep A"; then
  wait_for "process id" test -s "$WORK/pid"
  FIRST_PID=$(cat "$WORK/pid")
  # A thirteenth player, entered on the name entry form and not yet written.
  menu 21 23
  wait_for "name entry form" cursor_at 5 4
  for ((i = 1; i < 13; i++)); do keys Down; done
  enter_player 13 Nieuwkomer Delft NK
  keys Escape
  wait_for "status screen" row_starts 11 "$(vt 61)Groep A"
  before=$(cat "$WORK"/DEMO.* | cksum)

  # The second program in a terminal of its own.
  start_damclub xterm-256color
  past_start_screen &&
    menu 11 12 &&
    wait_for "file picker" screen_has "$(pad DEMO 8) K60" &&
    wait_for "picker waits" list_waits &&
    typed 1 &&
    wait_for "refusal window" screen_has "DEMO$IN_USE (damclub, $PROCESS$FIRST_PID)"
  keys Enter
  # Nothing was opened: the small menu, and leaving at once ends well.
  wait_for "small menu again" row_has 3 "$(vt 11 | tr -d '\\')"
  screen_lacks "$(vt 61)Groep A" || fail "the second program shows the group"
  leave_program
  [[ "$(cat "$WORK"/DEMO.* | cksum)" == "$before" ]] || fail "the second program changed DEMO's files"

  # The first one leaves and keeps its change.
  SOCK=$FIRST
  rm -f "$WORK/exit-status" "$WORK/tty-after"  # the second program's
  leave_program
  [[ "$(sub_names DEMO.1 | tail -1)" == Nieuwkomer ]] ||
    fail "player 13 of DEMO.1 is '$(sub_names DEMO.1 | tail -1)', not the first program's"
  [[ ! -e "$WORK/.DEMO.lck" ]] || fail "the lock file stays after leaving"
fi
finish
