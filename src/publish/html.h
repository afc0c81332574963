// The pieces every published page is made of: its head and foot, names of its files, dates,
// whole words, and the progress picture.
#pragma once

#include <string>
#include <string_view>

#include "publish/publish.h"
#include "publish/tables.h"
#include "texts/texts.h"

namespace dam {

std::string dateText(const platform::DateTime& d);  // 05-03-2026 20:15
std::string isoDate(const platform::DateTime& d);   // 2026-03-05T20:15:00

// The file stem of a group's files (KLUB-1) and the file of its player p's page (KLUB-1-p3.html).
std::string groupStem(const PublishInput& in, const PublishedGroup& g);
std::string playerPageName(const std::string& stem, int p);

// The start of a page up to its <body>, in the options' language, and its end with the moment
// of publishing.
std::string pageStart(const std::string& title, const PublishOptions& o);
std::string pageEnd(const Texts& VT, const platform::DateTime& made);

// A text as HTML in which a word holding a hyphen or slash is kept on one line.
std::string wholeWords(std::string_view utf8);

// A table of the page in the columns shown there; with `stem` every name links to its
// player's page (the file playerPageName(stem, p)).
std::string htmlTable(const PublishTable& t, const std::string& cls, const std::string& stem);
std::string playerLink(const std::string& stem, int p, const std::string& html);

// The progress picture: every player's line through his places, with his code at both ends
// and his name on hover; a key of codes and names below.
std::string progressSvg(const ProgressChart& c, const std::string& title, const std::string& note);

// The page of one player of a group.
std::string playerPage(const PublishInput& in, const PublishedGroup& g,
                       const PublishTable& standings, const SeasonStandings& season, int p,
                       const Texts& VT, const platform::DateTime& made, const PublishOptions& o);

}  // namespace dam
