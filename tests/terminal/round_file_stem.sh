#!/usr/bin/env bash
# Two competitions whose names start with the same 5 letters share their round files: opening
# one of them warns once, naming the other, and then it opens as always.
#
# usage: bash round_file_stem.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"

seed_demo
mv "$WORK/DEMO.K60" "$WORK/CLUB26.K60"
for f in "$WORK"/DEMO.[0-9]*; do mv "$f" "$WORK/CLUB26.${f##*.}"; done
cp "$WORK/CLUB26.K60" "$WORK/CLUB27.K60"

start_damclub xterm-256color
if past_start_screen && menu 11 12 && wait_for "picker waits" list_waits; then
  typed 1  # CLUB26
  wait_for "warning naming CLUB27" screen_has "$(vt 338)CLUB27" && keys Enter
  wait_for "status screen of 'Groep A'" row_starts 11 "$(vt 61)Groep A"
  # Only once: the status screen stays.
  sleep 0.3
  screen_lacks "$(vt 338)" || fail "the warning came again"
fi
finish
