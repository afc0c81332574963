// The tables of a published sub-competition, built once and written as HTML, JSON and CSV.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "publish/publish.h"
#include "texts/texts.h"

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

// The standings after each round, as the program's standings after an earlier round compute
// them (the view of the round files 1..r, standings of the group's own scoring system): after[r
// - 1] for the rounds 1 .. known stored from round 1 on without a gap.
struct SeasonStandings {
  int known = 0;
  std::vector<std::unique_ptr<DAMKOMP60>> after;
  // Player p's place after round r, shared places as shared (the first of them); 0 unknown.
  int placeAfter(int p, int r) const;
  // Player p's points (WEDSTRPNT) after round r; -1 unknown.
  int pointsAfter(int p, int r) const;
};
SeasonStandings seasonStandings(const PublishedGroup& g);

// The place of standing i of b: that of the first standing above it that it shares it with.
int sharedPlace(const DAMKOMP60& b, int i);

// The newest stored round when one of its games has no result yet: the round being played.
const StoredRound* roundBeingPlayed(const PublishedGroup& g);
// The players of g in no game of round r (a bye or absent), by number.
std::vector<int> sittingOut(const PublishedGroup& g, const StoredRound& r);

// One game of a player: round 0 for a result without a round file (entered in the matrix).
struct PlayerGame {
  int round = 0;
  bool white = false;
  int opponent = 0;
  int points = -1;  // his points after the round; -1 unknown
  int place = 0;    // his place after the round; 0 unknown
};
// Player p's games in round order, then those without a round.
std::vector<PlayerGame> playerGames(const PublishedGroup& g, const SeasonStandings& s, int p);

// The season's progress: every player's place in the standings after each charted round, over
// the stored rounds 1, 2, ... up to the first one missing and no further than the most games a
// player has played (the last MAXRONDES_GRAFIEK of them when there are more).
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
ProgressChart progressChart(const PublishedGroup& g, const SeasonStandings& s);

// The column of `key` in t, or -1.
int columnOf(const PublishTable& t, const std::string& key);

// Helpers shared by the writers.
std::string utf8Trimmed(std::string_view cp437);  // trailing blanks removed, then UTF-8
// Language text nr as UTF-8 without its surrounding blanks; `fallback` when the file has none.
std::string textOr(const Texts& VT, int nr, const char* fallback);
std::string htmlEscape(std::string_view utf8);
std::string csvField(std::string_view utf8);

}  // namespace dam
