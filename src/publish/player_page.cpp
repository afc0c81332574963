// The page of one player: his line of the standings and his games, round by round.
#include <algorithm>

#include "publish/html.h"
#include "standings/cross_table_symbol.h"

namespace dam {

namespace {

// Escapes its text itself, so callers pass plain text; a null `cls` leaves the class attribute out
// altogether.
std::string th(const std::string& text, const char* cls = nullptr) {
  return std::string("<th") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" +
         htmlEscape(text) + "</th>";
}
// Unlike th, this puts its argument in as markup, because the opponent cell holds a link. Plain
// text such as a colour or a result must go through htmlEscape before it gets here.
std::string td(const std::string& html, const char* cls = nullptr) {
  return std::string("<td") + (cls ? std::string(" class=\"") + cls + "\"" : "") + ">" + html +
         "</td>";
}

}  // namespace

// Builds the page from top to bottom in one string: his row picked out of the group's standings,
// then his games split into those with a round and those without. `p` indexes SPELER directly, so
// it must be a valid player number of this group. Names are taken from `g` as it stands; `o` goes
// only to pageStart, so a caller that wants initials or codes must pass a group already changed by
// shownGroup.
std::string playerPage(const PublishInput& in, const PublishedGroup& g,
                       const PublishTable& standings, const SeasonStandings& season, int p,
                       const Texts& VT, const platform::DateTime& made, const PublishOptions& o) {
  const DAMKOMP60& b = *g.b;
  const std::string comp = utf8Trimmed(in.name);
  const std::string group = utf8Trimmed(g.title);
  const std::string stem = groupStem(in, g);
  const std::string name = utf8Trimmed(b.SPELER[p].NAAM.str());
  std::string out = pageStart(comp + " – " + group + " – " + name, o);
  out += "<nav><a href=\"index.html\">" + htmlEscape(comp) + "</a> · <a href=\"" + stem +
         ".html\">" + htmlEscape(group) + "</a></nav>\n<h1>" + wholeWords(name) + "</h1>\n";

  // His line of the standings, under the standings' own heads.
  PublishTable line{standings.kind, standings.cols, {}};
  // These indexes are looked up in `standings` but also hold for `line`, which has the same
  // columns. A negative index means the column is absent: without "nr" no row can match and the
  // table stays without rows, without "place" the row is kept as it is.
  const int nr = columnOf(standings, "nr");
  const int place = columnOf(standings, "place");
  for (const auto& row : standings.rows)
    if (nr >= 0 && row[static_cast<std::size_t>(nr)].json == std::to_string(p)) {
      // The row is copied, so rewriting its place text leaves the shared standings untouched.
      line.rows.push_back(row);
      // Alone on his page, a shared place is written out.
      if (place >= 0) line.rows.back()[static_cast<std::size_t>(place)].text = row[place].json;
    }
  out += "<h2>" + htmlEscape(textOr(VT, txt::PAGE_STANDINGS, "Stand")) + "</h2>\n" +
         htmlTable(line, "standings", "");

  const std::string postponed = textOr(VT, txt::PRINTED_POSTPONED, "uitgesteld");
  // Looked up by opponent alone, not by round, so both tables below can use it. In a totals group
  // a blank symbol becomes an empty cell.
  auto result = [&](int q) {
    if (g.totals) {
      const char c = crossTableSymbol(b, true, b.SPELER[p].RESULT[q]);
      return c == ' ' ? std::string() : std::string(1, c);
    }
    return gameResultText(b, p, q, postponed, "-");
  };
  auto opponent = [&](int q) {
    return playerLink(stem, q, wholeWords(utf8Trimmed(b.SPELER[q].NAAM.str())));
  };
  const std::vector<PlayerGame> games = playerGames(g, season, p);
  // Splits the list at the first game with round 0, which relies on playerGames putting such games
  // last. With rounds 1, 2, 0, 0 the first table gets two rows and the second two; with no round 0
  // `roundless` is the end and the second table is skipped.
  const auto roundless =
      std::find_if(games.begin(), games.end(), [](const PlayerGame& x) { return x.round == 0; });
  out += "<h2>" + htmlEscape(textOr(VT, txt::PAGE_GAMES, "Partijen")) + "</h2>\n";
  if (games.empty())
    out += "<p class=\"none\">" + htmlEscape(textOr(VT, txt::PAGE_NO_GAMES, "Nog geen partijen")) +
           "</p>\n";
  if (games.begin() != roundless) {
    out += "<div class=\"wide\"><table class=\"games\">\n<thead><tr>" +
           th(textOr(VT, txt::PAGE_COL_ROUND, "Ronde")) +
           th(textOr(VT, txt::PAGE_COL_COLOUR, "Kleur"), "t") +
           th(textOr(VT, txt::PAGE_COL_OPPONENT, "Tegenstander"), "t") +
           th(textOr(VT, txt::PAGE_COL_RESULT, "Uitslag"), "r") +
           th(textOr(VT, txt::PAGE_COL_SCORE, "Punten")) +
           th(textOr(VT, txt::PAGE_COL_PLACE_AFTER, "Plaats")) + "</tr></thead>\n<tbody>\n";
    // Zero points are a real score and are printed, while a negative value leaves the cell empty;
    // a place counts only from 1, so 0 is left empty as well.
    for (auto it = games.begin(); it != roundless; ++it)
      out += "<tr>" + td(std::to_string(it->round)) +
             td(htmlEscape(it->white ? textOr(VT, txt::PAGE_COL_WHITE, "Wit")
                                     : textOr(VT, txt::PAGE_COL_BLACK, "Zwart")),
                "t") +
             td(opponent(it->opponent), "t") + td(htmlEscape(result(it->opponent)), "r") +
             td(it->points >= 0 ? std::to_string(it->points) : "") +
             td(it->place > 0 ? std::to_string(it->place) : "") + "</tr>\n";
    out += "</tbody>\n</table></div>\n";
  }
  if (roundless != games.end()) {
    out +=
        "<h3>" +
        htmlEscape(textOr(VT, txt::PAGE_GAMES_NO_ROUND, "Partijen zonder ronde (uit de matrix)")) +
        "</h3>\n<div class=\"wide\"><table class=\"games apart\">\n<thead><tr>" +
        th(textOr(VT, txt::PAGE_COL_OPPONENT, "Tegenstander"), "t") +
        th(textOr(VT, txt::PAGE_COL_RESULT, "Uitslag"), "r") + "</tr></thead>\n<tbody>\n";
    // These games have no round, so only opponent and result are shown.
    for (auto it = roundless; it != games.end(); ++it)
      out += "<tr>" + td(opponent(it->opponent), "t") + td(htmlEscape(result(it->opponent)), "r") +
             "</tr>\n";
    out += "</tbody>\n</table></div>\n";
  }
  return out + pageEnd(VT, made);
}

}  // namespace dam
