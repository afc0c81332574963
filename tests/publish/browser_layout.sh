#!/usr/bin/env bash
# Lays a published page out in a headless Chromium at phone and desktop widths.
#   browser_layout.sh PAGE.html SHOTDIR
# For each width it writes SHOTDIR/<width>.png (a screenshot) and prints one line
#   width=W inner=I scroll=S boxes=B
# where S is the document's scroll width and B the number of table boxes that need their own
# horizontal scrolling (each then named with its table's class and its widths), and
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
  const m = document.createElement("pre");
  m.id = "measure";
  m.textContent = "inner=" + d.clientWidth + " scroll=" + d.scrollWidth + " boxes=" + b + wide + ";";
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
