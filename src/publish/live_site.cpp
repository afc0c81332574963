#include "publish/live_site.h"

#include <algorithm>

#include "publish/club_screen.h"

namespace dam {

namespace {

bool endsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// The script of a served page. It listens to the server's change events; when its own page is
// among the changed ones it fetches the page again and puts the new body in place of the old
// (the reader keeps his place), then marks the moment on <html data-updated>. When the events
// cannot be had, the page reloads itself now and then instead.
constexpr const char* kLiveScript = R"(<noscript><meta http-equiv="refresh" content="30"></noscript>
<script>
(function () {
  var page = decodeURIComponent(location.pathname.replace(/^\/+/, "")) || "index.html";
  function update() {
    fetch(location.pathname, {cache: "no-store"}).then(function (r) {
      if (!r.ok) throw new Error(r.status);
      return r.text();
    }).then(function (html) {
      var next = new DOMParser().parseFromString(html, "text/html");
      document.body.replaceWith(document.adoptNode(next.body));
      document.documentElement.dataset.updated = String(Date.now());
      document.dispatchEvent(new Event("damclub-updated"));
    }).catch(function () {});
  }
  if (!window.EventSource) { setTimeout(function () { location.reload(); }, 30000); return; }
  var events = new EventSource("/events");
  events.addEventListener("update", function (e) {
    var names = e.data.split(" ");
    if (names.indexOf("*") >= 0 || names.indexOf(page) >= 0) update();
  });
  events.onerror = function () {
    if (events.readyState === EventSource.CLOSED) setTimeout(function () { location.reload(); }, 30000);
  };
})();
</script>
)";

// The club screen's turns with a script: one section at a time, the turn kept when the page is
// brought up to date.
constexpr const char* kScreenScript = R"(<script>
(function () {
  var turn = 0;
  document.documentElement.classList.remove("rotate");
  function show() {
    var all = document.querySelectorAll("body > section");
    if (!all.length) return;
    turn %= all.length;
    for (var i = 0; i < all.length; i++) all[i].hidden = i !== turn;
  }
  document.addEventListener("DOMContentLoaded", show);
  document.addEventListener("damclub-updated", show);
  setInterval(function () {
    turn++;
    show();
  }, 1000 * (Number(document.body && document.body.dataset.turn) || 15));
})();
</script>
)";

std::string withScript(std::string html, std::string_view script) {
  const std::size_t at = html.find("</head>");
  if (at == std::string::npos) return html;
  html.insert(at, script);
  return html;
}

}  // namespace

std::string mediaTypeOf(std::string_view name) {
  if (endsWith(name, ".html")) return "text/html; charset=utf-8";
  if (endsWith(name, ".json")) return "application/json; charset=utf-8";
  if (endsWith(name, ".csv")) return "text/csv; charset=utf-8";
  if (endsWith(name, ".svg")) return "image/svg+xml";
  return "application/octet-stream";
}

std::string withLiveScript(std::string html) { return withScript(std::move(html), kLiveScript); }

void updateLiveSite(LiveSite& site, std::vector<OutFile> files,
                    const std::vector<std::string>& gone, const PublishInput& all, const Texts& VT,
                    const PublishOptions& options) {
  for (const std::string& name : gone) site.pages.erase(name);
  for (OutFile& f : files) {
    std::string type = mediaTypeOf(f.name);
    if (endsWith(f.name, ".html")) f.bytes = withLiveScript(std::move(f.bytes));
    site.pages[f.name] = {std::move(type), std::move(f.bytes)};
  }
  site.pages[CLUB_SCREEN_PAGE] = {
      mediaTypeOf(CLUB_SCREEN_PAGE),
      withScript(withLiveScript(clubScreenPage(all, VT, options)), kScreenScript)};
}

LiveSite liveSite(const PublishInput& in, const Texts& VT, const platform::DateTime& made,
                  const PublishOptions& options) {
  LiveSite site;
  updateLiveSite(site, publishFiles(in, VT, made, options), {}, in, VT, options);
  return site;
}

std::vector<std::string> changedPages(const LiveSite& before, const LiveSite& after) {
  std::vector<std::string> out;
  for (const auto& [name, page] : after.pages) {
    const auto it = before.pages.find(name);
    if (it == before.pages.end() || it->second.bytes != page.bytes) out.push_back(name);
  }
  for (const auto& [name, page] : before.pages)
    if (!after.pages.count(name)) out.push_back(name);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace dam
