#!/usr/bin/env bash
# Runs every fuzz target of a build folder for a few seconds each, starting from its seed
# corpus. Inputs that crash a target are kept in BUILD/fuzz/findings/; the run then fails.
#   fuzz/run.sh [BUILD]        FUZZ_SECONDS per target (default 20)
set -uo pipefail
build=${1:-build-fuzz}
seconds=${FUZZ_SECONDS:-20}
dir=$build/fuzz
findings=$dir/findings
mkdir -p "$findings"
# fuzz_dump writes each input into a folder of its process; in memory that costs no disk syncs
# (the other targets keep their files in memory themselves).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
failed=()
for target in "$dir"/fuzz_*; do
  kind=${target##*/fuzz_}
  [ -x "$target" ] && [ "$kind" != make_seeds ] || continue
  work=$dir/work/$kind
  mkdir -p "$work"
  cp -n "$dir/corpus/$kind"/* "$work"/ 2>/dev/null || true
  echo "fuzz $kind: ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=17000 \
      -print_final_stats=0 -artifact_prefix="$findings/$kind-" "$work" >"$dir/$kind.log" 2>&1; then
    echo "fuzz $kind: FAILED, see $dir/$kind.log and $findings/"
    grep -E "^(==[0-9]+==ERROR|SUMMARY|damclub:|.*runtime error)" "$dir/$kind.log" | head -5
    failed+=("$kind")
  else
    grep -E "^#[0-9]+.*(DONE|pulse)" "$dir/$kind.log" | tail -1
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: crashes in ${failed[*]}"
  exit 1
fi
echo "fuzz: no crashes"
