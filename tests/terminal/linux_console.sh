#!/usr/bin/env bash
# The program on a terminal of type "linux" (the Linux text console): the start screen, the small
# menu with its line drawing, leaving with "J"; the terminal is as it was before.
#
# Step skipped: the exit status and the standard error. On this terminal type the screen library
# loads the console's mouse service (libgpm) for the mouse, and that library leaves a small
# allocation behind that the leak check of a sanitizer build reports (exit status 1); the stack
# goes through the library after it is unloaded, so no suppression can name it.
#
# usage: bash linux_console.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8

session() {
  start_logged linux
  past_start_screen || return
  keys "$(hot 11)"
  wait_for "pull-down of the small menu" screen_has "$(vt 12)" || return
  # The pull-down's frame in box-drawing characters, not in the terminal's own line set.
  screen_has "┌" || fail "pull-down frame not drawn with box-drawing characters"
  keys Escape
  wait_for "menu bar again" row_has 3 "$(vt 11 | tr -d '\\')" || return
  keys Escape
  wait_for "exit prompt" row_starts 3 "$(trimr "$(vt 78)")" || return
  keys "$(vt 57 | tr 'A-Z' 'a-z')"
  wait_for "program ended" exited || return
  check_terminal_restored "$(trimr "$(vt 78)")"
}

session
finish
