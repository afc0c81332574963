// The published files: HTML pages, JSON and CSV tables, and writing them out.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "publish/publish.h"
#include "publish/tables.h"
#include "standings/standings.h"
#include "ui/console/cp437.h"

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
.t{text-align:left;white-space:normal}
.cross th,.cross td{padding:.15em .12em;text-align:center;min-width:1.25em}
.cross td.t,.cross th.t{text-align:left;padding-right:.3em}
.cross .self{background:#e4e4e4}
.round td{white-space:normal}
.round td.r{white-space:nowrap}
.sub{display:none}
a{color:#0645ad}
ul.subs{padding-left:1.2em}
ul.subs li{margin:.3em 0}
@media (max-width:480px){body{font-size:13px;padding:0 6px 1em}.town{display:none}.sub{display:block;color:#555;font-size:.9em}th,td{padding:.12em .2em}.cross th,.cross td{min-width:1.1em;padding:.12em .08em}.cross .t{overflow-wrap:anywhere}}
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

std::string pageStart(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"nl\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         htmlEscape(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

std::string cellTag(const char* tag, const TableColumn& c, const std::string& text,
                    const std::string& cls = "") {
  std::string classes = c.text ? "t" : "";
  if (!cls.empty()) classes += (classes.empty() ? "" : " ") + cls;
  return "<" + std::string(tag) + (classes.empty() ? "" : " class=\"" + classes + "\"") + ">" +
         htmlEscape(text) + "</" + tag + ">";
}

// A table of the page: the columns shown there, in their order. The town of the standings moves
// under the name on narrow screens, so that the numbers keep their room.
std::string htmlTable(const PublishTable& t, const std::string& cls) {
  const int town = t.kind == "standings" ? columnOf(t, "PLAATS") : -1;
  const int name = columnOf(t, "NAAM");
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
  std::string roundTitle = utf8Trimmed(VT[222]);
  if (roundTitle.empty()) roundTitle = "Uitslagen ronde";
  std::string out;
  std::string current;
  for (const auto& row : t.rows) {
    if (row[cRound].text != current) {
      if (!current.empty()) out += "</tbody></table></div>\n";
      current = row[cRound].text;
      out += "<h3>" + htmlEscape(roundTitle + " " + current) +
             "</h3>\n<div class=\"wide\"><table class=\"round\">\n<tbody>\n";
    }
    out += "<tr><td>" + htmlEscape(row[cGame].text) + "</td><td class=\"t\">" +
           htmlEscape(row[cW].text + " " + row[cWit].text) + "</td><td class=\"t\">" +
           htmlEscape(row[cZ].text + " " + row[cZwart].text) + "</td><td class=\"r\">" +
           htmlEscape(row[cRes].text) + "</td></tr>\n";
  }
  if (!current.empty()) out += "</tbody></table></div>\n";
  return out;
}

std::string groupPage(const PublishInput& in, const PublishedGroup& g,
                      const PublishTable& standings, const PublishTable& cross,
                      const PublishTable& rounds, const Texts& VT, const platform::DateTime& made) {
  const std::string comp = utf8Trimmed(in.name);
  const std::string title = utf8Trimmed(g.title);
  std::string out = pageStart(comp + " – " + title);
  out += "<nav><a href=\"index.html\">" + htmlEscape(comp) + "</a></nav>\n";
  out += "<h1>" + htmlEscape(title) + "</h1>\n";
  out += "<p class=\"meta\">" +
         htmlEscape(g.computed ? "Stand berekend bij het publiceren op " + dateText(made)
                    : g.dated  ? "Stand zoals opgeslagen op " + dateText(g.saved)
                               : "Stand zoals opgeslagen") +
         "</p>\n";
  out += "<h2>Stand</h2>\n" + htmlTable(standings, "standings");
  std::string crossTitle = utf8Trimmed(VT[205]);
  if (crossTitle.empty()) crossTitle = "Kruistabel";
  out += "<h2>" + htmlEscape(crossTitle) + "</h2>\n" + htmlTable(cross, "cross");
  out += "<h2>Uitslagen</h2>\n";
  out += rounds.rows.empty() ? "<p>Geen opgeslagen rondes.</p>\n" : htmlRounds(rounds, VT);
  out += "<footer><p class=\"meta\">Gemaakt op " + htmlEscape(dateText(made)) +
         "</p></footer>\n</body>\n</html>\n";
  return out;
}

std::string indexPage(const PublishInput& in, const platform::DateTime& made) {
  const std::string comp = utf8Trimmed(in.name);
  std::string out = pageStart(comp);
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

std::vector<OutFile> publishFiles(const PublishInput& in, const Texts& VT,
                                  const platform::DateTime& made) {
  std::vector<OutFile> files;
  std::string index =
      "{\n  \"kind\": \"index\",\n  \"NAAM_VELDORAN\": " + jsonQuote(utf8Trimmed(in.name)) +
      ",\n  \"made\": \"" + isoDate(made) + "\",\n  \"SUBKOMP\": [";
  bool firstGroup = true;
  for (const auto& g : in.groups) {
    const std::string stem = groupStem(in, g);
    const PublishTable standings = standingsTable(g, VT, in.loting);
    const PublishTable cross = crossTable(g, VT);
    const PublishTable rounds = roundsTable(g, VT);
    files.push_back({stem + ".html", groupPage(in, g, standings, cross, rounds, VT, made)});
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
  files.push_back({"index.html", indexPage(in, made)});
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
