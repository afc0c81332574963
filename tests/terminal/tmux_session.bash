# Shared by the terminal tests: the program in a tmux window of 80x25 of its own, in a fresh
# folder with the language file, and ways to read its screen. Sourced, not run:
#   source tmux_session.bash <damclub binary> <MIRADOLE.TXT>
set -u

BIN=$(realpath "${1:?damclub binary}")
LANGFILE=$(realpath "${2:?MIRADOLE.TXT}")
# The companion file of the program's further texts, beside the language file.
OWNTEXTS="$(dirname "$LANGFILE")/DAMTEKST.TXT"
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 0; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/damclub-terminal-XXXXXX")
SOCKBASE="damclub-test-$$-$RANDOM"
SOCK=""
SOCKETS=()
cleanup() {
  for s in "${SOCKETS[@]}"; do tmux -L "$s" kill-server 2>/dev/null; done
  # A program that gets the hang-up may still be writing its files for a moment.
  local t
  for t in 1 2 3 4 5 6 7 8 9 10; do rm -rf "$WORK" 2>/dev/null && break; sleep 0.2; done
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
# The companion file's texts (numbers above 500) are records of the same form.
mapfile -t LANGBYTES < <(cat "$LANGFILE" "$OWNTEXTS" 2>/dev/null | od -An -v -tu1 | tr -s ' ' '\n' | grep -v '^$')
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
# need NAME NUMBER: NAME := language text NUMBER; a text the file lacks ends the test.
need() {
  local t
  t=$(vt "$2")
  [[ -n "$t" ]] || { echo "FAIL: language text $2 ($1) is missing in $LANGFILE"; exit 1; }
  printf -v "$1" '%s' "$t"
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
  [[ -f "$OWNTEXTS" ]] && cp "$OWNTEXTS" "$WORK/DAMTEKST.TXT"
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

# --- Walks through whole operations.
# start_logged TERM [NAME=value ...]: like start_damclub, with extra environment for the program
# and its standard error in $WORK/stderr (where the sanitizers report).
start_logged() {
  local term=$1 v
  shift
  rm -f "$WORK/exit-status" "$WORK/tty-before" "$WORK/tty-after" "$WORK/stderr"
  cp "$LANGFILE" "$WORK/MIRADOLE.TXT"
  [[ -f "$OWNTEXTS" ]] && cp "$OWNTEXTS" "$WORK/DAMTEKST.TXT"
  {
    echo 'stty -g > tty-before'
    printf 'env TERM=%q LC_ALL=C.UTF-8 SHELL=/bin/sh' "$term"
    for v in "$@"; do printf ' %q' "$v"; done
    printf ' %q 2> stderr\n' "$BIN"
    echo 'echo $? > exit-status; stty -g > tty-after; sleep 600'
  } > "$WORK/run.sh"
  SOCK="$SOCKBASE-${#SOCKETS[@]}"
  SOCKETS+=("$SOCK")
  tmux -L "$SOCK" -f /dev/null new-session -d -s damclub -x 80 -y 25 -c "$WORK" "sh ./run.sh"
}
# The text of row Y from column X (1-based), as long as the given text: at_is Y X TEXT.
at() { local r; r=$(row "$1"); printf '%s' "${r:$(($2 - 1)):$3}"; }
at_is() { [[ "$(at "$1" "$2" "${#3}")" == "$3" ]]; }
# The terminal cursor at column X, row Y (1-based): the program waits in a field there.
cursor_at() { [[ "$(tmux -L "$SOCK" display -p -t damclub '#{cursor_x},#{cursor_y}')" == "$(($1 - 1)),$(($2 - 1))" ]]; }
# A text padded with blanks (or cut) to a width, as records and fields hold it; the width counts
# characters, so a name with letters outside ASCII pads as the screen shows it.
pad() {
  local s=${1:0:$2}
  while ((${#s} < $2)); do s+=" "; done
  printf '%s' "$s"
}
# Right-aligned in a width.
rjust() { printf '%*s' "$2" "$1"; }
# The hot key of language text N.
hot() { hotkey "$(vt "$1")"; }
# The program's standard error must stay empty (no sanitizer report, no run-time error).
check_stderr_clean() {
  if [[ -s "$WORK/stderr" ]]; then
    fail "the program wrote to its standard error:"
    sed 's/^/    !/' "$WORK/stderr" | head -40
  fi
}
file_size() { stat -c %s "$WORK/$1" 2>/dev/null || echo missing; }

# From the start screen to the bar of the small menu.
past_start_screen() {
  wait_for "start screen" screen_has "$(vt 55)" || return 1
  keys Enter
  wait_for "small menu" row_has 3 "$(vt 11 | tr -d '\\')" || return 1
}
# menu MAIN SUB: a main item and one of its sub-items by their hot keys (language text numbers),
# once the bar is shown.
menu() {
  wait_for "menu bar" row_has 3 "$(vt 11 | tr -d '\\')" || return 1
  keys "$(hot "$1")"
  wait_for "pull-down with '$(vt "$2")'" screen_has "$(vt "$2")" || return 1
  keys "$(hot "$2")"
}
# A selection list waits for its answer after "Geef optie:" on row 25.
list_waits() { row_starts 25 "Geef optie:" && cursor_at 12 25; }
# The settings list of a sub-competition: line L starts at column 11 of row 3 + L, its tag
# right-aligned in 2 positions.
settings_line_is() { at_is $((3 + $1)) 11 "$(rjust "$1" 2) $2"; }
# The name entry form shows player K (left half) as entered.
player_row_is() {
  at_is $((3 + $1)) 1 "$(rjust "$1" 3)│$(pad "$2" 20)│$(pad "$3" 10)│$(pad "$4" 2)"
}
# enter_player K NAME PLACE CODE on the name entry form, left half.
enter_player() {
  local k=$1 y=$((3 + $1))
  wait_for "name field of player $k" cursor_at 5 "$y" || return 1
  typed "$2"
  keys Enter
  wait_for "place field of player $k" cursor_at 26 "$y" || return 1
  typed "$3"
  keys Enter
  wait_for "code field of player $k" cursor_at 37 "$y" || return 1
  typed "$4"
  keys Enter
  wait_for "player $k entered" player_row_is "$@" || return 1
}
# settings_done: leave the settings list with its first line (back to the caller).
settings_choose() {
  wait_for "settings list waits" list_waits || return 1
  typed "$1"
  [[ ${#1} -lt 2 ]] && keys Enter
  return 0
}
# new_sub NUMBER NAME SYSTEM-TEXT: in the switch dialogue's list, create a sub-competition, name
# it, choose its scoring system (language text 68..71, or 0 to keep the default) and go on to
# the name entry form. For a competition without a name the name is asked first: COMPNAME.
new_sub() {
  local nr=$1 name=$2 system=$3 compname=${4:-}
  wait_for "switch list" list_waits || return 1
  typed "$(vt 145)"
  # With sub-competitions the tags are two characters wide: Enter after the letter.
  screen_has "$(vt 146)" && keys Enter
  wait_for "number question" cursor_at $((${#T152} + 1)) 23 || return 1
  typed "$nr"
  ((${#nr} < 2)) && keys Enter
  if [[ -n "$compname" ]]; then
    wait_for "competition name question" row_starts 3 "$(vt 85)" || return 1
    wait_for "competition name field" cursor_at $((${#T85} + 1)) 3 || return 1
    typed "$compname"
    keys Enter
  fi
  wait_for "settings of the new sub-competition" settings_line_is 1 "$(vt 110)" || return 1
  row_starts 1 "$(vt 142)" || fail "settings heading on row 1: '$(row 1)'"
  settings_choose 2 || return 1
  wait_for "sub-competition name field" cursor_at $((${#T111} + 1)) 3 || return 1
  typed "$name"
  keys Enter
  wait_for "name in the settings list" settings_line_is 2 "$(vt 111)$name" || return 1
  if [[ "$system" != 0 ]]; then
    settings_choose 12 || return 1
    wait_for "scoring system list" screen_has "$(vt 69)$(vt 104)" || return 1
    wait_for "scoring system list waits" list_waits || return 1
    typed "$(vt "$system" | cut -c1 | tr 'A-Z' 'a-z')"
    wait_for "scoring system chosen" settings_line_is 12 "$(vt 125)$(vt "$system")" || return 1
  fi
  settings_choose 1 || return 1
  wait_for "name entry form" row_starts 1 "$(vt 105)" || return 1
}
T85=$(vt 85)
T111=$(vt 111)
T152=$(vt 152)
# new_competition COMPNAME SUBNAME SYSTEM NAME,PLACE,CODE...: from the start screen, a new
# competition with sub-competition 1 and its players; ends on the status screen.
new_competition() {
  local comp=$1 sub=$2 system=$3 k=0 p n pl c
  shift 3
  past_start_screen || return 1
  menu 11 13 || return 1
  new_sub 1 "$sub" "$system" "$comp" || return 1
  for p in "$@"; do
    IFS=, read -r n pl c <<<"$p"
    k=$((k + 1))
    enter_player "$k" "$n" "$pl" "$c" || return 1
  done
  wait_for "empty line after the players" cursor_at 5 $((4 + k)) || return 1
  keys Escape
  wait_for "status screen" row_starts 11 "$(vt 61)$sub" || return 1
}
# Leaving through the exit prompt with "J"; the program must end with 0.
leave_program() {
  wait_for "menu bar before leaving" row_has 3 "$(vt 11 | tr -d '\\')" || return 1
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return 1
  keys "$(vt 57 | tr 'A-Z' 'a-z')"
  wait_for "program ended" exited || return 1
  [[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"
}

# The background colour (SGR number, 40-47 or 100-107; 49 the default) in force at column X of
# row Y, read from the coloured screen from its top, since tmux writes a colour only where it
# changes.
bg_at() {
  local want_y=$1 want_x=$2 y=0 line i col bg=49 seq p skip ext
  local -a params
  while IFS= read -r line; do
    y=$((y + 1))
    col=0
    i=0
    while ((i < ${#line})); do
      if [[ "${line:i:1}" == $'\e' ]]; then
        seq=${line:i}
        seq=${seq%%m*}
        i=$((i + ${#seq} + 1))
        IFS=';' read -ra params <<<"${seq#??}"
        skip=0
        for p in "${params[@]}"; do
          # 38;5;N and 48;5;N: a colour of the 256; the first 16 of them as 40-47, 100-107.
          if ((skip == 2)); then skip=1; continue; fi
          if ((skip == 1)); then
            skip=0
            [[ $ext == 48 ]] && ((p < 16)) && bg=$((p < 8 ? 40 + p : 92 + p))
            continue
          fi
          case $p in
            38 | 48) skip=2 ext=$p ;;
            '' | 0 | 49) bg=49 ;;
            4[0-7] | 10[0-7]) bg=$p ;;
          esac
        done
        continue
      fi
      col=$((col + 1))
      if ((y == want_y && col == want_x)); then
        printf '%s' "$bg"
        return 0
      fi
      i=$((i + 1))
    done
    ((y == want_y)) && break
  done < <(screen_colours)
  printf '%s' "$bg"
}
bg_is() { [[ "$(bg_at "$1" "$2")" == "$3" ]]; }

# --- Result entry and standings.
# result_line Y WHITE BLACK KEY SHOWN: one game on the new line of row Y; a player given by
# number needs Enter, a two-letter code ends the field by itself.
result_line() {
  local y=$1 w=$2 b=$3 key=$4 shown=$5
  wait_for "white player field on row $y" cursor_at 1 "$y" || return 1
  typed "$w"
  ((${#w} < 2)) && keys Enter
  wait_for "black player field on row $y" cursor_at 25 "$y" || return 1
  typed "$b"
  ((${#b} < 2)) && keys Enter
  wait_for "result field on row $y" result_waits "$y" || return 1
  typed "$key"
  wait_for "result '$shown' on row $y" at_is "$y" 51 "$shown" || return 1
}

# The result question of the line on row Y: its result in inverse (blue on light grey; for a
# postponed game the remark at column 55), the result keys on row 25.
result_waits() {
  row_starts 25 "2 1 0 * $(vt 183)- $(vt 184) . $(vt 186)" || return 1
  bg_is "$1" 52 47 || bg_is "$1" 55 47
}

# The standings as computed: answer the question about previous places with "N".
standings_computed() {
  wait_for "previous places question" screen_has "$(vt 188)" || return 1
  wait_for "question waits" list_waits || return 1
  typed "$(vt 118 | cut -c1 | tr 'A-Z' 'a-z')"
}

# The printer file as text: control bytes (print widths, form feeds, CR) left out.
printed_text() { tr -d '\000-\011\013-\037' <"$1"; }

# --- Seeded competitions, pairings and round files.
TOOL="$(dirname "$BIN")/damclub-tool"
# seed_demo: the demo competition DEMO in the working folder (group 1 points, group 2 Keizer,
# 12 players each, 3 rounds played). The walks on it read the files with jq.
seed_demo() {
  [[ -x "$TOOL" ]] || { echo "SKIP: damclub-tool is not beside the program"; exit 0; }
  command -v jq >/dev/null || { echo "SKIP: jq is not installed"; exit 0; }
  (cd "$WORK" && "$TOOL" seed >/dev/null) || fail "damclub-tool seed failed"
}
# open_competition NAME SUBNAME: from the start screen, open the only competition of the folder
# through the file picker; ends on the status screen of its first group.
open_competition() {
  past_start_screen || return 1
  menu 11 12 || return 1
  wait_for "file picker" screen_has "$(pad "$1" 8) K60" || return 1
  wait_for "picker waits" list_waits || return 1
  typed 1
  wait_for "status screen of '$2'" row_starts 11 "$(vt 61)$2" || return 1
}
# standing_pairing_shown ANSWER: pairs the next round of the loaded Keizer group by standing,
# with nobody absent, typing ANSWER at the print question; ends on the pairing shown and stored.
standing_pairing_shown() {
  menu 30 33 || return 1
  keizer_passes_stop || return 1
  wait_for "absent question" row_starts 3 "$(trimr "$(vt 288)")" || return 1
  typed "$(vt 58)"
  wait_for "print question" row_starts 3 "$(trimr "$(vt 283)")" || return 1
  typed "$1"
  wait_for "pairing shown" row_starts 25 "$(vt 285)" || return 1
}
# pair_by_standing: the same with no printout, then on past the pairing shown.
pair_by_standing() {
  standing_pairing_shown "$(vt 58)" || return 1
  keys Space
}
# white_wins_paired_round GAMES: result entry, which opens with the round just paired; white
# wins each of its GAMES games; ends back in the menu.
white_wins_paired_round() {
  menu 26 27 || return 1
  local y
  for ((y = 4; y < 4 + $1; y++)); do
    wait_for "result question on row $y" result_waits "$y" || return 1
    typed 2
    wait_for "result on row $y" at_is "$y" 51 "2-0" || return 1
  done
  keys Escape
  wait_for "entry menu waits" list_waits || return 1
  typed "$(vt 174 | tr 'A-Z' 'a-z')"
}
# switch_sub NUMBER NAME: switch to another group through the switch dialogue.
switch_sub() {
  menu 11 19 || return 1
  wait_for "switch list" list_waits || return 1
  typed "$1"
  ((${#1} < 2)) && keys Enter
  wait_for "status screen of '$2'" row_starts 11 "$(vt 61)$2" || return 1
}
# The player names of a sub-competition file, one a line in player-number order, without the
# blanks that pad them in the record; sub_names_stored: as stored (name entry pads them to 20).
sub_names() { "$TOOL" dump "$WORK/$1" | jq -r '.SPELER[].NAAM | sub(" +$"; "")'; }
sub_names_stored() { "$TOOL" dump "$WORK/$1" | jq -r '.SPELER[].NAAM'; }
# The games already played in a sub-competition file, as "W-B" (both orders), one a line.
sub_played() {
  "$TOOL" dump "$WORK/$1" | jq -r '.SPELER | to_entries[] | .key as $i |
    .value.RESULT | to_entries[] | select(.value < 98) | "\($i + 1)-\(.key + 1)"'
}
# The pairs of a round file, "W B" one a line.
round_pairs() { od -An -v -tu1 "$WORK/$1" | tr -s ' ' '\n' | grep -v '^$' | paste -d' ' - -; }
# check_round_file FILE PLAYERS ABSENT PLAYED-FILE: the round file pairs every player 1..PLAYERS
# but the ABSENT ones (blank-separated) exactly once and repeats no game of PLAYED-FILE.
check_round_file() {
  local f=$1 n=$2 absent=" $3 " played=$4 w b p
  [[ -f "$WORK/$f" ]] || { fail "round file $f not written"; return 1; }
  local -A seen=()
  while read -r w b; do
    for p in "$w" "$b"; do
      ((p >= 1 && p <= n)) || fail "$f: player number $p out of range"
      [[ -z "${seen[$p]:-}" ]] || fail "$f: player $p paired twice"
      [[ "$absent" != *" $p "* ]] || fail "$f: absent player $p paired"
      seen[$p]=1
    done
    ! grep -qxF "$w-$b" "$played" || fail "$f: $w-$b is a rematch"
  done < <(round_pairs "$f")
  for ((p = 1; p <= n; p++)); do
    [[ "$absent" == *" $p "* || -n "${seen[$p]:-}" ]] || fail "$f: player $p not paired"
  done
}
# played_add FILE ROUNDFILE: the pairs of a round file added to a list of games (both orders).
played_add() {
  local w b
  while read -r w b; do printf '%s-%s\n%s-%s\n' "$w" "$b" "$b" "$w"; done \
    < <(round_pairs "$2") >>"$1"
}
# A pairing line as shown and printed: LABEL, the game number in WIDTH, the two players by number
# with their names as stored: pairing_line LABEL WIDTH GAME WHITE BLACK NAMES-FILE.
pairing_line() {
  local names=$6
  printf '%s%*d:   %3d %s  - %3d %s     -' "$1" "$2" "$3" "$4" "$(sed -n "${4}p" "$names")" \
    "$5" "$(sed -n "${5}p" "$names")"
}
# check_pairing_screen LABEL WIDTH FIRST-GAME ROUNDFILE NAMES-FILE: the screen lists the round
# file's pairs from row 3 down, numbered from FIRST-GAME.
check_pairing_screen() {
  local y=3 g=$3 w b want
  while read -r w b; do
    want=$(pairing_line "$1" "$2" "$g" "$w" "$b" "$5")
    [[ "$(row "$y")" == "$want" ]] || fail "pairing row $y: '$(row "$y")', want '$want'"
    y=$((y + 1)) g=$((g + 1))
  done < <(round_pairs "$4")
}
# The standings computation of a Keizer group asks about further passes: stop them.
keizer_passes_stop() {
  wait_for "pass window" screen_has "$(vt 191)" || return 1
  wait_for "pass question waits" list_waits || return 1
  typed 2
}
# give_report_heading LINE1 LINE2: the two heading lines asked before a printed report.
give_report_heading() {
  wait_for "first heading line" row_starts 10 "$(trimr "$(vt 45)")" || return 1
  wait_for "first heading field" cursor_at 1 11 || return 1
  typed "$1"
  keys Enter
  wait_for "second heading line" row_starts 12 "$(trimr "$(vt 46)")" || return 1
  wait_for "second heading field" cursor_at 1 13 || return 1
  typed "$2"
  keys Enter
}
# check_colours ROUNDFILE KLEUR-FILE: white is the player with the lower colour history (one value
# a line, by player number); with equal values the lower number has white when the two numbers
# add up to an odd sum, the higher number when even.
check_colours() {
  local w b kw kb
  while read -r w b; do
    kw=$(sed -n "${w}p" "$2") kb=$(sed -n "${b}p" "$2")
    if ((kw != kb)); then
      ((kw < kb)) || fail "$1: $w ($kw) has white against $b ($kb)"
    elif (((w + b) % 2 == 1)); then
      ((w < b)) || fail "$1: equal colours, odd sum: $w has white against $b"
    else
      ((w > b)) || fail "$1: equal colours, even sum: $w has white against $b"
    fi
  done < <(round_pairs "$1")
}
sub_colours() { "$TOOL" dump "$WORK/$1" | jq -r '.SPELER[].KLEURVERH'; }
