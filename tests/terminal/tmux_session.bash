# Shared by the terminal tests: the program in a tmux window of 80x25 of its own, in a fresh
# folder with the language file, and ways to read its screen. Sourced, not run:
#   source tmux_session.bash <damclub binary> <MIRADOLE.TXT>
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
finish() {
  if ((FAILS > 0)); then
    echo "$FAILS check(s) failed"
    exit 1
  fi
  echo "all terminal checks passed"
  exit 0
}

# --- The language texts, read from the language file: records of 43 bytes, the number as a
# 16-bit integer (low byte first), a length byte and 40 characters. Characters outside ASCII
# read as "?".
mapfile -t LANGBYTES < <(od -An -v -tu1 "$LANGFILE" | tr -s ' ' '\n' | grep -v '^$')
vt() {
  local want=$1 i n len k b s=""
  for ((i = 0; i + 43 <= ${#LANGBYTES[@]}; i += 43)); do
    n=$((LANGBYTES[i] + 256 * LANGBYTES[i + 1]))
    ((n == want)) || continue
    len=${LANGBYTES[i + 2]}
    ((len > 40)) && len=40
    s=""
    for ((k = 0; k < len; k++)); do
      b=${LANGBYTES[i + 3 + k]}
      if ((b < 32 || b > 126)); then s+="?"; else s+=$(printf "\\$(printf '%03o' "$b")"); fi
    done
  done
  printf '%s' "$s"
}
# Trailing blanks of a text do not show at the end of a row.
trimr() { local s=$1; printf '%s' "${s%"${s##*[! ]}"}"; }
# The hot key of a menu item: its first capital letter, typed in lower case.
hotkey() { printf '%s' "$1" | grep -o '[A-Z]' | head -1 | tr 'A-Z' 'a-z'; }
repeat() {
  local s="" i
  for ((i = 0; i < $2; i++)); do s+=$1; done
  printf '%s' "$s"
}

# --- The program in tmux. start_damclub TERM [argument]: a server and window of its own; the
# program's process id goes to $WORK/pid, its exit status to $WORK/exit-status, the terminal
# settings before and after to tty-before and tty-after.
start_damclub() {
  local term=$1 arg=${2:-}
  rm -f "$WORK/exit-status" "$WORK/tty-before" "$WORK/tty-after" "$WORK/pid"
  cp "$LANGFILE" "$WORK/MIRADOLE.TXT"
  SOCK="$SOCKBASE-${#SOCKETS[@]}"
  SOCKETS+=("$SOCK")
  tmux -L "$SOCK" -f /dev/null new-session -d -s damclub -x 80 -y 25 -c "$WORK" \
    "stty -g > tty-before; sh -c 'echo \$\$ > pid; exec env TERM=$term LC_ALL=C.UTF-8 SHELL=/bin/sh PS1=\"\$ \" \"\$0\" $arg' '$BIN'; echo \$? > exit-status; stty -g > tty-after; sleep 600"
}
keys() { tmux -L "$SOCK" send-keys -t damclub "$@"; }
typed() { tmux -L "$SOCK" send-keys -t damclub -l "$1"; }

screen() { tmux -L "$SOCK" capture-pane -p -t damclub 2>&1; }
screen_colours() { tmux -L "$SOCK" capture-pane -p -e -t damclub; }
row() { screen | sed -n "${1}p"; }
row_has() { row "$1" | grep -qF -- "$2"; }
row_starts() { [[ "$(row "$1")" == "$2"* ]]; }
screen_has() { screen | grep -qF -- "$1"; }
screen_lacks() { ! screen_has "$1"; }
screen_line() { screen | grep -qxF -- "$1"; }
exited() { [[ -s "$WORK/exit-status" && -s "$WORK/tty-after" ]]; }

# Waits (at most 10 seconds) until the command succeeds, looking ten times a second.
wait_for() {
  local what=$1 t
  shift
  for ((t = 0; t < 100; t++)); do
    if "$@"; then return 0; fi
    sleep 0.1
  done
  fail "$what (timed out); the screen was:"
  screen | sed 's/^/    |/'
  return 1
}

# After the program has ended: the terminal as it was before, the program's screen gone.
check_terminal_restored() {
  cmp -s "$WORK/tty-before" "$WORK/tty-after" || fail "terminal settings not restored"
  screen_lacks "$1" || fail "the program's screen is still shown after it ended"
}
