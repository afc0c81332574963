#!/usr/bin/env bash
# The real program in a real terminal (tmux, 80x25): the start screen, the small menu, a
# pull-down opened with its hot key, a resize, the command shell and back, and leaving through
# the exit prompt; for an xterm with 256 colours and for a plain xterm with 8.
#
# usage: bash start_menu_exit.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"

need T_TITLE 51
need T_PRESSKEY 55
need T_HEADING 60
need T_MAIN1 11
need T_MAIN2 15
need T_SHELL 16
need T_LEAVE 17
need T_EXIT_PROMPT 78
T_COMPETITION=$(vt 80)
T_NONAME=$(vt 59)
# Main items start with "\" in the language file; the bar shows the title without it.
BAR1=${T_MAIN1#\\}
BAR2=${T_MAIN2#\\}
HOTKEY2=$(hotkey "$BAR2")
HOTKEY_SHELL=$(hotkey "$T_SHELL")

run_session() {
  local term=$1 high_fg=$2
  echo "--- TERM=$term"
  start_damclub "$term"

  # Start screen: the double frame from (18,10) to (61,21), the title with the version in high
  # video at (20,12), the information window asking for a key, the clock at (71,1).
  local top bottom
  top="$(repeat ' ' 17)╔$(repeat '═' 42)╗"
  bottom="$(repeat ' ' 17)╚$(repeat '═' 42)╝"
  wait_for "start screen frame" row_starts 10 "$top" || return
  row_starts 21 "$bottom" || fail "bottom of the frame: '$(row 21)'"
  for y in 11 12 13 14 15 16; do
    local r
    r=$(row "$y")
    [[ "${r:17:1}" == "║" && "${r:60:1}" == "║" ]] || fail "frame sides on row $y: '$r'"
  done
  row_starts 12 "$(repeat ' ' 17)║ ${T_TITLE}6.14" || fail "title and version: '$(row 12)'"
  screen_has "$T_PRESSKEY" || fail "the information window with '$T_PRESSKEY'"
  [[ "$(row 1)" =~ ^\ {70}[\ 1-2][0-9]:[0-5][0-9]:[0-5][0-9]$ ]] || fail "clock at (71,1): '$(row 1)'"
  # High video on a colour screen: light magenta on blue for the title. tmux writes a colour
  # only where it changes, so the background in force is the last one set before the title.
  local colours before bg
  colours=$(screen_colours)
  before=${colours%%"${T_TITLE}6.14"*}
  if [[ "$before" == "$colours" ]]; then
    fail "title not found in the coloured screen"
  else
    bg=$(printf '%s' "$before" | grep -oE '\[(4[0-9]|10[0-7])m|;(4[0-9])m' | tail -1 | tr -dc '0-9')
    [[ "$before" == *"[${high_fg}m" && "$bg" == 44 ]] ||
      fail "title not light magenta on blue (background $bg): $(printf '%q' "${before: -40}")"
  fi

  # Any key: the heading and the small menu on row 3.
  keys Enter
  wait_for "small menu on row 3" row_has 3 "$BAR1" || return
  row_has 3 "$BAR2" || fail "second main item '$BAR2' on row 3: '$(row 3)'"
  [[ "$(row 3)" == *"$BAR1"*"$BAR2"* ]] || fail "main items out of order: '$(row 3)'"
  row_starts 1 "$T_HEADING" || fail "heading on row 1: '$(row 1)'"
  [[ "$(row 2)" == "$(repeat '═' 80)" ]] || fail "double line on row 2: '$(row 2)'"
  row_starts 24 "$(trimr "${T_COMPETITION}${T_NONAME}")" || fail "status bar on row 24: '$(row 24)'"

  # The hot key of the second main item opens its pull-down with both sub-items.
  keys "$HOTKEY2"
  wait_for "pull-down with '$T_SHELL'" screen_has "$T_SHELL" || return
  screen_has "$T_LEAVE" || fail "pull-down lacks '$T_LEAVE'"

  # Too small a window shows a notice instead of the screen; growing back shows it again.
  tmux -L "$SOCK" resize-window -t damclub -x 70 -y 20
  wait_for "notice in a small window" screen_has "80x25" || return
  tmux -L "$SOCK" resize-window -t damclub -x 80 -y 25
  wait_for "screen back after growing" screen_has "$T_SHELL" || return

  # Esc closes the pull-down.
  keys Escape
  wait_for "pull-down closed" screen_lacks "$T_SHELL" || return

  # The command shell: the program steps aside, the shell has the terminal, and after "exit"
  # the program's screen comes back.
  keys "$HOTKEY2"
  wait_for "pull-down open again" screen_has "$T_SHELL" || return
  keys "$HOTKEY_SHELL"
  wait_for "command shell prompt" screen_line '$' || return
  screen_has "$(repeat '═' 80)" || fail "the shell escape's heading is not shown above the prompt"
  typed 'echo "in the""-shell"'
  keys Enter
  wait_for "command run in the shell" screen_has "in the-shell" || return
  typed 'exit'
  keys Enter
  wait_for "menu back after the shell" row_has 3 "$BAR1" || return
  row_starts 1 "$T_HEADING" || fail "heading after the shell: '$(row 1)'"
  screen_has "in the-shell" && fail "the shell's output still shows after the redraw"

  # Esc in the bar leaves the menu: the exit prompt at (1,3).
  keys Escape
  wait_for "exit prompt on row 3" row_starts 3 "$(trimr "$T_EXIT_PROMPT")" || return

  # "j" leaves; the program ends with 0 and leaves the terminal as it found it.
  keys j
  wait_for "program ended" exited || return
  [[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"
  check_terminal_restored "$(trimr "$T_EXIT_PROMPT")"
  return 0
}

run_session xterm-256color 95
run_session xterm 35
finish
