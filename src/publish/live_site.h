// The published pages as a server holds them: every file of publishing and the club screen, in
// memory, the HTML pages with a small script that brings them up to date when the server says
// they changed (and, for a browser without scripts, a refresh of its own).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "publish/publish.h"
#include "texts/texts.h"

namespace dam {

// The address of the stream of change events the pages listen to.
inline constexpr const char* LIVE_EVENTS_PATH = "/events";
// The club screen's page.
inline constexpr const char* CLUB_SCREEN_PAGE = "screen.html";

struct LivePage {
  std::string type;  // the media type it is served as
  std::string bytes;
};

struct LiveSite {
  std::map<std::string, LivePage> pages;  // by file name: "index.html", "CLUB-1.html", ...
};

// The media type of a published file by its extension.
std::string mediaTypeOf(std::string_view name);

// An HTML page with the live script and the refresh for browsers without scripts, just before
// its </head>.
std::string withLiveScript(std::string html);

// Every page of `in`, as publishing makes them with `options`, and the club screen.
LiveSite liveSite(const PublishInput& in, const Texts& VT, const platform::DateTime& made,
                  const PublishOptions& options);

// The site brought up to date: the files given put in (the pages with the live script), the
// files gone taken out, and the club screen made anew from `all`, every group as stored.
void updateLiveSite(LiveSite& site, std::vector<OutFile> files,
                    const std::vector<std::string>& gone, const PublishInput& all, const Texts& VT,
                    const PublishOptions& options);

// The pages whose bytes differ between two sites, those only in one of them included, in name
// order.
std::vector<std::string> changedPages(const LiveSite& before, const LiveSite& after);

}  // namespace dam
