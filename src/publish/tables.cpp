/*
 * Builds the standings, the cross table and the game list of a group as tables in memory, each
 * cell holding its page text beside its JSON literal. A builder first lists its columns and then
 * pushes the cells of each row in that same order, so a column added under a condition needs its
 * cell under the same condition. Group data and language texts come in as CP437 and go into the
 * tables as UTF-8. A heading the language file leaves blank is replaced by a Dutch word given in
 * the code.
 */
#include "publish/tables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "base/cp437.h"
#include "base/number_format.h"
#include "base/text.h"
#include "core/standings_columns.h"
#include "standings/cross_table_symbol.h"
#include "standings/standings.h"
#include "store/games.h"

namespace dam {

namespace {

// A language text split into its blank-separated words; `fallback` when the text does not give
// exactly as many words (a missing or reworded language file).
std::vector<std::string> words(const Texts& VT, int nr, std::vector<std::string> fallback) {
  std::istringstream in(VT[nr]);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(cp437ToUtf8(w));
  // All or nothing: callers take the words by column index, so a list one word short would be read
  // past its end and a list with one too many would shift the headings.
  return out.size() == fallback.size() ? out : fallback;
}

// The literal is unquoted, so the data files hold a JSON number.
TableCell num(long v) { return {std::to_string(v), std::to_string(v)}; }

// Only the page text is rounded to d decimals; the JSON literal is made from v itself.
TableCell real(double v, int d) { return {fixedPoint(v, 0, d), jsonReal(v)}; }
TableCell str(std::string_view cp437) {
  const std::string u = utf8Trimmed(cp437);
  return {u, jsonQuote(u)};
}

// Standing i counts from 1; the result is a player number, the index into SPELER.
int playerAt(const DAMKOMP60& b, int i) { return b.SORTNR[i]; }

// The page leaves a shared place blank after its first line, while the data repeat the number:
// when standings 3 and 4 share a place, row 4 has an empty text and the JSON value 3.
TableCell placeCell(const DAMKOMP60& b, int i) {
  return {sharesPlaceAbove(b, i) ? std::string() : std::to_string(i),
          std::to_string(sharedPlace(b, i))};
}

// The cell of p against q as the printed cross table shows it; a value without a symbol is an
// empty cell.
std::string crossSymbol(const DAMKOMP60& b, bool totals, int p, int q) {
  // The diagonal is settled first, so a player's cell against himself is not looked up.
  if (p == q) return "*";
  const char c = crossTableSymbol(b, totals, b.SPELER[p].RESULT[q]);
  return c == ' ' ? std::string() : std::string(1, c);
}

// The bound is the capacity MAXSPEL and not the group's player count; number 0 fails as well.
bool validPlayer(int p) { return p >= 1 && p <= MAXSPEL; }

}  // namespace

// A text of blanks only counts as missing: after trimming nothing is left to find, and the
// fallback is returned.
std::string textOr(const Texts& VT, int nr, const char* fallback) {
  const std::string t = utf8Trimmed(VT[nr]);
  std::size_t lead = t.find_first_not_of(' ');
  return lead == std::string::npos ? fallback : t.substr(lead);
}

std::string utf8Trimmed(std::string_view cp437) {
  return cp437ToUtf8(trimRight(std::string(cp437)));
}

// Both kinds of quote are replaced too, so the result also fits inside an attribute value. Going
// byte by byte is enough, as the bytes of a multi-byte UTF-8 character never equal one of these
// five.
std::string htmlEscape(std::string_view utf8) {
  std::string out;
  for (char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// A field is quoted only when it holds a comma, a quote or a line break, and inner quotes are
// doubled: a,"b" becomes "a,""b""".
std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

int columnOf(const PublishTable& t, const std::string& key) {
  for (std::size_t i = 0; i < t.cols.size(); ++i)
    if (t.cols[i].key == key) return static_cast<int>(i);
  return -1;
}

// The columns after the points depend on the scoring system, through standingsColumns; the ones
// before depend on the record's DRUKVORNOT and DRUKPLAATS, which are tested again for every row.
PublishTable standingsTable(const PublishedGroup& g, const Texts& VT, bool loting) {
  const DAMKOMP60& b = *g.b;
  const std::optional<StandingsDisplay> display = standingsDisplay(b);
  const StandingsColumns columns = standingsColumns(display);
  PublishTable t{"standings", {}, {}};
  t.cols.push_back({"place", textOr(VT, txt::PAGE_COL_PLACE, "Pl."), true, true, false, ""});
  // The position differs for every row even where places are shared, so the data keep the exact
  // order.
  t.cols.push_back({"position", "", false, true, false, ""});
  if (b.DRUKVORNOT)
    t.cols.push_back(
        {"VOR_PLAATS", textOr(VT, txt::PAGE_COL_PREVIOUS, "Vor."), true, true, false, ""});
  // The number is always in the data; the page shows it only for a Swiss group with loting set.
  t.cols.push_back({"nr", textOr(VT, txt::PAGE_COL_NUMBER, "Nr"),
                    loting && display && display->system == ScoringSystem::Swiss, true, false, ""});
  t.cols.push_back({"NAAM", textOr(VT, txt::CROSS_NAME, "Naam"), true, true, true, ""});
  if (b.DRUKPLAATS)
    t.cols.push_back({"PLAATS", textOr(VT, txt::CROSS_PLACE, "Woonplaats"), true, true, true, ""});
  t.cols.push_back({"KORT", "", false, true, true, ""});
  // A single language text supplies all five headings.
  const auto games = words(VT, txt::REPORT_SCORE_HEADING, {"Par", "+", "=", "-", "Pnt"});
  const char* gameKeys[] = {"WEDSTR", "GEW", "REM", "VERL", "WEDSTRPNT"};
  for (std::size_t i = 0; i < 5; ++i)
    t.cols.push_back({gameKeys[i], games[i], true, true, false, ""});

  // The built-in headings also set the number of words the language text must have.
  std::vector<std::string> fallback;
  for (const StandingsColumn& c : columns.cols) fallback.push_back(c.heading);
  if (!columns.cols.empty()) {
    const auto heads = words(VT, columns.heading, fallback);
    for (std::size_t i = 0; i < columns.cols.size(); ++i)
      t.cols.push_back({columns.cols[i].key, heads[i], true, true, false, ""});
  }

  for (int i = 1; i <= b.AANTAL_SPELERS; ++i) {
    const int p = playerAt(b, i);
    const SPELERREC60& s = b.SPELER[p];
    std::vector<TableCell> row;
    row.push_back(placeCell(b, i));
    row.push_back(num(i));
    // The page puts the previous place in brackets, or two dashes without one; the data get
    // VOR_PLAATS as stored.
    if (b.DRUKVORNOT)
      row.push_back(
          {!hasPreviousPlace(s.VOR_PLAATS) ? "(--)" : "(" + std::to_string(s.VOR_PLAATS) + ")",
           std::to_string(s.VOR_PLAATS)});
    row.push_back(num(p));
    row.push_back(str(s.NAAM.str()));
    if (b.DRUKPLAATS) row.push_back(str(s.PLAATS.str()));
    row.push_back(str(s.KORT.str()));
    for (long v : {long{s.WEDSTR}, long{s.GEW}, long{s.REM}, long{s.VERL}, long{s.WEDSTRPNT}})
      row.push_back(num(v));
    for (const StandingsColumn& c : columns.cols) {
      const double v = c.value(b, s);
      row.push_back(c.decimals == kWholeNumber ? num(static_cast<long>(v)) : real(v, c.decimals));
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

PublishTable crossTable(const PublishedGroup& g, const Texts& VT) {
  const DAMKOMP60& b = *g.b;
  const int n = b.AANTAL_SPELERS;
  PublishTable t{"cross", {}, {}};
  t.cols.push_back({"place", textOr(VT, txt::PAGE_COL_PLACE, "Pl."), true, true, false, ""});
  t.cols.push_back({"position", "", false, true, false, ""});
  t.cols.push_back({"nr", textOr(VT, txt::PAGE_COL_NUMBER, "Nr"), false, true, false, ""});
  t.cols.push_back({"NAAM", textOr(VT, txt::CROSS_NAME, "Naam"), true, true, true, ""});
  // The short name a narrow page shows in place of the name (the code, else the number).
  t.cols.push_back({"short", "", false, false, true, ""});
  for (int c = 1; c <= n; ++c) {
    // The column heads of the printed report: the short code while there are at most 20
    // players and it is filled in, the position otherwise.
    const std::string kort = b.SPELER[playerAt(b, c)].KORT.str();
    // The position is the default heading. A code that starts with a blank counts as not filled
    // in, and with 21 players or more every column shows its position.
    std::string head = std::to_string(c);
    if (n <= 20 && !kort.empty() && kort[0] != ' ') head = utf8Trimmed(kort);
    // The key is the position, and the array name makes JSON collect all these columns as "cells".
    t.cols.push_back({std::to_string(c), head, true, true, false, "cells"});
  }
  for (int i = 1; i <= n; ++i) {
    const int p = playerAt(b, i);
    std::vector<TableCell> row;
    row.push_back(placeCell(b, i));
    row.push_back(num(i));
    row.push_back(num(p));
    row.push_back(str(b.SPELER[p].NAAM.str()));
    const std::string code = utf8Trimmed(b.SPELER[p].KORT.str());
    row.push_back(code.empty() ? num(p) : str(b.SPELER[p].KORT.str()));
    // Rows and columns both follow the standings order, so the cell in row i and column c sets
    // place i against place c and the asterisks form the diagonal.
    for (int c = 1; c <= n; ++c) {
      const std::string sym = crossSymbol(b, g.totals, p, playerAt(b, c));
      row.push_back({sym, jsonQuote(sym)});
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

PublishTable roundsTable(const PublishedGroup& g, const Texts& VT) {
  const DAMKOMP60& b = *g.b;
  PublishTable t{"rounds", {}, {}};
  t.cols.push_back({"round", textOr(VT, txt::PAGE_COL_ROUND, "Ronde"), true, true, false, ""});
  t.cols.push_back({"game", textOr(VT, txt::GAME_LABEL, "Partij"), true, true, false, ""});
  t.cols.push_back({"white", "", true, true, false, ""});
  t.cols.push_back({"WIT", textOr(VT, txt::PAGE_COL_WHITE, "Wit"), true, true, true, ""});
  t.cols.push_back({"black", "", true, true, false, ""});
  t.cols.push_back({"ZWART", textOr(VT, txt::PAGE_COL_BLACK, "Zwart"), true, true, true, ""});
  t.cols.push_back({"result", textOr(VT, txt::PAGE_COL_RESULT, "Uitslag"), true, true, false, ""});
  // The two raw result values are left off the page, which shows the result as text; JSON gathers
  // them in one RESULT array.
  t.cols.push_back({"RESULT_WIT", "", false, true, false, "RESULT"});
  t.cols.push_back({"RESULT_ZWART", "", false, true, false, "RESULT"});
  const std::string postponed = textOr(VT, txt::PRINTED_POSTPONED, "uitgesteld");
  for (const StoredRound& r : g.rounds) {
    // Numbering runs on over the rounds and is worked out from the round number, so a missing
    // round leaves a gap: with 10 players there are 5 games a round, and round 3 starts at 5 * 2 +
    // 1 = 11.
    long game = static_cast<long>(b.AANTAL_SPELERS / 2) * (r.round - 1) + 1;
    for (const auto& pr : r.pairs) {
      const int w = pr[0], z = pr[1];
      // The raw results are read in both directions, so both numbers must be valid; otherwise the
      // two cells are null in the data and empty as text.
      const bool ok = validPlayer(w) && validPlayer(z);
      const std::string result = gameResultText(b, w, z, postponed, "-");
      std::vector<TableCell> row;
      row.push_back(num(r.round));
      row.push_back(num(game++));
      row.push_back(num(w));
      row.push_back(validPlayer(w) ? str(b.SPELER[w].NAAM.str()) : TableCell{"", "\"\""});
      row.push_back(num(z));
      row.push_back(validPlayer(z) ? str(b.SPELER[z].NAAM.str()) : TableCell{"", "\"\""});
      row.push_back({result, jsonQuote(result)});
      row.push_back(ok ? num(b.SPELER[w].RESULT[z]) : TableCell{"", "null"});
      row.push_back(ok ? num(b.SPELER[z].RESULT[w]) : TableCell{"", "null"});
      t.rows.push_back(std::move(row));
    }
  }
  return t;
}

}  // namespace dam
