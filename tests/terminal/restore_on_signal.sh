#!/usr/bin/env bash
# The terminal is put back when the program dies of a signal: the signal still ends it (exit
# status 128 + the signal), the terminal settings are those from before, and the program's
# screen is gone. Ctrl-C typed at the keyboard is a key, not a signal.
#
# usage: bash restore_on_signal.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"

need T_MAIN1 11
BAR1=${T_MAIN1#\\}

die_of() {
  local sig=$1 num
  num=$(kill -l "$sig")
  echo "--- SIG$sig"
  start_damclub xterm-256color
  wait_for "start screen" screen_has "╔" || return
  keys Enter
  wait_for "small menu on row 3" row_has 3 "$BAR1" || return

  if [[ "$sig" == INT ]]; then
    keys C-c  # a key for the program: it goes on
    sleep 0.3
    exited && fail "Ctrl-C ended the program"
    row_has 3 "$BAR1" || fail "menu gone after Ctrl-C: '$(row 3)'"
  fi

  wait_for "process id" test -s "$WORK/pid" || return
  kill -s "$sig" "$(cat "$WORK/pid")"
  wait_for "program ended" exited || return
  [[ "$(cat "$WORK/exit-status")" == $((128 + num)) ]] ||
    fail "exit status $(cat "$WORK/exit-status"), not $((128 + num))"
  check_terminal_restored "$BAR1"
}

die_of SEGV
die_of ABRT
die_of INT
finish
