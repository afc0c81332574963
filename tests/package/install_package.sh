#!/usr/bin/env bash
# The Debian package as a user gets it: checked by lintian (no error), installed with apt-get, its
# documentation in /usr/share/doc/damclub, the installed program started in an empty folder in
# tmux (in Dutch and in English), damclub-tool --help and man damclub, and the package removed
# again. Needs root; skipped when damclub is installed already, so that nobody's
# installation is touched.
#
# usage: bash install_package.sh <folder holding damclub_*.deb>
set -u
DIR=$(realpath "${1:?folder of the package}")
shopt -s nullglob
debs=("$DIR"/damclub_*.deb)
((${#debs[@]} == 1)) || { echo "FAIL: expected one damclub_*.deb in $DIR, found ${#debs[@]}"; exit 1; }
DEB=${debs[0]}
[[ "$(id -u)" == 0 ]] || { echo "SKIP: the package test needs root"; exit 0; }
for tool in apt-get dpkg tmux man; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 0; }
done

# One package test at a time on this machine: every work tree's test installs the same package.
exec 9>/tmp/damclub-package-test.lock
flock 9
if dpkg -s damclub >/dev/null 2>&1; then
  echo "SKIP: damclub is installed already"
  exit 0
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/damclub-package-XXXXXX")
SOCK="damclub-package-$$"
FAILS=0
fail() {
  echo "FAIL: $*"
  FAILS=$((FAILS + 1))
}
remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=120 damclub \
    >"$WORK/remove.log" 2>&1
}
cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null
  dpkg -s damclub >/dev/null 2>&1 && remove_package
  rm -rf "$WORK"
}
trap cleanup EXIT

# The package's own description: the Debian runtime packages it depends on.
depends=$(dpkg-deb -f "$DEB" Depends)
for p in libncursesw6 libfontconfig1 libfreetype6 zlib1g fonts-dejavu-core; do
  [[ "$depends" == *"$p"* ]] || fail "the package does not depend on $p: $depends"
done

# Debian's own checks of the package: no error (E:); warnings are shown, not counted.
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1
  grep -v '^N: \|root privileges' "$WORK/lintian.log"
  if grep -q '^E: ' "$WORK/lintian.log"; then
    fail "lintian reports errors: $(grep -c '^E: ' "$WORK/lintian.log")"
  fi
else
  fail "lintian is not installed (make test-deps installs it)"
fi

(cd "$(dirname "$DEB")" &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 \
    "./$(basename "$DEB")") >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log"; echo "FAIL: apt-get install"; exit 1; }

for f in /usr/bin/damclub /usr/bin/damclub-tool /usr/share/damclub/MIRADOLE.TXT \
  /usr/share/damclub/MIRADOLE.EN /usr/share/damclub/DAMTEKST.TXT /usr/share/damclub/DAMTEKST.EN; do
  [[ -f "$f" ]] || fail "$f is not installed"
done
[[ -n "$(dpkg -L damclub | grep '/man1/damclub\.1')" ]] || fail "no manual page damclub(1)"
# The package's documentation where Debian keeps it: the copyright file in the machine-readable
# format, and the changelog compressed, its newest entry the package's version.
DOC=/usr/share/doc/damclub
head -1 "$DOC/copyright" 2>/dev/null |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "$DOC/copyright is missing or not in the machine-readable format"
version=$(dpkg-deb -f "$DEB" Version)
zcat "$DOC/changelog.gz" 2>/dev/null | head -1 | grep -q "^damclub ($version) " ||
  fail "$DOC/changelog.gz is missing or does not begin with version $version"

# damclub-tool --help: the commands on standard output, and success.
help=$(damclub-tool --help 2>&1)
status=$?
((status == 0)) || fail "damclub-tool --help ended with $status"
for c in publish dump pdf; do
  [[ "$help" == *"damclub-tool $c"* ]] || fail "damclub-tool --help does not name '$c': $help"
done
# man damclub: the page with its sections on keys, files, printing and publishing; man
# damclub-tool shows the same page.
page=$(MANPAGER=cat man -P cat damclub 2>&1)
for s in KEYS FILES ENVIRONMENT PRINTING PUBLISHING DAMCLUB_LANG DAMCLUB_PRINTER; do
  [[ "$page" == *"$s"* ]] || fail "man damclub lacks '$s'"
done
[[ "$(MANPAGER=cat man -P cat damclub-tool 2>&1)" == "$page" ]] ||
  fail "man damclub-tool does not show the page of damclub"

# The installed program in an empty folder: the language file comes from the share folder.
screen() { tmux -L "$SOCK" capture-pane -p -t pkg 2>&1; }
wait_for() {
  local what=$1 i
  shift
  for ((i = 0; i < 100; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what; the screen:"
  screen
  return 1
}
has() { screen | grep -qF -- "$1"; }
ended() { [[ -s "$WORK/folder/exit-status" ]]; }
# start LANGUAGE START_TEXT MENU_ITEM: the start screen and the menu in that language, leaving
# by F10 and the exit prompt's own stop letter.
try_language() {
  local lang=$1 start=$2 item=$3 stop=$4
  rm -rf "$WORK/folder"
  mkdir "$WORK/folder"
  tmux -L "$SOCK" -f /dev/null new-session -d -s pkg -x 80 -y 25 -c "$WORK/folder" \
    "env TERM=xterm-256color DAMCLUB_LANG=$lang damclub 2>err; echo \$? > exit-status; sleep 600"
  wait_for "start screen in '$lang'" has "$start" || return
  tmux -L "$SOCK" send-keys -t pkg Enter
  wait_for "menu in '$lang'" has "$item" || return
  tmux -L "$SOCK" send-keys -t pkg F10
  wait_for "exit prompt in '$lang'" has "($stop)" || return
  tmux -L "$SOCK" send-keys -t pkg "$stop"
  wait_for "program ended" ended || return
  [[ "$(cat "$WORK/folder/exit-status")" == 0 ]] || fail "exit status $(cat "$WORK/folder/exit-status")"
  # Nothing was open, so nothing was written: the folder holds only what the test put there.
  local left
  left=$(cd "$WORK/folder" && ls -A | grep -vxF -e exit-status -e err)
  [[ -z "$left" ]] || fail "the program left files in an empty folder: $left"
  tmux -L "$SOCK" kill-server 2>/dev/null
}
try_language "" "Druk op een toets om te beginnen" "Competitie" J
try_language en "Press a key to start" "Competition" Y

remove_package || { cat "$WORK/remove.log"; fail "apt-get remove"; }
[[ -e /usr/bin/damclub ]] && fail "/usr/bin/damclub is still there after the removal"
dpkg -s damclub >/dev/null 2>&1 && fail "the package is still installed"

if ((FAILS > 0)); then
  echo "$FAILS check(s) failed"
  exit 1
fi
echo "package test passed"
