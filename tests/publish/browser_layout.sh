#!/usr/bin/env bash
# Lays a published page out in a headless Chromium at phone and desktop widths.
#   browser_layout.sh PAGE.html SHOTDIR
# For each width it writes SHOTDIR/<width>.png (a screenshot) and prints the lines
#   width=W inner=I scroll=S boxes=B
#   width=W broken=N [word]...
#   width=W rounds=H/T
#   width=W chartwidth=C
#   width=W chart=CODE:PLACE,PLACE,...|CODE:...
# where S is the document's scroll width, B the number of table boxes that need their own
# horizontal scrolling (each then named with its table's class and its widths), N the words of
# table text cells laid out over more than one line, H of the T round tables have a header row
# of four heads, C is the progress chart's width on the page and each CODE its line's places
# read from the chart; and
# SHOTDIR/print.pdf, the page as the browser prints it. Exits 1 when the document is wider than
# the window, 77 when no Chromium is found (CHROMIUM may name one).
set -u
page=$(realpath "$1")
shots=$2
mkdir -p "$shots"
browser=${CHROMIUM:-}
if [ -z "$browser" ]; then
  for c in chromium chromium-browser google-chrome; do
    if command -v "$c" >/dev/null 2>&1; then browser=$(command -v "$c"); break; fi
  done
fi
[ -n "$browser" ] || { echo "no chromium found" >&2; exit 77; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
flags=(--headless --disable-gpu --disable-quic --no-first-run --disable-background-networking
       --disable-component-update --disable-sync --hide-scrollbars --user-data-dir="$work/profile")
[ "$(id -u)" = 0 ] && flags+=(--no-sandbox)

# A test-only wrapper beside the page (the page itself has no script): it shows the page in a
# frame of the width under test and writes what it measures into its own document.
probe="$(dirname "$page")/.layout-probe.html"
trap 'rm -rf "$work" "$probe"' EXIT

status=0
for w in 390 1280; do
  cat >"$probe" <<HTML
<!DOCTYPE html><html><head><meta charset="utf-8"><style>body{margin:0}iframe{border:0;display:block}</style></head>
<body><iframe id="f" src="$(basename "$page")" style="width:${w}px;height:2400px"></iframe>
<script>
document.getElementById("f").addEventListener("load", () => {
  const doc = document.getElementById("f").contentDocument;
  const d = doc.documentElement;
  let b = 0, wide = "";
  for (const x of doc.querySelectorAll(".wide"))
    if (x.scrollWidth > x.clientWidth) {
      b++;
      wide += " " + x.firstElementChild.className + ":" + x.scrollWidth + "/" + x.clientWidth;
    }
  // A word of a table's text cell laid out on more than one line is broken inside.
  let broken = 0, brokenWords = "";
  for (const cell of doc.querySelectorAll("td.t, th.t")) {
    const walk = doc.createTreeWalker(cell, NodeFilter.SHOW_TEXT);
    for (let t = walk.nextNode(); t; t = walk.nextNode()) {
      const re = /\S+/g;
      for (let w = re.exec(t.data); w; w = re.exec(t.data)) {
        const r = doc.createRange();
        r.setStart(t, w.index);
        r.setEnd(t, w.index + w[0].length);
        const tops = new Set([...r.getClientRects()].filter(x => x.width > 0).map(x => Math.round(x.top)));
        if (tops.size > 1) { broken++; brokenWords += " [" + w[0] + "]"; }
      }
    }
  }
  // Round tables with a header row of four column heads.
  const rounds = doc.querySelectorAll("table.round");
  let headed = 0;
  for (const t of rounds) if (t.querySelectorAll("thead tr th").length === 4) headed++;
  // The progress chart: each line's places, read from where its points stand against the place
  // numbers down the left.
  const marks = [...doc.querySelectorAll("svg.chart text.place")].map(x => [x.getBBox().y + x.getBBox().height / 2, +x.textContent]);
  const lines = [];
  for (const g of doc.querySelectorAll("svg.chart g.line")) {
    const pts = g.querySelector("polyline").points;
    const places = [];
    for (let i = 0; i < pts.numberOfItems; i++) {
      const y = pts.getItem(i).y;
      let best = null;
      for (const m of marks) if (best === null || Math.abs(m[0] - y) < Math.abs(best[0] - y)) best = m;
      places.push(best ? best[1] : 0);
    }
    lines.push(g.getAttribute("data-code") + ":" + places.join(","));
  }
  const chart = doc.querySelector("svg.chart");
  const chartWidth = chart ? Math.round(chart.getBoundingClientRect().width) : 0;
  const m = document.createElement("pre");
  m.id = "measure";
  m.textContent = "inner=" + d.clientWidth + " scroll=" + d.scrollWidth + " boxes=" + b + wide + ";" +
    " broken=" + broken + brokenWords + "; rounds=" + headed + "/" + rounds.length +
    "; chartwidth=" + chartWidth + "; chart=" + lines.join("|") + ";";
  document.body.appendChild(m);
});
</script></body></html>
HTML
  win=$(( w < 500 ? 500 : w ))
  "$browser" "${flags[@]}" --allow-file-access-from-files --window-size="$win,2400" \
    --screenshot="$shots/$w.png" "file://$probe" >/dev/null 2>&1
  dom=$("$browser" "${flags[@]}" --allow-file-access-from-files --window-size="$win,2400" \
    --virtual-time-budget=3000 --dump-dom "file://$probe" 2>/dev/null)
  m=$(printf '%s' "$dom" | grep -o 'inner=[0-9]* scroll=[0-9]* boxes=[0-9]*[^;]*' | head -1)
  if [ -z "$m" ]; then
    echo "width=$w no measurement" >&2
    status=1
    continue
  fi
  echo "width=$w $m"
  # What the page shows at this width: names broken inside a word, round tables with their
  # header row, the progress chart's lines as places.
  measured=$(printf '%s' "$dom" | tr '\n' ' ' | sed -n 's/.*<pre id="measure">\([^<]*\)<\/pre>.*/\1/p')
  for k in broken rounds chartwidth chart; do
    printf 'width=%s %s\n' "$w" "$(printf '%s' "$measured" | grep -o " $k=[^;]*" | head -1 | sed 's/^ //')"
  done
  inner=$(sed 's/.*inner=\([0-9]*\).*/\1/' <<<"$m")
  scroll=$(sed 's/.*scroll=\([0-9]*\).*/\1/' <<<"$m")
  [ "$inner" = "$w" ] || { echo "window is $inner wide, not $w" >&2; status=1; }
  [ "$scroll" -le "$inner" ] || { echo "content $scroll wider than window $inner" >&2; status=1; }
  [ -s "$shots/$w.png" ] || { echo "no screenshot at $w" >&2; status=1; }
done
# The page as the browser prints it, for a look (the print rules hide the links).
"$browser" "${flags[@]}" --no-pdf-header-footer --print-to-pdf="$shots/print.pdf" "file://$page" \
  >/dev/null 2>&1
[ -s "$shots/print.pdf" ] || { echo "no print" >&2; status=1; }
exit $status
