#!/usr/bin/env bash
# Publishing after an evening in the real program: the demo competition's Keizer group gets the
# results of a new round through the program; then `damclub-tool publish DEMO out/` in the
# competition's folder writes the index and a page per group with its players and that round,
# and leaves the competition's files as they were.
#
# usage: bash publish_site.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8

session() {
  seed_demo
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$WORK/printer.out"
  open_competition DEMO "Groep A" || return
  switch_sub 2 "Groep B (Keizer)" || return
  pair_by_standing || return
  # Round 4's results: the entry opens with the round just paired; white wins every game.
  white_wins_paired_round 6 || return
  leave_program || return
  check_stderr_clean

  local f
  (cd "$WORK" && for f in DEMO.K60 DEMO.[0-9]* DEMO@*; do cp "$f" "before.$f"; done)
  (cd "$WORK" && "$TOOL" publish DEMO out/ >"$WORK/publish.out" 2>"$WORK/publish.err") ||
    { fail "publish failed: $(head -5 "$WORK/publish.err")"; return; }
  [[ ! -s "$WORK/publish.err" ]] || fail "publish wrote to its standard error: $(head -5 "$WORK/publish.err")"
  # It lists what it wrote, each file once under the folder as given.
  [[ "$(sort "$WORK/publish.out")" == "$(cd "$WORK" && find out -type f | sort)" ]] ||
    fail "publish lists '$(head -3 "$WORK/publish.out" | tr '\n' ' ')...', not the files it wrote"
  for f in DEMO.K60 DEMO.1 DEMO.2 DEMO@1.1 DEMO@2.1 DEMO@3.1 DEMO@1.2 DEMO@2.2 DEMO@3.2 DEMO@4.2; do
    cmp -s "$WORK/$f" "$WORK/before.$f" || fail "$f changed by publishing"
  done

  [[ -s "$WORK/out/index.html" ]] || { fail "out/index.html not written"; return; }
  local sub name
  for sub in 1 2; do
    name=$("$TOOL" dump "$WORK/DEMO.K60" | jq -r ".SUBKOMP[$((sub - 1))].NAAM | sub(\" +$\"; \"\")")
    grep -qF "$name" "$WORK/out/index.html" || fail "group name '$name' not in the index"
    grep -qF "href=\"DEMO-$sub.html\"" "$WORK/out/index.html" || fail "the index does not link group $sub"
    [[ -s "$WORK/out/DEMO-$sub.html" ]] || { fail "out/DEMO-$sub.html not written"; continue; }
    while IFS= read -r name; do
      # HTML writes a name's characters as they are, but for the few it must escape.
      name=${name//&/&amp;}
      grep -qF "$name" "$WORK/out/DEMO-$sub.html" || fail "player '$name' not on the page of group $sub"
    done < <(sub_names "DEMO.$sub")
  done
  # The stored rounds, of six games each, are in the pages' data as well: three of group 1,
  # four of group 2, the new one with white's wins.
  [[ "$(grep -c '^[1-9],' "$WORK/out/DEMO-1-rounds.csv" 2>/dev/null)" == 18 ]] ||
    fail "DEMO-1-rounds.csv does not hold the 18 games of rounds 1 to 3"
  [[ "$(grep -c '^[1-9],' "$WORK/out/DEMO-2-rounds.csv" 2>/dev/null)" == 24 ]] ||
    fail "DEMO-2-rounds.csv does not hold the 24 games of rounds 1 to 4"
  [[ "$(grep '^4,' "$WORK/out/DEMO-2-rounds.csv" | grep -c ',2 - 0,2,0')" == 6 ]] ||
    fail "round 4 of group 2 not published with its six results"
}

session
check_stderr_clean
finish
