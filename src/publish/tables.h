// The tables of a published sub-competition, built once and written as HTML, JSON and CSV.
#pragma once

#include <string>
#include <vector>

#include "base/utf8.h"
#include "data/texts.h"
#include "publish/publish.h"

namespace dam {

// A value as the page shows it (UTF-8 text) and as the data files hold it (a JSON literal).
struct TableCell {
  std::string text;
  std::string json;
};

struct TableColumn {
  std::string key;      // the field name in the data files (the dump's name where there is one)
  std::string heading;  // the column head on the page (UTF-8)
  bool onPage = true;   // shown in the page's table
  bool inData = true;   // written to the JSON and CSV files
  bool text = false;    // left-aligned text (names, towns)
  std::string array;    // non-empty: JSON collects this column into the array of that name
};

struct PublishTable {
  std::string kind;  // "standings", "cross", "rounds"
  std::vector<TableColumn> cols;
  std::vector<std::vector<TableCell>> rows;
};

// The standings in the columns of the full standings report for the group's scoring system;
// loting: the player numbers stand before the names of a Swiss sub-competition.
PublishTable standingsTable(const PublishedGroup& g, const Texts& VT, bool loting);
// The cross table in standings order with the printed report's cell symbols.
PublishTable crossTable(const PublishedGroup& g, const Texts& VT);
// Every game of every stored round with its current result.
PublishTable roundsTable(const PublishedGroup& g, const Texts& VT);

// The season's progress: every player's place after each charted round, from the running
// totals of the printed progress chart over the stored rounds 1, 2, ... up to the first one
// missing (the last MAXRONDES_GRAFIEK of them when there are more).
struct ProgressLine {
  int player = 0;
  std::string code;         // KORT, UTF-8, trimmed; the player number when empty
  std::string name;         // NAAM, UTF-8, trimmed
  std::vector<int> places;  // after rounds first .. last
};
struct ProgressChart {
  int first = 0, last = 0;  // the rounds charted; last < first: none
  int players = 0;
  std::vector<ProgressLine> lines;  // in standings order
};
ProgressChart progressChart(const PublishedGroup& g);

// The column of `key` in t, or -1.
int columnOf(const PublishTable& t, const std::string& key);

// Helpers shared by the writers.
std::string utf8Trimmed(std::string_view cp437);  // trailing blanks removed, then UTF-8
std::string htmlEscape(std::string_view utf8);
std::string csvField(std::string_view utf8);

}  // namespace dam
