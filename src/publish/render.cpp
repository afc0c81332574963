// The published files: HTML pages, JSON and CSV tables, and writing them out.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/cp437.h"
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

std::string two(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

std::string dateText(const platform::DateTime& d) {
  return two(d.day) + "-" + two(d.month) + "-" + std::to_string(d.year) + " " + two(d.hour) + ":" +
         two(d.minute);
}
std::string isoDate(const platform::DateTime& d) {
  return std::to_string(d.year) + "-" + two(d.month) + "-" + two(d.day) + "T" + two(d.hour) + ":" +
         two(d.minute) + ":" + two(d.second);
}

std::string groupStem(const PublishInput& in, const PublishedGroup& g) {
  return publishStem(in.name) + "-" + std::to_string(g.nr);
}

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
    const std::size_t end = std::min(utf8.find(' ', i), utf8.size());
    const std::string_view word = utf8.substr(i, end - i);
    if (word.find_first_of("-/") != std::string_view::npos)
      out += "<span class=\"w\">" + htmlEscape(word) + "</span>";
    else
      out += htmlEscape(word);
    if (end < utf8.size()) out += ' ';
    i = end + 1;
  }
  return out;
}

std::string cellTag(const char* tag, const TableColumn& c, const std::string& text,
                    const std::string& cls = "") {
  std::string classes = c.text ? "t" : "";
  if (!cls.empty()) classes += (classes.empty() ? "" : " ") + cls;
  return "<" + std::string(tag) + (classes.empty() ? "" : " class=\"" + classes + "\"") + ">" +
         (c.text ? wholeWords(text) : htmlEscape(text)) + "</" + tag + ">";
}

// A table of the page: the columns shown there, in their order. The town of the standings moves
// under the name on narrow screens, so that the numbers keep their room.
std::string htmlTable(const PublishTable& t, const std::string& cls) {
  const int town = t.kind == "standings" ? columnOf(t, "PLAATS") : -1;
  const int name = columnOf(t, "NAAM");
  const int shortName = columnOf(t, "short");
  std::string out = "<div class=\"wide\"><table class=\"" + cls + "\">\n<thead><tr>";
  for (std::size_t i = 0; i < t.cols.size(); ++i)
    if (t.cols[i].onPage)
      out += cellTag("th", t.cols[i], t.cols[i].heading, static_cast<int>(i) == town ? "town" : "");
  out += "</tr></thead>\n<tbody>\n";
  for (const auto& row : t.rows) {
    out += "<tr>";
    for (std::size_t i = 0; i < t.cols.size(); ++i) {
      if (!t.cols[i].onPage) continue;
      std::string cell = cellTag("td", t.cols[i], row[i].text,
                                 static_cast<int>(i) == town ? "town"
                                 : row[i].text == "*"        ? "self"
                                                             : "");
      if (town >= 0 && static_cast<int>(i) == name && !row[town].text.empty())
        cell.insert(cell.size() - 5,
                    "<span class=\"sub\">" + htmlEscape(row[town].text) + "</span>");
      // A narrow page shows the short name, so that no name has to break.
      if (shortName >= 0 && static_cast<int>(i) == name)
        cell = "<td class=\"t\"><span class=\"full\">" + wholeWords(row[i].text) +
               "</span><span class=\"short\">" + htmlEscape(row[shortName].text) + "</span></td>";
      out += cell;
    }
    out += "</tr>\n";
  }
  return out + "</tbody>\n</table></div>\n";
}

// The rounds: one small table per round, game number, white, black and the result.
std::string htmlRounds(const PublishTable& t, const Texts& VT) {
  const int cRound = columnOf(t, "round"), cGame = columnOf(t, "game"), cW = columnOf(t, "white"),
            cWit = columnOf(t, "WIT"), cZ = columnOf(t, "black"), cZwart = columnOf(t, "ZWART"),
            cRes = columnOf(t, "result");
  std::string roundTitle = utf8Trimmed(VT[txt::ROUND_RESULTS_HEADING]);
  if (roundTitle.empty()) roundTitle = "Uitslagen ronde";
  std::string out;
  std::string current;
  for (const auto& row : t.rows) {
    if (row[cRound].text != current) {
      if (!current.empty()) out += "</tbody></table></div>\n";
      current = row[cRound].text;
      out += "<h3>" + htmlEscape(roundTitle + " " + current) +
             "</h3>\n<div class=\"wide\"><table class=\"round\">\n<thead><tr><th>" +
             htmlEscape(t.cols[cGame].heading) + "</th><th class=\"t\">" +
             htmlEscape(t.cols[cWit].heading) + "</th><th class=\"t\">" +
             htmlEscape(t.cols[cZwart].heading) + "</th><th class=\"r\">" +
             htmlEscape(t.cols[cRes].heading) + "</th></tr></thead>\n<tbody>\n";
    }
    out += "<tr><td>" + htmlEscape(row[cGame].text) + "</td><td class=\"t\">" +
           wholeWords(row[cW].text + " " + row[cWit].text) + "</td><td class=\"t\">" +
           wholeWords(row[cZ].text + " " + row[cZwart].text) + "</td><td class=\"r\">" +
           htmlEscape(row[cRes].text) + "</td></tr>\n";
  }
  if (!current.empty()) out += "</tbody></table></div>\n";
  return out;
}

std::string svgNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The colour of the i-th line: hues spread around the circle, dark enough on white.
std::string lineColour(std::size_t i) {
  return "hsl(" + std::to_string((i * 137) % 360) + ",70%," + (i % 2 ? "32%" : "40%") + ")";
}

// The progress as a picture: one line per player through his place after each round, places
// down the left, rounds along the top, each line ending in the player's short code; a key of
// codes and names below.
std::string progressSvg(const ProgressChart& c, const std::string& title) {
  const int n = c.players;
  const int cols = c.last - c.first + 1;
  if (n <= 0 || cols <= 0 || c.lines.empty()) return {};
  constexpr double kRow = 16, kTop = 18, kLeft = 22, kPlot = 240, kChar = 6.2;
  // The codes at each final place, written together at the end of their lines, a few to a row:
  // m players sharing place P leave the rows of places P + 1 .. P + m - 1 free below them.
  constexpr std::size_t kCodesPerRow = 4;
  std::vector<std::vector<std::size_t>> atPlace(static_cast<std::size_t>(n) + 1);
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const int place = c.lines[i].places.back();
    if (place >= 1 && place <= n) atPlace[static_cast<std::size_t>(place)].push_back(i);
  }
  std::size_t labelChars = 0;
  for (const auto& codes : atPlace)
    for (std::size_t from = 0; from < codes.size(); from += kCodesPerRow) {
      std::size_t len = 0;
      for (std::size_t j = from; j < codes.size() && j < from + kCodesPerRow; ++j)
        len += c.lines[codes[j]].code.size() + 1;
      labelChars = std::max(labelChars, len);
    }
  const double x0 = kLeft + 10;
  const double width = x0 + kPlot + 8 + static_cast<double>(labelChars) * kChar + 4;
  const double height = kTop + n * kRow + 4;
  auto x = [&](int k) { return cols == 1 ? x0 + kPlot / 2 : x0 + (k - 1) * kPlot / (cols - 1); };
  auto y = [&](int place) { return kTop + (place - 0.5) * kRow; };

  std::string out = "<svg class=\"chart\" xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                    svgNumber(width) + " " + svgNumber(height) + "\" role=\"img\"><title>" +
                    htmlEscape(title) + "</title>\n";
  const double spacing = cols == 1 ? kPlot : kPlot / (cols - 1);
  const int every = spacing >= 14 ? 1 : static_cast<int>(14 / spacing) + 1;
  for (int k = 1; k <= cols; ++k) {
    out += "<line class=\"grid\" x1=\"" + svgNumber(x(k)) + "\" y1=\"" + svgNumber(kTop) +
           "\" x2=\"" + svgNumber(x(k)) + "\" y2=\"" + svgNumber(kTop + n * kRow) + "\"/>";
    if ((k - 1) % every == 0 || k == cols)
      out += "<text class=\"round\" x=\"" + svgNumber(x(k)) +
             "\" y=\"11\" text-anchor=\"middle\">" + std::to_string(c.first + k - 1) + "</text>";
  }
  out += "\n";
  for (int place = 1; place <= n; ++place)
    out += "<text class=\"place\" x=\"" + svgNumber(kLeft) + "\" y=\"" + svgNumber(y(place) + 3) +
           "\" text-anchor=\"end\">" + std::to_string(place) + "</text>";
  out += "\n";
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const ProgressLine& l = c.lines[i];
    const std::string colour = lineColour(i);
    std::string places, points, dots;
    for (std::size_t k = 0; k < l.places.size(); ++k) {
      const std::string px = svgNumber(x(static_cast<int>(k) + 1)), py = svgNumber(y(l.places[k]));
      places += (k ? " " : "") + std::to_string(l.places[k]);
      points += (k ? " " : "") + px + "," + py;
      dots += "<circle cx=\"" + px + "\" cy=\"" + py + "\" r=\"1.8\"/>";
    }
    out += "<g class=\"line\" data-code=\"" + htmlEscape(l.code) + "\" data-places=\"" + places +
           "\" stroke=\"" + colour + "\" fill=\"" + colour + "\"><title>" +
           htmlEscape(l.code + " " + l.name) +
           "</title><polyline fill=\"none\" stroke-width=\"1.6\" points=\"" + points + "\"/>" +
           dots + "</g>\n";
  }
  for (int place = 1; place <= n; ++place) {
    const auto& codes = atPlace[static_cast<std::size_t>(place)];
    for (std::size_t from = 0; from < codes.size(); from += kCodesPerRow) {
      const int row = place + static_cast<int>(from / kCodesPerRow);
      out += "<text class=\"code\" x=\"" + svgNumber(x(cols) + 6) + "\" y=\"" +
             svgNumber(y(row) + 3) + "\">";
      for (std::size_t j = from; j < codes.size() && j < from + kCodesPerRow; ++j)
        out += "<tspan fill=\"" + lineColour(codes[j]) + "\">" + (j > from ? " " : "") +
               htmlEscape(c.lines[codes[j]].code) + "</tspan>";
      out += "</text>";
    }
  }
  out += "\n</svg>\n<p class=\"key\">";
  for (std::size_t i = 0; i < c.lines.size(); ++i)
    out += std::string(i ? " · " : "") + "<b style=\"color:" + lineColour(i) + "\">" +
           htmlEscape(c.lines[i].code) + "</b> " + htmlEscape(c.lines[i].name);
  return out + "</p>\n";
}

std::string groupPage(const PublishInput& in, const PublishedGroup& g,
                      const PublishTable& standings, const PublishTable& cross,
                      const PublishTable& rounds, const Texts& VT, const platform::DateTime& made,
                      const PublishOptions& o) {
  const std::string comp = utf8Trimmed(in.name);
  const std::string title = utf8Trimmed(g.title);
  std::string out = pageStart(comp + " – " + title, o);
  out += "<nav><a href=\"index.html\">" + htmlEscape(comp) + "</a></nav>\n";
  out += "<h1>" + htmlEscape(title) + "</h1>\n";
  out += "<p class=\"meta\">" +
         htmlEscape(g.computed ? "Stand berekend bij het publiceren op " + dateText(made)
                    : g.dated  ? "Stand zoals opgeslagen op " + dateText(g.saved)
                               : "Stand zoals opgeslagen") +
         "</p>\n";
  out += "<h2>Stand</h2>\n" + htmlTable(standings, "standings");
  std::string crossTitle = utf8Trimmed(VT[txt::CROSS_TABLE_TITLE]);
  if (crossTitle.empty()) crossTitle = "Kruistabel";
  out += "<h2>" + htmlEscape(crossTitle) + "</h2>\n" + htmlTable(cross, "cross");
  std::string progressTitle = utf8Trimmed(VT[txt::PROGRESS_CHART_TITLE]);
  if (progressTitle.empty()) progressTitle = "Voortgangsgrafiek";
  const std::string chart = progressSvg(progressChart(g), progressTitle);
  if (!chart.empty()) out += "<h2>" + htmlEscape(progressTitle) + "</h2>\n" + chart;
  out += "<h2>Uitslagen</h2>\n";
  out += rounds.rows.empty() ? "<p>Geen opgeslagen rondes.</p>\n" : htmlRounds(rounds, VT);
  out += "<footer><p class=\"meta\">Gemaakt op " + htmlEscape(dateText(made)) +
         "</p></footer>\n</body>\n</html>\n";
  return out;
}

std::string indexPage(const PublishInput& in, const platform::DateTime& made,
                      const PublishOptions& o) {
  const std::string comp = utf8Trimmed(in.name);
  std::string out = pageStart(comp, o);
  out += "<h1>" + htmlEscape(comp) + "</h1>\n<ul class=\"subs\">\n";
  for (const auto& g : in.groups) {
    const std::string stem = groupStem(in, g);
    out += "<li><a href=\"" + stem + ".html\">" + htmlEscape(utf8Trimmed(g.title)) +
           "</a> <span class=\"meta\">(" + std::to_string(g.b->AANTAL_SPELERS) +
           " spelers)</span><br><span class=\"meta\">";
    const std::pair<const char*, const char*> tables[] = {
        {"standings", "stand"}, {"cross", "kruistabel"}, {"rounds", "uitslagen"}};
    bool first = true;
    for (const auto& [kind, label] : tables) {
      out += std::string(first ? "" : " · ") + label;
      first = false;
      for (const char* ext : {"json", "csv"})
        out += std::string(" <a href=\"") + stem + "-" + kind + "." + ext + "\">" + ext + "</a>";
    }
    out += "</span></li>\n";
  }
  out += "</ul>\n<footer><p class=\"meta\">Gemaakt op " + htmlEscape(dateText(made)) +
         "</p></footer>\n</body>\n</html>\n";
  return out;
}

std::string jsonGroupHead(const PublishInput& in, const PublishedGroup& g, const std::string& kind,
                          const platform::DateTime& made) {
  return "{\n  \"kind\": \"" + kind +
         "\",\n  \"NAAM_VELDORAN\": " + jsonQuote(utf8Trimmed(in.name)) +
         ",\n  \"nr\": " + std::to_string(g.nr) +
         ",\n  \"NAAM\": " + jsonQuote(utf8Trimmed(g.title)) +
         ",\n  \"TELKOMP\": " + (g.totals ? "true" : "false") +
         ",\n  \"SOORTKOMP\": " + std::to_string(g.b->SOORTKOMP) +
         ",\n  \"system\": " + std::to_string(displaySystem(*g.b)) +
         ",\n  \"computed\": " + (g.computed ? "true" : "false") + ",\n  \"made\": \"" +
         isoDate(made) + "\",\n";
}

// The rows of a table as JSON objects; columns with an array name are gathered into it.
std::string jsonRows(const PublishTable& t) {
  std::string out = "  \"rows\": [";
  for (std::size_t r = 0; r < t.rows.size(); ++r) {
    out += r ? ",\n    {" : "\n    {";
    bool first = true;
    std::string open;  // the array being filled
    for (std::size_t i = 0; i < t.cols.size(); ++i) {
      const TableColumn& c = t.cols[i];
      if (!c.inData) continue;
      if (!open.empty() && c.array != open) {
        out += "]";
        open.clear();
      }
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
    if (!open.empty()) out += "]";
    out += "}";
  }
  return out + (t.rows.empty() ? "]\n" : "\n  ]\n");
}

// A cell in a CSV file: strings as text, numbers as the data files hold them, null as empty.
std::string csvValue(const TableCell& c) {
  if (c.json == "null") return "";
  return !c.json.empty() && c.json.front() == '"' ? c.text : c.json;
}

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
      if (!t.cols[i].inData) continue;
      out += (first ? "" : ",") + csvField(csvValue(row[i]));
      first = false;
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace

std::string publishStem(std::string_view competitionName) {
  std::string out;
  for (char c : competitionName) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    out += ok ? c : '_';
  }
  return out.empty() ? "competition" : out;
}

namespace {

// The group as the options show it: its players' names replaced by what may be shown, so that
// no page or data file can show more.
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
  if (names != NamesShown::Full)
    for (int p = 1; p <= MAXSPEL; ++p) s.b->SPELER[p].NAAM = shownName(g.b->SPELER[p], p, names);
  return s;
}

}  // namespace

std::vector<OutFile> publishFiles(const PublishInput& in, const Texts& VT,
                                  const platform::DateTime& made, const PublishOptions& o) {
  std::vector<OutFile> files;
  std::string index =
      "{\n  \"kind\": \"index\",\n  \"NAAM_VELDORAN\": " + jsonQuote(utf8Trimmed(in.name)) +
      ",\n  \"made\": \"" + isoDate(made) + "\",\n  \"SUBKOMP\": [";
  bool firstGroup = true;
  for (const auto& real : in.groups) {
    const PublishedGroup g = shownGroup(real, o.names);
    const std::string stem = groupStem(in, g);
    const PublishTable standings = standingsTable(g, VT, in.loting);
    const PublishTable cross = crossTable(g, VT);
    const PublishTable rounds = roundsTable(g, VT);
    files.push_back({stem + ".html", groupPage(in, g, standings, cross, rounds, VT, made, o)});
    for (const PublishTable* t : {&standings, &cross, &rounds}) {
      files.push_back({stem + "-" + t->kind + ".json",
                       jsonGroupHead(in, g, t->kind, made) + jsonRows(*t) + "}\n"});
      files.push_back({stem + "-" + t->kind + ".csv", csvTable(*t)});
    }
    index += std::string(firstGroup ? "\n" : ",\n") + "    {\"nr\": " + std::to_string(g.nr) +
             ", \"NAAM\": " + jsonQuote(utf8Trimmed(g.title)) +
             ", \"TELKOMP\": " + (g.totals ? "true" : "false") +
             ", \"AANTAL_SPELERS\": " + std::to_string(g.b->AANTAL_SPELERS) +
             ", \"computed\": " + (g.computed ? "true" : "false") +
             ", \"page\": " + jsonQuote(stem + ".html") + "}";
    firstGroup = false;
  }
  index += "\n  ]\n}\n";
  files.push_back({"index.html", indexPage(in, made, o)});
  files.push_back({"index.json", index});
  return files;
}

bool writePublished(const std::string& outdir, const std::vector<OutFile>& files,
                    std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::create_directories(outdir, ec);
  if (ec || !fs::is_directory(outdir)) {
    error = outdir + ": cannot create the folder";
    return false;
  }
  // Every file is written in full beside its place first, and only then are they all renamed
  // into place: a full disk or a read-only folder leaves the published set as it was.
  std::vector<fs::path> temps;
  auto dropTemps = [&temps] {
    std::error_code ignored;
    for (const auto& t : temps) fs::remove(t, ignored);
  };
  for (const OutFile& f : files) {
    const fs::path tmp = fs::path(outdir) / ("." + f.name + ".tmp");
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out.is_open()) temps.push_back(tmp);  // only what this call made is taken away again
    out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
    out.close();
    if (!out) {
      dropTemps();
      error = (fs::path(outdir) / f.name).string() + ": cannot be written";
      return false;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    fs::rename(temps[i], fs::path(outdir) / files[i].name, ec);
    if (ec) {
      dropTemps();
      error = (fs::path(outdir) / files[i].name).string() + ": cannot be written";
      return false;
    }
  }
  return true;
}

}  // namespace dam
