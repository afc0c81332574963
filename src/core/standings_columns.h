// The value columns that close a line of the standings, after the game counters, for each
// scoring system and moyenne display. The printed standings and the published tables both read
// them from here.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "standings/standings.h"
#include "store/records.h"
#include "texts/texts.h"

namespace dam {

constexpr int kWholeNumber = -1;

struct StandingsColumn {
  const char* key;      // the field's name in the published data files
  const char* heading;  // its published head when the language text has no word for it
  int width;            // positions on paper
  int decimals;         // digits after the point; kWholeNumber for a whole number
  double (*value)(const DAMKOMP60& b, const SPELERREC60& s);
};

struct StandingsColumns {
  int heading = 0;  // the language text that heads them on paper, a word per column
  std::span<const StandingsColumn> cols;
};

// The columns of a display; none when the record names no scoring system.
StandingsColumns standingsColumns(const std::optional<StandingsDisplay>& d);
// Their width on paper, with one blank between two of them.
int printedWidth(const StandingsColumns& c);

// The name of the scoring system a stored SOORTKOMP names; empty for any other byte.
std::string systemName(const Texts& VT, uint8_t SOORTKOMP);

}  // namespace dam
