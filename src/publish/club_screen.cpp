/*
 * Builds one HTML page with a full-window section for each group, holding the pairs of the round
 * being played, if there is one, beside the standings. groupSection makes the markup of a section
 * and estimates two type sizes from its rows and characters, one by height and one by width.
 * clubScreenPage puts both into a CSS min(), so the tighter limit decides. With more than one
 * group it also adds an animation that shows the sections in turn.
 */
#include "publish/club_screen.h"

#include <algorithm>
#include <cstdio>

#include "publish/tables.h"
#include "standings/standings.h"

namespace dam {

namespace {

bool validPlayer(int p) { return p >= 1 && p <= MAXSPEL; }

std::string number(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

// A number outside 1..MAXSPEL is shown as digits instead of being used as an index into SPELER.
// The result is not escaped; callers pass it through htmlEscape.
std::string playerName(const DAMKOMP60& b, int p) {
  return validPlayer(p) ? utf8Trimmed(b.SPELER[p].NAAM.str()) : std::to_string(p);
}

// The standings columns the screen shows: place, name, games and the values the group's scoring
// system ranks by (the colour balance left out).
std::vector<int> screenColumns(const PublishTable& t) {
  // Depends on the order of t.cols: from WEDSTRPNT on, columns are taken whatever their key,
  // except colour_balance; before it only the three named keys pass.
  std::vector<int> out;
  bool values = false;
  for (std::size_t i = 0; i < t.cols.size(); ++i) {
    const std::string& k = t.cols[i].key;
    if (k == "WEDSTRPNT") values = true;
    if (k == "place" || k == "NAAM" || k == "WEDSTR" || (values && k != "colour_balance"))
      out.push_back(static_cast<int>(i));
  }
  return out;
}

// Counts characters instead of bytes by skipping continuation bytes (binary 10xxxxxx), so "é", two
// bytes long, counts as 1. The width estimates rely on this.
std::size_t utf8Length(const std::string& s) {
  std::size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct Section {
  std::string html;
  // Type sizes in hundredths of the window's height and width; the page uses the smaller of the
  // two.
  double fontVh = 4;
  double fontVw = 2;
};

Section groupSection(const PublishInput& in, const PublishedGroup& real, const Texts& VT,
                     NamesShown names) {
  // The players' names as they may be shown, in the pairs and the standings alike.
  const PublishedGroup g = shownGroup(real, names);
  const DAMKOMP60& b = *g.b;
  const StoredRound* playing = roundBeingPlayed(g);
  const std::vector<int> out = playing ? sittingOut(g, *playing) : std::vector<int>{};
  const PublishTable t = standingsTable(g, VT, in.loting);
  const std::vector<int> cols = screenColumns(t);
  const int nameCol = columnOf(t, "NAAM");

  // The pairs, the players out of the round, then the standings in one or two columns.
  std::string pairs;
  // Stays 0 when no round is being played, so the standings then get the full width.
  std::size_t pairChars = 0;
  if (playing) {
    pairs = "<div class=\"pairs\"><h2>" +
            htmlEscape(textOr(VT, txt::PAIRING_ROUND_HEADING, "Indeling ronde") + " " +
                       std::to_string(playing->round)) +
            "</h2>\n<table>\n";
    // The longest name is tracked for each side apart, because a table column is as wide as its
    // own longest cell; the two may come from different pairs.
    std::size_t white = 0, black = 0;
    for (const auto& pr : playing->pairs) {
      const std::string w = playerName(b, pr[0]), z = playerName(b, pr[1]);
      white = std::max(white, utf8Length(w));
      black = std::max(black, utf8Length(z));
      pairs += "<tr><td class=\"t\">" + htmlEscape(w) +
               "</td><td class=\"vs\">–</td><td class=\"t\">" + htmlEscape(z) + "</td></tr>\n";
    }
    pairs += "</table>\n";
    if (!out.empty()) {
      std::string list;
      for (int p : out) list += (list.empty() ? "" : ", ") + playerName(b, p);
      pairs += "<p class=\"out\">" +
               htmlEscape(textOr(VT, txt::PAGE_SITS_OUT, "Vrij of afwezig:") + " " + list) +
               "</p>\n";
    }
    pairs += "</div>\n";
    // The 3 leaves room for the dash between the names: 12 and 15 characters give 30.
    pairChars = white + black + 3;
  }

  const int players = static_cast<int>(t.rows.size());
  const int standingCols = players > 18 ? 2 : 1;
  // Rounds up, so the first column takes the odd player: 19 players make two columns of 10 and 9.
  // The minimum of 1 matters for an empty group, which still gets its header row.
  const int perCol = std::max(1, (players + standingCols - 1) / standingCols);
  std::string standings = "<div class=\"standings\"><h2>" +
                          htmlEscape(textOr(VT, txt::PAGE_STANDINGS, "Stand")) +
                          "</h2>\n<div class=\"cols\">\n";
  std::size_t rowChars = 0;
  for (int c = 0; c < standingCols; ++c) {
    standings += "<table>\n<thead><tr>";
    for (int i : cols)
      standings += std::string(i == nameCol ? "<th class=\"t\">" : "<th>") +
                   htmlEscape(t.cols[static_cast<std::size_t>(i)].heading) + "</th>";
    standings += "</tr></thead>\n<tbody>\n";
    for (int row = c * perCol; row < std::min(players, (c + 1) * perCol); ++row) {
      const auto& cells = t.rows[static_cast<std::size_t>(row)];
      std::size_t chars = 0;
      standings += "<tr>";
      for (int i : cols) {
        const std::string& v = cells[static_cast<std::size_t>(i)].text;
        // A cell counts for at least three characters, plus one for the gap, so that columns of
        // single digits are not estimated too narrow.
        chars += std::max<std::size_t>(utf8Length(v), 3) + 1;
        standings +=
            std::string(i == nameCol ? "<td class=\"t\">" : "<td>") + htmlEscape(v) + "</td>";
      }
      rowChars = std::max(rowChars, chars);
      standings += "</tr>\n";
    }
    standings += "</tbody>\n</table>\n";
  }
  standings += "</div></div>\n";

  Section s;
  s.html = "<header><h1>" + htmlEscape(utf8Trimmed(g.title)) + "</h1><span>" +
           htmlEscape(utf8Trimmed(in.name)) + "</span></header>\n<div class=\"body\">\n" + pairs +
           standings + "</div>\n";
  // Type as large as fits: the longest column in rows (with its heading and header row, the
  // title above them) and the widest line in characters.
  const int pairRows =
      playing ? static_cast<int>(playing->pairs.size()) + 1 + (out.empty() ? 0 : 1) : 0;
  // Takes the taller of the two blocks, plus 2 for the title. With 10 standings rows, 9 pairs and
  // a line of players sitting out, both come to 12, so rows is 14.
  const int rows = std::max(perCol + 2, pairRows + 1) + 2;
  const std::size_t chars = pairChars + static_cast<std::size_t>(standingCols) * (rowChars + 2) + 4;
  // The 1.3 is the line-height set in kScreenStyle, so a change there belongs here too. 14 rows
  // give 88 / 18.2, about 4.84; at 13 rows or fewer the cap of 5 applies.
  s.fontVh = std::min(5.0, 88.0 / (rows * 1.3));
  // Reckons a character as 0.6 of the type size wide: 94 characters give 96 / 56.4, about 1.70.
  s.fontVw = 96.0 / (static_cast<double>(chars) * 0.6);
  return s;
}

// Most sizes are in em, so the font-size set on a section scales its headings, tables and gaps
// together. The sections lie on top of one another, and overflow is hidden: what does not fit is
// cut off, not scrolled to.
constexpr const char* kScreenStyle = R"(
html,body{margin:0;height:100%;overflow:hidden;background:#000;color:#fff}
body{font-family:system-ui,"DejaVu Sans",sans-serif}
section[hidden]{display:none}
section{position:absolute;inset:0;padding:1.5vh 2vw;box-sizing:border-box;display:flex;flex-direction:column}
header{display:flex;justify-content:space-between;align-items:baseline;border-bottom:.1em solid #555;margin-bottom:.4em}
h1{font-size:1.5em;margin:0}
header span{color:#aaa}
h2{font-size:1.1em;margin:.2em 0;color:#fc6}
.body{display:flex;gap:2em;align-items:flex-start;flex:1;min-height:0}
.cols{display:flex;gap:2em}
table{border-collapse:collapse}
td,th{padding:0 .3em;text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums;line-height:1.3}
th{color:#aaa;font-weight:normal}
.t{text-align:left}
.vs{color:#888}
.out{color:#ccc;margin:.3em 0}
tbody tr:nth-child(odd){background:#181818}
)";

}  // namespace

std::string clubScreenPage(const PublishInput& in, const Texts& VT, const PublishOptions& options,
                           int seconds) {
  const int n = static_cast<int>(in.groups.size());
  // At least one second, since the value becomes the length of an animation.
  const int turn = std::max(1, seconds);
  std::string style = kScreenStyle;
  // Without a script the sections take turns by themselves: each is visible for its share of
  // the cycle, starting one after the other.
  if (n > 1) {
    // Four groups at 10 seconds give a 40s cycle in which a section is visible up to 25%. The rule
    // hangs on the class rotate of the html element; without that class the sections are neither
    // hidden nor animated by it.
    style += "html.rotate section{visibility:hidden;animation:turn " + std::to_string(n * turn) +
             "s infinite}\n@keyframes turn{0%{visibility:visible}" + number(100.0 / n) +
             "%{visibility:hidden}100%{visibility:hidden}}\n";
  }
  std::string out = "<!DOCTYPE html>\n<html lang=\"" + htmlEscape(options.lang) +
                    "\" class=\"rotate\">\n<head>\n<meta charset=\"utf-8\">\n"
                    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                    "<title>" +
                    htmlEscape(utf8Trimmed(in.name)) + "</title>\n<style>" + style +
                    "</style>\n</head>\n<body data-turn=\"" + std::to_string(turn) + "\">\n";
  for (int i = 0; i < n; ++i) {
    const Section s = groupSection(in, in.groups[static_cast<std::size_t>(i)], VT, options.names);
    // The negative delay starts a section part way into its cycle, so all run in step from
    // loading. Three groups at 10 seconds get -30s, -20s and -10s: the first shows at once, the
    // second after 10 seconds, the third after 20.
    out += "<section id=\"g" + std::to_string(in.groups[static_cast<std::size_t>(i)].nr) +
           "\" style=\"font-size:min(" + number(s.fontVh) + "vh," + number(s.fontVw) + "vw)" +
           (n > 1 ? ";animation-delay:" + std::to_string(i * turn - n * turn) + "s" : "") +
           "\">\n" + s.html + "</section>\n";
  }
  return out + "</body>\n</html>\n";
}

}  // namespace dam
