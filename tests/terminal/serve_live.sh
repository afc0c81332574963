#!/usr/bin/env bash
# The pages as members see them, live: `damclub-tool serve DEMO --lang en` on a free port of
# 127.0.0.1 and a headless Chromium reading them while the real program, in tmux, pairs round 4
# of the Keizer group and then takes its results. The English group page opens with the round
# being played, a player's page follows from his name, the club screen fills 1920x1080 in large
# type one group at a time, and the open page shows the results within 2 s of their save. The
# program runs with DAMCLUB_PUBLISH, so its saves also write the pages into site/.
#
# usage: bash serve_live.sh <damclub binary> <MIRADOLE.TXT>
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash" "$@"
export LC_ALL=C.UTF-8
CDP="$(cd "$(dirname "${BASH_SOURCE[0]}")/../publish" && pwd)/cdp.py"
BROWSER_BIN=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[[ -n "$BROWSER_BIN" ]] || { echo "SKIP: no chromium"; exit 0; }
command -v python3 >/dev/null || { echo "SKIP: no python3"; exit 0; }

SERVER="" BROWSER=""
stop_all() {
  [[ -n "$BROWSER" ]] && kill "$BROWSER" 2>/dev/null && wait "$BROWSER" 2>/dev/null
  [[ -n "$SERVER" ]] && kill "$SERVER" 2>/dev/null && wait "$SERVER" 2>/dev/null
  cleanup
}
trap stop_all EXIT

# The pages are laid out as on a screen of 1920x1080, the club room's TV.
cdp() { CDP_VIEWPORT=1920x1080 timeout 30 python3 "$CDP" "$DEVTOOLS" "$@"; }
# check WHAT EXPR: EXPR (JavaScript, in the open page) must be true.
check() { [[ "$(cdp eval "$2")" == true ]] || fail "$1 ($(cdp eval "$3" 2>/dev/null))"; }

session() {
  seed_demo
  # The server, stopping by itself at the latest after three minutes.
  (cd "$WORK" && exec "$TOOL" serve --lang en DEMO --port 0 --stop-after 180 \
     >"$WORK/serve.out" 2>"$WORK/serve.err") &
  SERVER=$!
  wait_for "server address" grep -q "http://127.0.0.1:[0-9]" "$WORK/serve.out" || return
  PORT=$(grep -o '127.0.0.1:[0-9]*' "$WORK/serve.out" | head -1 | cut -d: -f2)
  local base="http://127.0.0.1:$PORT"

  local flags=(--headless --disable-gpu --no-first-run --disable-background-networking
               --disable-component-update --disable-sync --hide-scrollbars
               --user-data-dir="$WORK/profile" --remote-debugging-address=127.0.0.1
               --remote-debugging-port=0 --remote-allow-origins=http://127.0.0.1
               --window-size=1920,1080)
  [[ "$(id -u)" == 0 ]] && flags+=(--no-sandbox)
  "$BROWSER_BIN" "${flags[@]}" about:blank >/dev/null 2>&1 &
  BROWSER=$!
  wait_for "browser's debugging port" test -s "$WORK/profile/DevToolsActivePort" || return
  DEVTOOLS=$(head -1 "$WORK/profile/DevToolsActivePort")

  # Round 4 of the Keizer group paired in the program and stored.
  start_logged xterm-256color "DAMCLUB_PRINTER=file:$WORK/printer.out" DAMCLUB_PUBLISH=site
  open_competition DEMO "Groep A" || return
  switch_sub 2 "Groep B (Keizer)" || return
  pair_by_standing || return
  wait_for "round file of round 4" test -s "$WORK/DEMO@4.2" || return
  # The program's own publishing after the save of the round.
  wait_for "published by the program" grep -q 'class="next"' "$WORK/site/DEMO-2.html" || return

  # The group page in English, the round being played on top.
  cdp open "$base/DEMO-2.html" || { fail "DEMO-2.html does not open"; return; }
  cdp wait 'document.querySelector("section.next") !== null' 5 >/dev/null ||
    fail "the page does not show the round being played"
  check "the page is not in English" 'document.documentElement.lang === "en"' \
    'document.documentElement.lang'
  check "the round being played is not round 4" \
    '/round 4$/.test(document.querySelector("section.next h2").textContent.trim())' \
    'document.querySelector("section.next h2").textContent'
  check "the round being played is not the first section of the page" \
    '[...document.querySelectorAll("h2")][0] === document.querySelector("section.next h2")' \
    '[...document.querySelectorAll("h2")].map(h => h.textContent).join("|")'
  check "round 4 does not list its six pairs" \
    'document.querySelectorAll("section.next tbody tr").length === 6' \
    'document.querySelectorAll("section.next tbody tr").length'

  # A player's page, from his name in the round being played.
  local href name
  href=$(cdp eval 'document.querySelector("section.next tbody a").getAttribute("href")' | jq -r .)
  name=$(cdp eval 'document.querySelector("section.next tbody a").textContent.trim().replace(/^[0-9]+ +/, "")' | jq -r .)
  [[ "$href" =~ ^DEMO-2-p[0-9]+\.html$ ]] || fail "a player in the round is linked to '$href'"
  cdp open "$base/$href" || fail "$href does not open"
  check "the player's page does not name $name" \
    "document.querySelector('h1').textContent.includes($(jq -Rn --arg n "$name" '$n'))" \
    'document.querySelector("h1").textContent'
  check "the player's page lists no games" 'document.querySelectorAll("table tbody tr").length >= 3' \
    'document.body.innerText.slice(0, 300)'

  # The club screen at 1920x1080: the whole window, nothing to scroll, one group at a time, and
  # every group's section fits with its type large enough to read across the room.
  cdp open "$base/screen.html" || fail "screen.html does not open"
  check "the club screen scrolls" \
    'document.documentElement.scrollWidth <= innerWidth && document.documentElement.scrollHeight <= innerHeight && innerWidth === 1920 && innerHeight === 1080' \
    '[document.documentElement.scrollWidth, document.documentElement.scrollHeight, innerWidth, innerHeight].join("x")'
  check "the club screen shows not exactly one group" \
    '[...document.querySelectorAll("body > section")].filter(s => s.getClientRects().length).length === 1' \
    '[...document.querySelectorAll("body > section")].map(s => s.id + ":" + s.hidden).join(" ")'
  local fits='[...document.querySelectorAll("body > section")].every(s => {
      const was = s.hidden; s.hidden = false;
      const rows = [...s.querySelectorAll("tr")];
      const ok = rows.length > 0 && rows.every(r => { const b = r.getBoundingClientRect();
        return b.bottom <= innerHeight && b.right <= innerWidth; }) &&
        parseFloat(getComputedStyle(rows[1]).fontSize) >= 28;
      s.hidden = was; return ok; })'
  check "a group does not fit the club screen in large type" "$fits" \
    '[...document.querySelectorAll("body > section")].map(s => s.id + ":" + getComputedStyle(s).fontSize).join(" ")'
  check "the club screen does not show round 4's pairs of the Keizer group" \
    'document.querySelectorAll("#g2 .pairs tr").length === 6 && /4$/.test(document.querySelector("#g2 .pairs h2").textContent.trim())' \
    'document.querySelector("#g2").innerText.slice(0, 200)'
  cdp shot "$WORK/screen.png" || true

  # The open group page while round 4's results are entered and saved in the program.
  cdp open "$base/DEMO-2.html" || return
  white_wins_paired_round 6 || return
  leave_program || return
  check_stderr_clean
  local updated saved
  updated=$(cdp wait 'document.documentElement.dataset.updated && !document.querySelector("section.next") && Number(document.documentElement.dataset.updated)' 10) ||
    { fail "the open page did not follow the save of the results"; return; }
  saved=$(stat -c %.3Y "$WORK/DEMO.2" | tr -d .)
  (( updated - saved <= 2000 )) ||
    fail "the open page was brought up to date $((updated - saved)) ms after the save"
  echo "page updated $((updated - saved)) ms after the save of DEMO.2"
  [[ ! -s "$WORK/serve.err" ]] || fail "the server wrote: $(head -3 "$WORK/serve.err")"
}

session
finish
