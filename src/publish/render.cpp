// The published files: HTML pages, JSON and CSV tables, and writing them out.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "base/cp437.h"
#include "publish/html.h"
#include "publish/publish.h"
#include "publish/tables.h"
#include "standings/standings.h"

namespace dam {

namespace {

// One small stylesheet for every page: narrow screens first, tables that are still too wide
// scroll inside their own box, and print without colours or links.
constexpr const char* kStyle = R"(
html{-webkit-text-size-adjust:100%;text-size-adjust:100%}
body{font:15px/1.4 system-ui,-apple-system,"Segoe UI",Roboto,sans-serif;color:#111;background:#fff;margin:0 auto;padding:0 10px 1em;max-width:64em}
h1{font-size:1.35em;margin:.5em 0 .1em}
h2{font-size:1.1em;margin:1.2em 0 .3em}
h3{font-size:1em;margin:.8em 0 .2em}
p{margin:.3em 0}
.meta{color:#555;font-size:.9em}
.wide{overflow-x:auto;max-width:100%}
table{border-collapse:collapse}
th,td{padding:.15em .3em;border-bottom:1px solid #ddd;text-align:right;white-space:nowrap;font-variant-numeric:tabular-nums}
th{background:#eee;font-weight:600}
.t{text-align:left;white-space:normal;overflow-wrap:normal;word-break:normal;hyphens:manual}
.cross th,.cross td{padding:.15em .12em;text-align:center;min-width:1.25em}
.cross td.t,.cross th.t{text-align:left;padding-right:.3em}
.cross .self{background:#e4e4e4}
.w{white-space:nowrap}
.cross .short{display:none}
.chart{display:block;width:100%;max-width:40em;height:auto}
.chart text{font:10px system-ui,sans-serif;fill:#333}
.chart .grid{stroke:#e4e4e4;stroke-width:.5}
.chart text.code{font:10px ui-monospace,Menlo,Consolas,monospace;fill:inherit}
.chart:hover .line{opacity:.25}
.chart .line:hover{opacity:1}
.chart .line:hover polyline{stroke-width:3}
.next{border-top:2px solid #999;border-bottom:2px solid #999;padding:0 0 .4em;margin:.6em 0}
.next h2{margin-top:.3em}
.now{font-weight:600}
.games td.r{white-space:nowrap}
.key{font-size:.85em;color:#444}
.round td{white-space:normal}
.round td.r{white-space:nowrap}
.sub{display:none}
a{color:#0645ad}
ul.subs{padding-left:1.2em}
ul.subs li{margin:.3em 0}
@media (max-width:480px){body{font-size:13px;padding:0 6px 1em}.town{display:none}.sub{display:block;color:#555;font-size:.9em}th,td{padding:.12em .15em}.cross th,.cross td{min-width:1.1em;padding:.12em .08em}.cross .full{display:none}.cross .short{display:inline}.round th,.round td{padding:.12em .12em}}
@media print{body{max-width:none;font-size:10pt;padding:0}.wide{overflow:visible}a{color:inherit;text-decoration:none}nav{display:none}th{background:none;border-bottom:1px solid #000}h2,h3{break-after:avoid}tr{break-inside:avoid}}
)";

}  // namespace

// Pads with a zero to two digits: 7 gives 07, and 12 stays 12.
static std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

// The moment as readers see it, day first and without seconds: 5 March 2024 at 9:07 gives
// 05-03-2024 09:07.
std::string dateText(const platform::DateTime& d) {
  return two(d.day) + "-" + two(d.month) + "-" + std::to_string(d.year) + " " + two(d.hour) + ":" +
         two(d.minute);
}
// The moment for the data files, largest unit first: 2024-03-05T09:07:00. No zone follows it, so a
// reader of the JSON gets the time as DateTime holds it.
std::string isoDate(const platform::DateTime& d) {
  return std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day) + "T" + two(d.hour) + ":" +
         two(d.minute) + ":" + two(d.second);
}

// The start of every file name of a group: group 3 of a competition named CLUB 24 gives CLUB_24-3.
// PublishedSite::update builds the page name from it too when it looks for a missing page, so the
// names written and the names looked for must both come from here.
std::string groupStem(const PublishInput& in, const PublishedGroup& g) {
  return publishStem(in.name) + "-" + std::to_string(g.nr);
}

// p is the player's place in SPELER, counted from 1: CLUB_24-3-p7.html. The links and the files
// written both take their name from here, which keeps them in step.
std::string playerPageName(const std::string& stem, int p) {
  return stem + "-p" + std::to_string(p) + ".html";
}

// Closes the body and html elements that pageStart leaves open, so a page is always the one, its
// content, then the other.
std::string pageEnd(const Texts& VT, const platform::DateTime& made) {
  return "<footer><p class=\"meta\">" +
         htmlEscape(textOr(VT, txt::PAGE_MADE_AT, "Gemaakt op") + " " + dateText(made)) +
         "</p></footer>\n</body>\n</html>\n";
}

// Takes the title as plain text and escapes it here; a caller that escaped it first would show the
// entities. The stylesheet goes inside each page, so that a page needs no other file to look
// right.
std::string pageStart(const std::string& title, const PublishOptions& o) {
  return "<!DOCTYPE html>\n<html lang=\"" + htmlEscape(o.lang) +
         "\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         htmlEscape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

// A text as HTML in which a word holding a hyphen or slash is kept on one line: a name column
// may wrap between words, never inside one.
std::string wholeWords(std::string_view utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // The last word has no space after it: find then gives npos, and the minimum turns that into
    // the end of the text.
    const std::size_t end = std::min(utf8.find(' ', i), utf8.size());
    const std::string_view word = utf8.substr(i, end - i);
    // A browser may break a line after a hyphen or slash, and class w forbids it. In "Noord-Oost
    // 2" only "Noord-Oost" gets the span, so the line can still wrap before the 2.
    if (word.find_first_of("-/") != std::string_view::npos)
      out += "<span class=\"w\">" + htmlEscape(word) + "</span>";
    else
      out += htmlEscape(word);
    // Spaces are put back one for one: two in a row give an empty word between them. After the
    // last word i passes the end, which stops the loop.
    if (end < utf8.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

namespace {

// One cell, th or td, with its text escaped here. A text column gets class t and may wrap between
// words; other columns stay on one line by the general table style.
std::string cellTag(const char* tag, const TableColumn& c, const std::string& text,
                    const std::string& cls = "") {
  std::string classes = c.text ? "t" : "";
  // The column's own class comes first, then the extra one after a space: the town heading of a
  // text column becomes "t town".
  if (!cls.empty()) classes += (classes.empty() ? "" : " ") + cls;
  return "<" + std::string(tag) + (classes.empty() ? "" : " class=\"" + classes + "\"") + ">" +
         (c.text ? wholeWords(text) : htmlEscape(text)) + "</" + tag + ">";
}

}  // namespace

// A name linked to its player's page.
std::string playerLink(const std::string& stem, int p, const std::string& html) {
  // html goes in as it is, so the caller must have escaped it. The stem needs no escaping, as
  // publishStem leaves only letters, digits, hyphens and underscores and groupStem adds a hyphen
  // and a number.
  return "<a href=\"" + playerPageName(stem, p) + "\">" + html + "</a>";
}

// A table of the page: the columns shown there, in their order. The town of the standings moves
// under the name on narrow screens, so that the numbers keep their room. With `stem`, every
// name links to its player's page.
std::string htmlTable(const PublishTable& t, const std::string& cls, const std::string& stem) {
  // From here on a negative index means that the column is absent or not wanted. It equals no
  // value of i, so the tests in the loops below simply never match.
  const int town = t.kind == "standings" ? columnOf(t, "PLAATS") : -1;
  const int name = columnOf(t, "NAAM");
  const int shortName = columnOf(t, "short");
  const int nr = stem.empty() ? -1 : columnOf(t, "nr");
  std::string out = "<div class=\"wide\"><table class=\"" + cls + "\">\n<thead><tr>";
  // The heading loop and the row loop must skip the same columns, those not onPage, or the cells
  // would no longer stand under their headings.
  for (std::size_t i = 0; i < t.cols.size(); ++i)
    if (t.cols[i].onPage)
      out += cellTag("th", t.cols[i], t.cols[i].heading, static_cast<int>(i) == town ? "town" : "");
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& row : t.rows) {
    out += "<tr>";
    for (std::size_t i = 0; i < t.cols.size(); ++i) {
      if (!t.cols[i].onPage) continue;
      if (static_cast<int>(i) == name) {
        // A narrow page shows the cross table's short name, so that no name has to break.
        std::string inner = shortName >= 0 ? "<span class=\"full\">" + wholeWords(row[i].text) +
                                                 "</span><span class=\"short\">" +
                                                 htmlEscape(row[shortName].text) + "</span>"
                                           : wholeWords(row[i].text);
        // The number is read from the cell's JSON form, not from its page text. std::stoi throws
        // on anything that does not start as a number, so the nr column must hold one in every
        // row.
        if (nr >= 0) inner = playerLink(stem, std::stoi(row[nr].json), inner);
        // The town is written twice: here in class sub, which the stylesheet shows on narrow
        // screens only, and in its own column of class town, which is hidden there. It stays
        // outside the link to the player.
        if (town >= 0 && !row[town].text.empty())
          inner += "<span class=\"sub\">" + htmlEscape(row[town].text) + "</span>";
        out += "<td class=\"t\">" + inner + "</td>";
        continue;
      }
      // A cell whose text is just a star gets class self, which the cross table's style shades.
      // The town test comes first, so the town column keeps its class whatever its text.
      out += cellTag("td", t.cols[i], row[i].text,
                     static_cast<int>(i) == town ? "town"
                     : row[i].text == "*"        ? "self"
                                                 : "");
    }
    out += "</tr>\n";
  }
  return out + "</tbody>\n</table></div>\n";
}

namespace {

// One round's table: game number, white, black and the result, of the rows of round `round`
// in the rounds table; with `stem` the names link to the players' pages and pairs without a
// partner are left out (they are named among those who sit out).
std::string roundTable(const PublishTable& t, const std::string& round, const std::string& stem,
                       int players) {
  const int cRound = columnOf(t, "round"), cGame = columnOf(t, "game"), cW = columnOf(t, "white"),
            cWit = columnOf(t, "WIT"), cZ = columnOf(t, "black"), cZwart = columnOf(t, "ZWART"),
            cRes = columnOf(t, "result");
  std::string out = "<div class=\"wide\"><table class=\"round\">\n<thead><tr><th>" +
                    htmlEscape(t.cols[cGame].heading) + "</th><th class=\"t\">" +
                    htmlEscape(t.cols[cWit].heading) + "</th><th class=\"t\">" +
                    htmlEscape(t.cols[cZwart].heading) + "</th><th class=\"r\">" +
                    htmlEscape(t.cols[cRes].heading) + "</th></tr></thead>\n<tbody>\n";
  // One side of a pair, number and name together, the whole of it linked when there is a stem. The
  // link takes the number from the JSON form, as htmlTable does.
  auto side = [&](const std::vector<TableCell>& row, int cNr, int cName) {
    const std::string html = wholeWords(row[cNr].text + " " + row[cName].text);
    return stem.empty() ? html : playerLink(stem, std::stoi(row[cNr].json), html);
  };
  for (const auto& row : t.rows) {
    // Rounds are compared as text, and nextRoundHtml asks with std::to_string. The round column
    // must therefore hold the bare number, or the table of the round being played would stay
    // empty.
    if (row[cRound].text != round) continue;
    if (!stem.empty()) {
      const int w = std::stoi(row[cW].json), z = std::stoi(row[cZ].json);
      // With 10 players, 3 against 0, 3 against 11 and 3 against 3 are all left out. What remains
      // has a page for both sides, so neither link points to a file that groupFiles does not make.
      // Without a stem this test is not made, and the count of players is not used.
      if (w < 1 || w > players || z < 1 || z > players || w == z) continue;
    }
    out += "<tr><td>" + htmlEscape(row[cGame].text) + "</td><td class=\"t\">" +
           side(row, cW, cWit) + "</td><td class=\"t\">" + side(row, cZ, cZwart) +
           "</td><td class=\"r\">" + htmlEscape(row[cRes].text) + "</td></tr>\n";
  }
  return out + "</tbody></table></div>\n";
}

// The rounds: one small table per round.
std::string htmlRounds(const PublishTable& t, const Texts& VT) {
  const std::string roundTitle = textOr(VT, txt::ROUND_RESULTS_HEADING, "Uitslagen ronde");
  const int cRound = columnOf(t, "round");
  std::string out;
  std::string current;
  // A heading and table are made whenever the round text changes: rows of rounds 1, 1, 2 give two
  // tables. roundTable gathers all rows of a round by itself, so a round whose rows were not
  // together would be shown in full more than once.
  for (const auto& row : t.rows) {
    if (row[cRound].text == current) continue;
    current = row[cRound].text;
    out +=
        "<h3>" + htmlEscape(roundTitle + " " + current) + "</h3>\n" + roundTable(t, current, "", 0);
  }
  return out;
}

// The round being played, before everything else: its pairs and who sits it out.
std::string nextRoundHtml(const PublishedGroup& g, const StoredRound& r, const PublishTable& rounds,
                          const std::string& stem, const Texts& VT) {
  // Built from the same rounds table as the results further down, but with the stem, so that here
  // the players are linked.
  const DAMKOMP60& b = *g.b;
  std::string out = "<section class=\"next\">\n<h2>" +
                    htmlEscape(textOr(VT, txt::PAGE_NOW_PLAYED, "Nu aan de beurt: ronde") + " " +
                               std::to_string(r.round)) +
                    "</h2>\n" + roundTable(rounds, std::to_string(r.round), stem, b.AANTAL_SPELERS);
  // These are places in SPELER. The names are taken from the group as given, in which shownGroup
  // has already put initials or codes when those were asked for.
  const std::vector<int> out_ = sittingOut(g, r);
  if (!out_.empty()) {
    out += "<p class=\"out\">" + htmlEscape(textOr(VT, txt::PAGE_SITS_OUT, "Vrij of afwezig:"));
    for (std::size_t i = 0; i < out_.size(); ++i)
      out += std::string(i ? ", " : " ") +
             playerLink(stem, out_[i], wholeWords(utf8Trimmed(b.SPELER[out_[i]].NAAM.str())));
    out += "</p>\n";
  }
  return out + "</section>\n";
}

// Says how fresh the standings are. Computed standings carry the moment of publishing, even if the
// group also has a saved moment; that moment is used only for stored standings with dated set, and
// otherwise no date is given.
std::string standingsNote(const PublishedGroup& g, const Texts& VT,
                          const platform::DateTime& made) {
  return g.computed ? textOr(VT, txt::PAGE_COMPUTED_AT, "Stand berekend bij het publiceren op") +
                          " " + dateText(made)
         : g.dated ? textOr(VT, txt::PAGE_STORED_AT, "Stand zoals opgeslagen op") + " " +
                         dateText(g.saved)
                   : textOr(VT, txt::PAGE_STORED, "Stand zoals opgeslagen");
}

// Puts the page together from tables that groupFiles has already made, so that the page and the
// data files show the same values. The order is that of a reader's interest: the round being
// played, standings, cross table, chart, results.
std::string groupPage(const PublishInput& in, const PublishedGroup& g,
                      const PublishTable& standings, const PublishTable& cross,
                      const PublishTable& rounds, const SeasonStandings& season, const Texts& VT,
                      const platform::DateTime& made, const PublishOptions& o) {
  const std::string comp = utf8Trimmed(in.name);
  const std::string title = utf8Trimmed(g.title);
  const std::string stem = groupStem(in, g);
  std::string out = pageStart(comp + " – " + title, o);
  out += "<nav><a href=\"index.html\">" + htmlEscape(comp) + "</a></nav>\n";
  out += "<h1>" + htmlEscape(title) + "</h1>\n";
  // A null pointer means that no round is being played, and the section is then left out whole.
  if (const StoredRound* next = roundBeingPlayed(g))
    out += nextRoundHtml(g, *next, rounds, stem, VT);
  out += "<p class=\"meta\">" + htmlEscape(standingsNote(g, VT, made)) + "</p>\n";
  out += "<h2>" + htmlEscape(textOr(VT, txt::PAGE_STANDINGS, "Stand")) + "</h2>\n" +
         htmlTable(standings, "standings", stem);
  const std::string crossTitle = textOr(VT, txt::CROSS_TABLE_TITLE, "Kruistabel");
  out += "<h2>" + htmlEscape(crossTitle) + "</h2>\n" + htmlTable(cross, "cross", stem);
  const std::string progressTitle = textOr(VT, txt::PROGRESS_CHART_TITLE, "Voortgangsgrafiek");
  const std::string chart =
      progressSvg(progressChart(g, season), progressTitle, textOr(VT, txt::PAGE_CHART_NOTE, ""));
  // The heading is written only when there is a chart, since an empty SVG text would leave it
  // standing above nothing.
  if (!chart.empty()) out += "<h2>" + htmlEscape(progressTitle) + "</h2>\n" + chart;
  out += "<h2>" + htmlEscape(textOr(VT, txt::PAGE_RESULTS, "Uitslagen")) + "</h2>\n";
  out += rounds.rows.empty()
             ? "<p>" + htmlEscape(textOr(VT, txt::PAGE_NO_ROUNDS, "Geen opgeslagen rondes.")) +
                   "</p>\n"
             : htmlRounds(rounds, VT);
  return out + pageEnd(VT, made);
}

// Expects the groups as they are to be shown and in the order wanted; their titles and player
// counts are taken as they stand.
std::string indexPage(const PublishInput& in, const std::vector<PublishedGroup>& groups,
                      const Texts& VT, const platform::DateTime& made, const PublishOptions& o) {
  const std::string comp = utf8Trimmed(in.name);
  std::string out = pageStart(comp, o);
  out += "<h1>" + htmlEscape(comp) + "</h1>\n<ul class=\"subs\">\n";
  for (const auto& g : groups) {
    const std::string stem = groupStem(in, g);
    out += "<li><a href=\"" + stem + ".html\">" + htmlEscape(utf8Trimmed(g.title)) +
           "</a> <span class=\"meta\">(" + std::to_string(g.b->AANTAL_SPELERS) + " " +
           htmlEscape(textOr(VT, txt::PAGE_PLAYERS, "spelers")) + ")</span>";
    if (const StoredRound* next = roundBeingPlayed(g))
      out += "<br><span class=\"now\">" +
             htmlEscape(textOr(VT, txt::PAGE_NOW_PLAYED, "Nu aan de beurt: ronde") + " " +
                        std::to_string(next->round)) +
             "</span>";
    out += "<br><span class=\"meta\">";
    // The first of each pair is part of a file name and must equal the kind of the table that
    // groupFiles writes; only the label follows the language. Group 3 of CLUB 24 links to
    // CLUB_24-3-cross.json and CLUB_24-3-cross.csv.
    const std::pair<const char*, std::string> tables[] = {
        {"standings", textOr(VT, txt::PAGE_LINK_STANDINGS, "stand")},
        {"cross", textOr(VT, txt::PAGE_LINK_CROSS, "kruistabel")},
        {"rounds", textOr(VT, txt::PAGE_LINK_ROUNDS, "uitslagen")}};
    bool first = true;
    for (const auto& [kind, label] : tables) {
      out += std::string(first ? "" : " · ") + htmlEscape(label);
      first = false;
      for (const char* ext : {"json", "csv"})
        out += std::string(" <a href=\"") + stem + "-" + kind + "." + ext + "\">" + ext + "</a>";
    }
    out += "</span></li>\n";
  }
  return out + "</ul>\n" + pageEnd(VT, made);
}

// The "system" of the data files: the scoring system 0..3, for a moyenne group shown by one value
// 4 (its own moyenne) or 5 (the moyenne times the points); a stored byte that names no system
// as it stands.
int publishedSystem(const DAMKOMP60& b) {
  const std::optional<StandingsDisplay> d = standingsDisplay(b);
  if (!d) return b.SOORTKOMP;
  if (d->system != ScoringSystem::Moyenne) return stored(d->system);
  switch (d->moyenne) {
    case MoyenneDisplay::Weighted:
      return stored(ScoringSystem::Moyenne);
    case MoyenneDisplay::Own:
      return 4;
    case MoyenneDisplay::OwnTimesPoints:
      return 5;
  }
  // Reached only when the moyenne value is none of the three above; the stored byte is then given,
  // as for an unknown system.
  return b.SOORTKOMP;
}

// Leaves the object open after a comma: jsonRows must follow with the rows, and groupFiles then
// adds the closing brace. SOORTKOMP is the byte as stored, system the value worked out from it by
// publishedSystem.
std::string jsonGroupHead(const PublishInput& in, const PublishedGroup& g, const std::string& kind,
                          const platform::DateTime& made) {
  return "{\n  \"kind\": \"" + kind +
         "\",\n  \"NAAM_VELDORAN\": " + jsonQuote(utf8Trimmed(in.name)) +
         ",\n  \"nr\": " + std::to_string(g.nr) +
         ",\n  \"NAAM\": " + jsonQuote(utf8Trimmed(g.title)) +
         ",\n  \"TELKOMP\": " + (g.totals ? "true" : "false") +
         ",\n  \"SOORTKOMP\": " + std::to_string(g.b->SOORTKOMP) +
         ",\n  \"system\": " + std::to_string(publishedSystem(*g.b)) +
         ",\n  \"computed\": " + (g.computed ? "true" : "false") + ",\n  \"made\": \"" +
         isoDate(made) + "\",\n";
}

// The rows of a table as JSON objects; columns with an array name are gathered into it.
std::string jsonRows(const PublishTable& t) {
  // The cells hold finished JSON and are copied as they are; only the keys are quoted here.
  std::string out = "  \"rows\": [";
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    out += r ? ",\n    {" : "\n    {";
    bool first = true;
    std::string open;  // the array being filled
    for (std::size_t i = 0; i < t.cols.size(); ++i) {
      const TableColumn& c = t.cols[i];
      if (!c.inData) continue;
      // Columns of one array must stand side by side. With nr, then two columns of array "r", a
      // row becomes {"nr": 1, "r": [2, 0]}. Another column between those two would close the array
      // and later open a second one under the same key.
      if (!open.empty() && c.array != open) {
        out += "]";
        open.clear();
      }
      // A further value of the array already open needs only a comma, no key, and leaves the row's
      // own comma state alone.
      if (!c.array.empty() && c.array == open) {
        out += ", " + t.rows[r][i].json;
        continue;
      }
      out += first ? "" : ", ";
      first = false;
      if (!c.array.empty()) {
        open = c.array;
        out += jsonQuote(c.array) + ": [" + t.rows[r][i].json;
      } else {
        out += jsonQuote(c.key) + ": " + t.rows[r][i].json;
      }
    }
    // A row whose last data column belongs to an array has no later column to close it.
    if (!open.empty()) out += "]";
    out += "}";
  }
  return out + (t.rows.empty() ? "]\n" : "\n  ]\n");
}

// A cell in a CSV file: strings as text, numbers as the data files hold them, null as empty.
std::string csvValue(const TableCell& c) {
  // A JSON null becomes an empty field. An opening quote marks a string, for which the plain text
  // is taken, without JSON escapes; a number keeps its data form, which may differ from its text
  // on the page.
  if (c.json == "null") return "";
  return !c.json.empty() && c.json.front() == '"' ? c.text : c.json;
}

// The first line holds the column keys, not the translated headings, so it stays the same in every
// language. Arrays are not gathered here: each column keeps a field of its own.
std::string csvTable(const PublishTable& t) {
  std::string out;
  bool first = true;
  for (const TableColumn& c : t.cols) {
    if (!c.inData) continue;
    out += (first ? "" : ",") + csvField(c.key);
    first = false;
  }
  out += "\r\n";
  for (const auto& row : t.rows) {
    first = true;
    for (std::size_t i = 0; i < t.cols.size(); ++i) {
      // The same test as in the heading line, so that each row has as many fields as there are
      // keys.
      if (!t.cols[i].inData) continue;
      out += (first ? "" : ",") + csvField(csvValue(row[i]));
      first = false;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

// Each byte outside the plain letters, digits, hyphen and underscore becomes one underscore, so
// CLUB 24 gives CLUB_24. Dots and slashes go too, which keeps the result a single file name part.
// An empty name gives a fixed word, so that no file name starts with the hyphen of groupStem.
std::string publishStem(std::string_view competitionName) {
  std::string out;
  for (char c : competitionName) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    out += ok ? c : '_';
  }
  return out.empty() ? "competition" : out;
}

// A copy with the names as they may be shown; the group given keeps its stored names, which
// PublishedSite relies on when it holds the real group from one update to the next. The fields are
// copied one by one, so a field added to PublishedGroup must be added here as well.
PublishedGroup shownGroup(const PublishedGroup& g, NamesShown names) {
  PublishedGroup s;
  s.nr = g.nr;
  s.title = g.title;
  s.totals = g.totals;
  s.computed = g.computed;
  s.dated = g.dated;
  s.saved = g.saved;
  s.b = std::make_unique<DAMKOMP60>(*g.b);
  s.rounds = g.rounds;
  // All MAXSPEL places are changed, not just those within the player count, so no full name stays
  // behind in an unused place.
  if (names != NamesShown::Full)
    for (int p = 1; p <= MAXSPEL; ++p) s.b->SPELER[p].NAAM = shownName(g.b->SPELER[p], p, names);
  return s;
}

// Expects a group that has been through shownGroup, as it changes no names itself. The tables and
// the season are worked out once and used for all files. A group of 10 players gives 17 files: its
// page, three tables as JSON and as CSV, and 10 player pages.
std::vector<OutFile> groupFiles(const PublishInput& in, const PublishedGroup& g, const Texts& VT,
                                const platform::DateTime& made, const PublishOptions& o) {
  std::vector<OutFile> files;
  const std::string stem = groupStem(in, g);
  const PublishTable standings = standingsTable(g, VT, in.loting);
  const PublishTable cross = crossTable(g, VT);
  const PublishTable rounds = roundsTable(g, VT);
  const SeasonStandings season = seasonStandings(g);
  files.push_back(
      {stem + ".html", groupPage(in, g, standings, cross, rounds, season, VT, made, o)});
  for (const PublishTable* t : {&standings, &cross, &rounds}) {
    files.push_back({stem + "-" + t->kind + ".json",
                     jsonGroupHead(in, g, t->kind, made) + jsonRows(*t) + "}\n"});
    files.push_back({stem + "-" + t->kind + ".csv", csvTable(*t)});
  }
  // The stored player count is capped at MAXSPEL, so that a larger one cannot lead past the places
  // of SPELER.
  for (int p = 1; p <= std::min<int>(g.b->AANTAL_SPELERS, MAXSPEL); ++p)
    files.push_back(
        {playerPageName(stem, p), playerPage(in, g, standings, season, p, VT, made, o)});
  return files;
}

// Both index files list every group, also those not drawn again, so update must hand over all
// groups each time and not just the changed ones.
std::vector<OutFile> indexFiles(const PublishInput& in, const std::vector<PublishedGroup>& groups,
                                const Texts& VT, const platform::DateTime& made,
                                const PublishOptions& o) {
  std::string index =
      "{\n  \"kind\": \"index\",\n  \"NAAM_VELDORAN\": " + jsonQuote(utf8Trimmed(in.name)) +
      ",\n  \"made\": \"" + isoDate(made) + "\",\n  \"SUBKOMP\": [";
  bool firstGroup = true;
  for (const auto& g : groups) {
    // "playing" holds the number of the round being played, or null when there is none. "page"
    // uses the stem and ending that groupFiles gives the group's page.
    index += std::string(firstGroup ? "\n" : ",\n") + "    {\"nr\": " + std::to_string(g.nr) +
             ", \"NAAM\": " + jsonQuote(utf8Trimmed(g.title)) +
             ", \"TELKOMP\": " + (g.totals ? "true" : "false") +
             ", \"AANTAL_SPELERS\": " + std::to_string(g.b->AANTAL_SPELERS) +
             ", \"computed\": " + (g.computed ? "true" : "false") + ", \"playing\": " +
             (roundBeingPlayed(g) ? std::to_string(roundBeingPlayed(g)->round) : "null") +
             ", \"page\": " + jsonQuote(groupStem(in, g) + ".html") + "}";
    firstGroup = false;
  }
  index += "\n  ]\n}\n";
  return {{"index.html", indexPage(in, groups, VT, made, o)}, {"index.json", index}};
}

// The whole set at once, with nothing remembered, where PublishedSite draws only what changed. The
// names are converted for all groups first, so that the group pages and the index are made from
// the same copies.
std::vector<OutFile> publishFiles(const PublishInput& in, const Texts& VT,
                                  const platform::DateTime& made, const PublishOptions& o) {
  std::vector<OutFile> files;
  std::vector<PublishedGroup> groups;
  for (const auto& real : in.groups) groups.push_back(shownGroup(real, o.names));
  for (const auto& g : groups) {
    auto own = groupFiles(in, g, VT, made, o);
    std::move(own.begin(), own.end(), std::back_inserter(files));
  }
  auto index = indexFiles(in, groups, VT, made, o);
  std::move(index.begin(), index.end(), std::back_inserter(files));
  return files;
}

bool writePublished(const std::string& outdir, const std::vector<OutFile>& files,
                    std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(outdir, ec);
  // A folder that is already there is no error. The second test catches a path that exists but is
  // something other than a folder.
  if (ec || !fs::is_directory(outdir)) {
    error = outdir + ": cannot create the folder";
    return false;
  }
  // Every file is written in full beside its place first, and only then are they all renamed
  // into place: a full disk or a read-only folder leaves the published set as it was.
  std::vector<fs::path> temps;
  // Uses an error code of its own and ignores it: a file already renamed is no longer under its
  // temporary name, and a failed removal must not hide the error being reported.
  auto dropTemps = [&temps] {
    std::error_code ignored;
    for (const auto& t : temps) fs::remove(t, ignored);
  };
  for (const OutFile& f : files) {
    // The temporary file lies in the same folder, as a rename cannot move a file to another file
    // system. index.html is written as .index.html.tmp, and one left there before is emptied and
    // used again.
    const fs::path tmp = fs::path(outdir) / ("." + f.name + ".tmp");
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out.is_open()) temps.push_back(tmp);  // only what this call made is taken away again
    // On a stream that did not open this writes nothing and leaves the stream failed, so the one
    // test after the close covers opening, writing and closing.
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    // Closing writes out what is still buffered, and a full disk may show only then; the state
    // must therefore be tested after it.
    out.close();
    if (!out) {
      dropTemps();
      error = (fs::path(outdir) / f.name).string() + ": cannot be written";
      return false;
    }
  }
  // temps[i] belongs to files[i], because a file that could not be opened has already ended the
  // call. The rename replaces an older page of that name in one step.
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::rename(temps[i], fs::path(outdir) / files[i].name, ec);
    if (ec) {
      // Removes the files not yet renamed; those already in place stay as the new ones.
      // PublishOnSave::afterSave calls forget on a failure, so that the next update gives every
      // file again.
      dropTemps();
      error = (fs::path(outdir) / files[i].name).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace dam
