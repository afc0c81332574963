#!/usr/bin/env bash
# The real program in a real terminal (tmux, 80x25): the start screen, the small menu, a
# pull-down opened with its hot key, a resize, the command shell and back, and leaving through
# the exit prompt; for an xterm with 256 colours and for a plain xterm with 8.
#
# usage: bash start_menu_exit.sh <damclub binary> <MIRADOLE.TXT>
set -u

BIN=$(realpath "${1:?damclub binary}")
LANGFILE=$(realpath "${2:?MIRADOLE.TXT}")
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 0; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/damclub-terminal-XXXXXX")
SOCKBASE="damclub-test-$$-$RANDOM"
SOCK=""
SOCKETS=()
cleanup() {
  for s in "${SOCKETS[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done
  rm -rf "$WORK"
}
trap cleanup EXIT

FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}

# --- The language texts, read from the language file: records of 43 bytes, the number as a
# 16-bit integer (low byte first), a length byte and 40 characters.
mapfile -t LANGBYTES < <(od -An -v -tu1 "$LANGFILE" | tr -s ' ' '\n' | grep -v '^$')
vt() {
  local want=$1 i n len k s=""
  for ((i = 0; i + 43 <= ${#LANGBYTES[@]}; i += 43)); do
    n=$((LANGBYTES[i] + 256 * LANGBYTES[i + 1]))
    ((n == want)) || continue
    len=${LANGBYTES[i + 2]}
    ((len > 40)) && len=40
    s=""
    for ((k = 0; k < len; k++)); do
      local b=${LANGBYTES[i + 3 + k]}
      if ((b < 32 || b > 126)); then s+="?"; else s+=$(printf "\\$(printf '%03o' "$b")"); fi
    done
  done
  printf '%s' "$s"
}

# --- The screen as tmux shows it.
screen() { tmux -L "$SOCK" capture-pane -p -t damclub 2>&1; }
screen_colours() { tmux -L "$SOCK" capture-pane -p -e -t damclub; }
row() { screen | sed -n "${1}p"; }

# Waits (at most 10 seconds) until the command succeeds; polls the screen ten times a second.
wait_for() {
  local what=$1
  shift
  for ((t = 0; t < 100; t++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "$what (timed out); the screen was:"
  screen | sed 's/^/    |/'
  return 1
}
row_has() { row "$1" | grep -qF -- "$2"; }
row_starts() { [[ "$(row "$1")" == "$2"* ]]; }
screen_has() { screen | grep -qF -- "$2"; }
screen_line() { screen | grep -qxF -- "$1"; }
exited() { [[ -s "$WORK/exit-status" ]]; }

repeat() {
  local s="" i
  for ((i = 0; i < $2; i++)); do s+=$1; done
  printf '%s' "$s"
}

T_TITLE=$(vt 51)
T_PRESSKEY=$(vt 55)
T_HEADING=$(vt 60)
T_MAIN1=$(vt 11)
T_MAIN2=$(vt 15)
T_SHELL=$(vt 16)
T_LEAVE=$(vt 17)
T_EXIT_PROMPT=$(vt 78)
T_COMPETITION=$(vt 80)
T_NONAME=$(vt 59)
for t in T_TITLE T_PRESSKEY T_HEADING T_MAIN1 T_MAIN2 T_SHELL T_LEAVE T_EXIT_PROMPT; do
  [[ -n "${!t}" ]] || { echo "FAIL: language text for $t is missing in $LANGFILE"; exit 1; }
done
# Main items start with "\" in the language file; the bar shows the title without it. The hot
# key of a main item is its first capital letter.
BAR1=${T_MAIN1#\\}
BAR2=${T_MAIN2#\\}
hotkey() { printf '%s' "$1" | grep -o '[A-Z]' | head -1 | tr 'A-Z' 'a-z'; }
HOTKEY2=$(hotkey "$BAR2")
HOTKEY_SHELL=$(hotkey "$T_SHELL")
# Trailing blanks of a text do not show at the end of a row.
trimr() { local s=$1; printf '%s' "${s%"${s##*[! ]}"}"; }

run_session() {
  local term=$1 high_fg=$2
  echo "--- TERM=$term"
  rm -f "$WORK/exit-status" "$WORK/tty-before" "$WORK/tty-after"
  cp "$LANGFILE" "$WORK/MIRADOLE.TXT"
  SOCK="$SOCKBASE-$term"  # a server of its own for each session
  SOCKETS+=("$SOCK")
  tmux -L "$SOCK" -f /dev/null new-session -d -s damclub -x 80 -y 25 -c "$WORK" \
    "stty -g > tty-before; env TERM=$term LC_ALL=C.UTF-8 SHELL=/bin/sh PS1='$ ' '$BIN'; echo \$? > exit-status; stty -g > tty-after; sleep 600"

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
  screen_has any "$T_PRESSKEY" || fail "the information window with '$T_PRESSKEY'"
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
  tmux -L "$SOCK" send-keys -t damclub Enter
  wait_for "small menu on row 3" row_has 3 "$BAR1" || return
  row_has 3 "$BAR2" || fail "second main item '$BAR2' on row 3: '$(row 3)'"
  [[ "$(row 3)" == *"$BAR1"*"$BAR2"* ]] || fail "main items out of order: '$(row 3)'"
  row_starts 1 "$T_HEADING" || fail "heading on row 1: '$(row 1)'"
  [[ "$(row 2)" == "$(repeat '═' 80)" ]] || fail "double line on row 2: '$(row 2)'"
  row_starts 24 "$(trimr "${T_COMPETITION}${T_NONAME}")" || fail "status bar on row 24: '$(row 24)'"

  # The hot key of the second main item opens its pull-down with both sub-items.
  tmux -L "$SOCK" send-keys -t damclub "$HOTKEY2"
  wait_for "pull-down with '$T_SHELL'" screen_has any "$T_SHELL" || return
  screen_has any "$T_LEAVE" || fail "pull-down lacks '$T_LEAVE'"

  # Too small a window shows a notice instead of the screen; growing back shows it again.
  tmux -L "$SOCK" resize-window -t damclub -x 70 -y 20
  wait_for "notice in a small window" screen_has any "80x25" || return
  tmux -L "$SOCK" resize-window -t damclub -x 80 -y 25
  wait_for "screen back after growing" screen_has any "$T_SHELL" || return

  # Esc closes the pull-down.
  tmux -L "$SOCK" send-keys -t damclub Escape
  wait_for "pull-down closed" bash -c "! tmux -L '$SOCK' capture-pane -p -t damclub | grep -qF -- '$T_SHELL'" || return

  # The command shell: the program steps aside, the shell has the terminal, and after "exit"
  # the program's screen comes back.
  tmux -L "$SOCK" send-keys -t damclub "$HOTKEY2"
  wait_for "pull-down open again" screen_has any "$T_SHELL" || return
  tmux -L "$SOCK" send-keys -t damclub "$HOTKEY_SHELL"
  wait_for "command shell prompt" screen_line '$' || return
  screen_has any "$(repeat '═' 80)" || fail "the shell escape's heading is not shown above the prompt"
  tmux -L "$SOCK" send-keys -t damclub -l 'echo "in the""-shell"'
  tmux -L "$SOCK" send-keys -t damclub Enter
  wait_for "command run in the shell" screen_has any "in the-shell" || return
  tmux -L "$SOCK" send-keys -t damclub -l 'exit'
  tmux -L "$SOCK" send-keys -t damclub Enter
  wait_for "menu back after the shell" row_has 3 "$BAR1" || return
  row_starts 1 "$T_HEADING" || fail "heading after the shell: '$(row 1)'"
  screen_has any "in the-shell" && fail "the shell's output still shows after the redraw"

  # Esc in the bar leaves the menu: the exit prompt at (1,3).
  tmux -L "$SOCK" send-keys -t damclub Escape
  wait_for "exit prompt on row 3" row_starts 3 "$(trimr "$T_EXIT_PROMPT")" || return

  # "j" leaves; the program ends with 0 and leaves the terminal as it found it.
  tmux -L "$SOCK" send-keys -t damclub j
  wait_for "program ended" exited || return
  [[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"
  wait_for "terminal settings recorded" test -s "$WORK/tty-after" || return
  cmp -s "$WORK/tty-before" "$WORK/tty-after" || fail "terminal settings not restored"
  screen_has any "$(trimr "$T_EXIT_PROMPT")" && fail "the program's screen is still shown after it ended"
  return 0
}

run_session xterm-256color 95
tmux -L "$SOCK" kill-server 2>/dev/null
run_session xterm 35

if ((FAILS > 0)); then
  echo "$FAILS check(s) failed"
  exit 1
fi
echo "all terminal checks passed"
