#!/usr/bin/env bash
# Clicks in the real program (tmux, 80x25, the mouse reports of an xterm): a main item, a line of
# its pull-down and a line of a selection list are selected by a click and chosen by a second
# click on them, each choosing exactly what was clicked.
#
# usage: bash mouse_clicks.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"

need T_MAIN1 11
need T_MAIN2 15
need T_NEW 13
need T_SHELL 16
need T_LEAVE 17
need T_NEW_SUB 144
need T_WITHOUT 150
need T_NUMBER 152
BAR1=${T_MAIN1#\\}
BAR2=${T_MAIN2#\\}

# A left click on the cell (x, y) as an xterm reports it (SGR: press, then release).
click() {
  local press release
  press=$(printf '\e[<0;%d;%dM' "$1" "$2" | od -An -tx1)
  release=$(printf '\e[<0;%d;%dm' "$1" "$2" | od -An -tx1)
  # shellcheck disable=SC2086
  tmux -L "$SOCK" send-keys -t damclub -H $press
  # shellcheck disable=SC2086
  tmux -L "$SOCK" send-keys -t damclub -H $release
}
# The column (1-based) where text starts on row y, 0 when it is not there.
column_of() {
  local r
  r=$(row "$1")
  local before=${r%%"$2"*}
  [[ "$before" == "$r" ]] && { echo 0; return; }
  echo $((${#before} + 1))
}
# The row (1-based) holding text, 0 when none does.
row_of() {
  local n
  n=$(screen | grep -nF -- "$1" | head -1 | cut -d: -f1)
  echo "${n:-0}"
}
# Waits briefly and checks that the screen still shows text (a click that only selects).
still() {
  sleep 0.4
  screen_has "$1"
}

start_damclub xterm-256color
past_start_screen || { finish; }
wait_for "small menu" row_has 3 "$BAR1" || finish

# Main item 1 is selected: a click on it opens its pull-down.
X1=$(column_of 3 "$BAR1")
click "$X1" 3
wait_for "pull-down of main item 1" screen_has "$T_NEW" || finish
# A click on the line "new competition" selects it; a second click chooses it.
Y=$(row_of "$T_NEW")
X=$(column_of "$Y" "$T_NEW")
click $((X + 2)) "$Y"
still "$T_NEW" || fail "one click on a pull-down line chose it"
screen_has "$T_NEW_SUB" && fail "one click on a pull-down line chose it"
click $((X + 2)) "$Y"
wait_for "the switch list" screen_has "$T_WITHOUT" || finish

# The list: a click on its line "leave without a group" selects it, a second chooses it.
Y=$(row_of "$T_WITHOUT")
X=$(column_of "$Y" "$T_WITHOUT")
click $((X + 3)) "$Y"
still "$T_WITHOUT" || fail "one click on a list line chose it"
click $((X + 3)) "$Y"
wait_for "back in the menu" screen_lacks "$T_WITHOUT" || finish
sleep 0.4
screen_has "$T_NUMBER" && fail "the list chose the other line"
wait_for "small menu again" row_has 3 "$BAR2" || finish

# Main item 2: a click selects it without opening it, a second opens its pull-down.
X2=$(column_of 3 "$BAR2")
click "$X2" 3
sleep 0.4
screen_has "$T_SHELL" && fail "one click on another main item opened it"
click $((X2 + 1)) 3
wait_for "pull-down of main item 2" screen_has "$T_LEAVE" || finish
# Its second line, "leave the program": selected, then chosen; the program ends at once.
Y=$(row_of "$T_LEAVE")
X=$(column_of "$Y" "$T_LEAVE")
click "$X" "$Y"
still "$T_LEAVE" || fail "one click on the leave line chose it"
exited && fail "one click on the leave line ended the program"
click "$X" "$Y"
wait_for "program ended" exited || finish
[[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"
finish
