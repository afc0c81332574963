#!/usr/bin/env bash
# Printing to a PDF in the real program in tmux: with DAMCLUB_PRINTER=pdf:PATH the standings
# with their cross table of the demo competition's first group are drawn into PATH, the printer
# bytes kept beside it; the PDF's text holds the heading typed, the group and every player.
#
# usage: bash print_pdf.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
command -v pdftotext >/dev/null || { echo "SKIP: pdftotext is not installed"; exit 0; }
PDF="$WORK/club.pdf"

session() {
  seed_demo
  sub_names DEMO.1 >"$WORK/names1"
  start_logged xterm-256color "DAMCLUB_PRINTER=pdf:$PDF"
  open_competition DEMO "Groep A" || return
  menu 35 37 || return
  give_report_heading "Clubavond Delft" "Stand na ronde drie" || return
  standings_computed || return
  wait_for "menu after printing" row_has 3 "$(vt 11 | tr -d '\\')" || return
  leave_program || return

  [[ -s "$PDF" ]] || { fail "club.pdf not written"; return; }
  [[ -s "$WORK/club.prn" ]] || fail "the printer bytes are not kept in club.prn"
  [[ "$(head -c 5 "$PDF")" == "%PDF-" ]] || fail "club.pdf does not start as a PDF"
  pdftotext -layout "$PDF" "$WORK/club.txt" 2>"$WORK/pdftotext.err" ||
    { fail "pdftotext cannot read club.pdf: $(cat "$WORK/pdftotext.err")"; return; }
  [[ ! -s "$WORK/pdftotext.err" ]] || fail "pdftotext complains: $(head -3 "$WORK/pdftotext.err")"
  local want
  for want in "Clubavond Delft" "Stand na ronde drie" "Groep A"; do
    grep -qF "$want" "$WORK/club.txt" || fail "'$want' not in the PDF's text"
  done
  while IFS= read -r want; do
    [[ "$(grep -cF "$want" "$WORK/club.txt")" == 1 ]] || fail "'$want' not once in the PDF's text"
  done <"$WORK/names1"
}

session
check_stderr_clean
finish
