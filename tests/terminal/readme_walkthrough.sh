#!/usr/bin/env bash
# The README's walkthrough ("A season, step by step") followed key by key in the real program,
# once in English and once in Dutch, with the menu paths and questions the README names: a new
# competition (the group list, the group's number, the competition's name, where Enter on the
# "(none)" filled in asks again), the group's settings (its name, the Swiss system), four
# players, a round paired and printed, its results, the standings printed (row 25 naming where
# each printout went), and leaving. The screens and the files are checked at each step.
#
# usage: bash readme_walkthrough.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"
[[ -x "$TOOL" ]] || { echo "SKIP: damclub-tool is not beside the program"; exit 0; }
command -v jq >/dev/null || { echo "SKIP: jq is not installed"; exit 0; }

PLAYERS=("Jansen,Ede,JA" "de Vries,Zeist,DV" "Bakker,Ede,BA" "Smit,Bunnik,SM")

# The texts the README quotes, English and Dutch: T[en.key] and T[nl.key].
declare -A T=(
  [en.start]="Press a key to start" [nl.start]="Druk op een toets om te beginnen"
  [en.competition]="Competition" [nl.competition]="Competitie"
  [en.new]="New competition" [nl.new]="Nieuwe competitie"
  [en.grouplist]="Switch group" [nl.grouplist]="Wisselen subcompetitie"
  [en.newgroup]="N  Create a new group" [nl.newgroup]="N  Nieuwe subcompetitie maken"
  [en.choice]="Choice:" [nl.choice]="Geef optie:"
  [en.number]="Number of the new group:" [nl.number]="Nummer van de nieuwe subcompetitie:"
  [en.name]="Name of the competition:" [nl.name]="Geef de naam van de competitie:"
  [en.none]="(none)" [nl.none]="(geen)"
  [en.settings]="Settings" [nl.settings]="Instellingen"
  [en.back]="Back to the menu" [nl.back]="Terug naar het menu"
  [en.groupname]="Group name:" [nl.groupname]="Naam subcompetitie:"
  [en.system]="Scoring system:" [nl.system]="Telsysteem:"
  [en.swisskey]="s" [nl.swisskey]="z"
  [en.swiss]="Swiss" [nl.swiss]="Zwitsers"
  [en.entry]="Entering players" [nl.entry]="Invoeren spelers"
  [en.schedule]="Schedule" [nl.schedule]="Indeling"
  [en.pair]="Make pairing" [nl.pair]="Indeling maken"
  [en.absent]="Are there players absent this round (Y/N)?"
  [nl.absent]="Zijn er deze ronde spelers afwezig (J/N)?"
  [en.done]="Press a key" [nl.done]="Druk op een toets"
  [en.printpairing]="Print the pairing?" [nl.printpairing]="Indeling afdrukken?"
  [en.yes]="y" [nl.yes]="j"
  [en.results]="Results" [nl.results]="Uitslagen"
  [en.byround]="Results by round" [nl.byround]="Uitslagen per ronde"
  [en.stop]="S  Stop entering" [nl.stop]="S  Stoppen met invoeren"
  [en.output]="Output" [nl.output]="Printen"
  [en.standings]="Standings with cross table" [nl.standings]="Stand met kruistabel"
  [en.heading1]="First heading line of the printout:"
  [nl.heading1]="Eerste kopregel van de afdruk:"
  [en.previous]="Keep the previous places?" [nl.previous]="Vorige plaatsen bewaren?"
  [en.quit]="Quit (Y), export (E), player (P)?" [nl.quit]="Stoppen (J), export (E), speler (Y)?"
  [en.printed]="Printed to: LPT1.PRN" [nl.printed]="Afdruk naar: LPT1.PRN"
)
# The status screen's labels, the pairing's game label and the title of the Swiss pairing's print
# question (the heading it shares with the round-robin schedule), which the README does not quote.
declare -A LABEL=(
  [en.pairingtitle]="Game schedule" [nl.pairingtitle]="Wedstrijdschema"
  [en.group]="Group              : " [nl.group]="Subcompetitie      : "
  [en.scoring]="Scoring system     : " [nl.scoring]="Telsysteem         : "
  [en.game]="No" [nl.game]="Nr"
)
t() { printf '%s' "${T[$L.$1]}"; }
# The hot key of a menu text: its first capital, typed in lower case.
hot_of() { hotkey "$(t "$1")"; }
list_waits_in() { row_starts 25 "$(t choice)"; }
menu_path() {
  wait_for "menu bar with '$(t "$1")'" row_has 3 "$(t "$1")" || return 1
  typed "$(hot_of "$1")"
  wait_for "pull-down with '$(t "$2")'" screen_has "$(t "$2")" || return 1
  typed "$(hot_of "$2")"
}
# The cursor in the field after a question and its blank, on row Y: field_after QUESTION Y.
field_after() { cursor_at $((${#1} + 2)) "$2"; }
no_competition_files() { ! ls "$WORK" | grep -qi '\.k60$'; }

walk() {
  L=$1
  local name=Main
  [[ $L == nl ]] && name=Hoofdgroep
  rm -rf "$WORK"/CLUB* "$WORK"/LPT1.PRN "$WORK"/backup
  start_logged xterm-256color "DAMCLUB_LANG=$L"
  wait_for "start screen" screen_has "$(t start)" || return
  keys Enter

  # 1. Competition -> New competition: the group list, the number, then the name.
  menu_path competition new || return
  wait_for "group list" row_starts 1 "$(t grouplist)" || return
  screen_has "$(t newgroup)" || fail "the group list lacks '$(t newgroup)'"
  wait_for "group list waits" list_waits_in || return
  typed N
  wait_for "number question" row_starts 23 "$(t number)" || return
  typed 1
  keys Enter
  wait_for "name question with '$(t none)'" row_starts 3 "$(t name) $(t none)" || return
  wait_for "name field" field_after "$(t name)" 3 || return
  # Enter on "(none)": no name, the question stays and nothing is written.
  keys Enter
  sleep 0.5
  row_starts 3 "$(t name) $(t none)" || fail "Enter on '$(t none)' left the question: '$(row 3)'"
  field_after "$(t name)" 3 || fail "the name question no longer waits"
  no_competition_files || fail "Enter on '$(t none)' wrote a competition: $(ls "$WORK")"
  typed CLUB
  keys Enter

  # 2. The settings list: the group's name on line 2, the Swiss system on line 12, line 1 back.
  wait_for "settings list" settings_line_is 1 "$(t back)" || return
  row_starts 1 "$(t settings)" || fail "settings heading: '$(row 1)'"
  settings_line_is 2 "$(t groupname) $(t none)" || fail "group name line: '$(row 5)'"
  wait_for "settings list waits" list_waits_in || return
  typed 2
  keys Enter
  wait_for "group name field" field_after "$(t groupname)" 3 || return
  typed "$name"
  keys Enter
  wait_for "group name in the list" settings_line_is 2 "$(t groupname) $name" || return
  wait_for "settings list waits" list_waits_in || return
  typed 12
  wait_for "scoring system list" list_waits_in || return
  typed "$(t swisskey)"
  wait_for "Swiss chosen" settings_line_is 12 "$(t system) $(t swiss)" || return
  wait_for "settings list waits" list_waits_in || return
  typed 1
  keys Enter

  # 3. The name entry: name, place, code of each player; Esc ends it.
  wait_for "name entry" row_starts 1 "$(t entry)" || return
  local k=0 p n pl c
  for p in "${PLAYERS[@]}"; do
    IFS=, read -r n pl c <<<"$p"
    k=$((k + 1))
    enter_player "$k" "$n" "$pl" "$c" || return
  done
  keys Escape
  wait_for "status screen" row_starts 11 "${LABEL[$L.group]}$name" || return
  row_starts 14 "${LABEL[$L.scoring]}$(t swiss)" || fail "scoring system: '$(row 14)'"
  [[ -f "$WORK/CLUB.K60" ]] || fail "CLUB.K60 not written when the group was made"

  # 4. Schedule -> Make pairing: no one absent, printed, stored as round 1.
  menu_path schedule pair || return
  wait_for "absent question" screen_has "$(t absent)" || return
  keys Enter
  # The Swiss pairing says it is done and waits for a key; then the question to print.
  wait_for "pairing done" screen_has "$(t done)" || return
  keys Space
  wait_for "print question" screen_has "$(t printpairing)" || return
  row_starts 1 "${LABEL[$L.pairingtitle]}" || fail "title of the print question: '$(row 1)'"
  wait_for "print question waits" list_waits_in || return
  typed "$(t yes)"
  wait_for "round file" test -f "$WORK/CLUB@1.1" || return
  check_round_file CLUB@1.1 4 "" /dev/null
  local names="$WORK/names"
  for p in "${PLAYERS[@]}"; do pad "${p%%,*}" 20; echo; done >"$names"
  wait_for "pairs on the screen" row_has 3 "Jansen" || return
  check_pairing_screen "${LABEL[$L.game]}" 4 1 CLUB@1.1 "$names"
  printed_text "$WORK/LPT1.PRN" | grep -qF "Smit" || fail "the pairing was not printed"
  keys Space
  wait_for "where the pairing went" row_starts 25 "$(t printed)" || return

  # 5. Results -> Results by round: the round just paired; white wins game 1, game 2 a draw.
  menu_path results byround || return
  wait_for "round 1's games" row_has 4 "Jansen" || return
  wait_for "result of game 1 waits" row_starts 25 "2 1 0 *" || return
  typed 2
  wait_for "game 1 won by white" at_is 4 51 "2-0" || return
  typed 1
  wait_for "game 2 a draw" at_is 5 51 "1-1" || return
  keys Escape
  wait_for "the entry's menu" screen_has "$(t stop)" || return
  typed s

  # 6. Output -> Standings with cross table: two heading lines, the previous places not kept.
  menu_path output standings || return
  wait_for "first heading line" row_starts 10 "$(t heading1)" || return
  wait_for "first heading field" cursor_at 1 11 || return
  typed "Club evening"
  keys Enter
  wait_for "second heading field" cursor_at 1 13 || return
  typed "Round 1"
  keys Enter
  wait_for "previous places question" screen_has "$(t previous)" || return
  typed n
  wait_for "back in the menu" row_has 3 "$(t output)" || return
  wait_for "where the standings went" row_starts 25 "$(t printed)" || return
  printed_text "$WORK/LPT1.PRN" | grep -qF "Club evening" || fail "the standings were not printed"

  # 9. Leaving: Esc, the question, Y (J).
  keys Escape
  wait_for "exit question" row_starts 3 "$(t quit)" || return
  typed "$(t yes)"
  wait_for "program ended" exited || return
  [[ "$(cat "$WORK/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/exit-status")"
  check_stderr_clean

  # The files: the group's name and players, and the two results (white's points, 2-1-0).
  "$TOOL" dump "$WORK/CLUB.K60" | grep -qF "\"NAAM\": \"$(pad "$name" 20)\"" ||
    fail "the group's name is not in CLUB.K60"
  [[ "$(sub_names CLUB.1 | paste -sd,)" == "Jansen,de Vries,Bakker,Smit" ]] ||
    fail "players in CLUB.1: $(sub_names CLUB.1 | paste -sd,)"
  local w b got want=2
  while read -r w b; do
    got=$("$TOOL" dump "$WORK/CLUB.1" | jq ".SPELER[$((w - 1))].RESULT[$((b - 1))]")
    [[ "$got" == "$want" ]] || fail "result $w-$b stored as $got, want $want"
    want=1
  done < <(round_pairs CLUB@1.1)
  tmux -L "$SOCK" kill-server 2>/dev/null
}
walk en
walk nl
finish
