#!/bin/bash
# damclub-tool is built from the screen-free core: none of the functions that the screen and
# dialogue libraries define is in it. The program, which links them all, has them, which shows
# that the check sees them.
# Usage: tool_links_no_screen.sh TOOL PROGRAM LIBRARY.a...
set -u
tool=$1 program=$2
shift 2
fail() { echo "FAIL: $*" >&2; exit 1; }

# The functions a binary or archive defines (strong text symbols), demangled, one a line.
defined() { nm -C --defined-only "$@" 2>/dev/null | awk '$2 == "T" { $1 = ""; $2 = ""; print substr($0, 3) }' | sort -u; }

screen=$(defined "$@")
[[ $(wc -l <<<"$screen") -gt 100 ]] || fail "the screen libraries define almost nothing: $*"
for f in VOERPAGINA INPUT WFOUT GETKEY DUWMENU KOP; do
  grep -q "^dam::$f(" <<<"$screen" || fail "no $f in the screen libraries"
  defined "$program" | grep -q "^dam::$f(" || fail "the program has no $f: the check sees nothing"
done
inTool=$(comm -12 <(echo "$screen") <(defined "$tool"))
[[ -z "$inTool" ]] || fail "damclub-tool holds functions of the screen libraries:
$(head -20 <<<"$inTool")"
echo "damclub-tool holds none of the $(wc -l <<<"$screen") functions of the screen libraries"
