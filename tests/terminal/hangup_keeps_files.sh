#!/usr/bin/env bash
# The terminal closed (kill -HUP) at two awkward moments, and leaving when the files cannot be
# written, with the real program:
#  - while the cross table of a moyenne group without the opponents' weight is shown: the group's
#    scoring system stays 3 on disk;
#  - while the read-error window of a damaged group waits (result entry, "+" to the next group):
#    the damaged file is left as it was, not overwritten with the group before it;
#  - leaving while the group's and the header's files cannot be replaced: both write errors are
#    shown, the exit status is not 0 and standard error names the two files.
#
# usage: bash hangup_keeps_files.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"

byte_at() { od -An -tu1 -j "$2" -N1 "$WORK/$1" | tr -d ' '; }
fresh_demo() {
  rm -rf "${WORK:?}"/DEMO* "$WORK/pid"
  seed_demo
}
hang_up() {
  wait_for "process id" test -s "$WORK/pid" || return 1
  kill -HUP "$(cat "$WORK/pid")"
  wait_for "program ended" exited || return 1
  [[ "$(cat "$WORK/exit-status")" == 129 ]] || fail "exit status $(cat "$WORK/exit-status"), not 129"
}

echo "--- hang-up while the cross table is shown"
fresh_demo
# Group 1 becomes a moyenne group (SOORTKOMP 3) without the opponents' weight (MOYWRDTEG 0).
printf '\003' | dd of="$WORK/DEMO.1" bs=1 seek=6151 conv=notrunc status=none
printf '\000' | dd of="$WORK/DEMO.1" bs=1 seek=6164 conv=notrunc status=none
start_damclub xterm-256color
if open_competition DEMO "Groep A" && menu 35 36 &&
  wait_for "standings question" list_waits; then
  typed "$(vt 58)"  # the previous places are not kept
  wait_for "cross table" row_starts 1 "$(vt 205)" &&
    hang_up
  [[ "$(byte_at DEMO.1 6151)" == 3 ]] || fail "SOORTKOMP of DEMO.1 is $(byte_at DEMO.1 6151), not 3"
  [[ "$(file_size DEMO.1)" == 10981 ]] || fail "DEMO.1 holds $(file_size DEMO.1) bytes"
fi

echo "--- hang-up while the read-error window of a damaged group waits"
fresh_demo
head -c 100 "$WORK/DEMO.2" > "$WORK/damaged" && cp "$WORK/damaged" "$WORK/DEMO.2"
start_damclub xterm-256color
if open_competition DEMO "Groep A" && menu 26 27; then
  sleep 0.3
  keys Escape
  sleep 0.3
  typed "+"
  if wait_for "read-error window" screen_has "$(vt 90)DEMO.2"; then
    hang_up
    cmp -s "$WORK/damaged" "$WORK/DEMO.2" || fail "DEMO.2 was overwritten ($(file_size DEMO.2) bytes)"
    [[ "$(file_size DEMO.1)" == 10981 ]] || fail "DEMO.1 holds $(file_size DEMO.1) bytes"
  fi
fi

echo "--- leaving when the files cannot be written"
fresh_demo
start_logged xterm-256color
if open_competition DEMO "Groep A"; then
  # A folder in the place of each file: replacing it fails.
  rm "$WORK/DEMO.1" "$WORK/DEMO.K60" && mkdir "$WORK/DEMO.1" "$WORK/DEMO.K60"
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(vt 78)" || true
  typed "$(vt 57)"
  wait_for "first write error" screen_has "$(vt 79)" && keys Enter
  wait_for "second write error" screen_has "Fout bij wegschrijven hoofdbestand" && keys Enter
  if wait_for "program ended" exited; then
    [[ "$(cat "$WORK/exit-status")" != 0 ]] || fail "the run ended with status 0"
    grep -q "not written: DEMO.1, DEMO.K60" "$WORK/stderr" ||
      fail "standard error does not name the files: '$(cat "$WORK/stderr")'"
  fi
fi
rmdir "$WORK/DEMO.1" "$WORK/DEMO.K60" 2>/dev/null
finish
