#!/usr/bin/env bash
# Players from a spreadsheet and the program: while the competition is open in the program,
# damclub-tool import refuses and writes nothing; once the program has closed it, the players
# are added, and the program shows them when the competition is opened again.
#
# usage: bash import_while_open.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
TOOL="$(dirname "$BIN")/damclub-tool"
[[ -x "$TOOL" ]] || { echo "SKIP: $TOOL not built"; exit 0; }

session() {
  start_logged xterm-256color
  new_competition IMP "Groep A" 0 "Aarts,Arnhem,AA" || return
  printf 'Naam;Plaats;Code\nBruin;Breda;BB\nCl\xc3\xa6s \xc3\x98st;Cuijk;CO\n' >"$WORK/spelers.csv"

  # Open in the program: refused, nothing written.
  local before out
  before=$(cksum <"$WORK/IMP.1" 2>/dev/null)
  out=$(cd "$WORK" && "$TOOL" import IMP 1 spelers.csv 2>&1)
  [[ $? == 1 ]] || fail "import while open: status is not 1 ($out)"
  grep -qF "IMP is in use elsewhere (damclub, process " <<<"$out" || fail "import while open does not say so: $out"
  [[ "$(cksum <"$WORK/IMP.1" 2>/dev/null)" == "$before" ]] || fail "import while open changed IMP.1"

  leave_program || return
  [[ ! -e "$WORK/.IMP.lck" ]] || fail "the lock file stays after leaving"
  out=$(cd "$WORK" && "$TOOL" import IMP 1 spelers.csv 2>&1) || fail "import after leaving: $out"

  # Opened again: three players, the letter without its code page 437 form as its nearest one.
  start_logged xterm-256color
  open_competition IMP "Groep A" || return
  row_has 24 "$(vt 83)3" || fail "three players after the import: '$(row 24)'"
  menu 21 23 || return
  wait_for "name entry form" cursor_at 5 4 || return
  player_row_is 2 Bruin Breda BB || fail "imported player 2: '$(row 5)'"
  player_row_is 3 "Clæs Ost" Cuijk CO || fail "imported player 3: '$(row 6)'"
  keys Escape
  leave_program || return
}

session
check_stderr_clean
finish
