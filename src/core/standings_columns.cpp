/*
 * Maps a scoring system and moyenne display to a table of columns, each pairing its layout with a
 * function that reads the value from a player record. Callers can walk the columns without knowing
 * the system. The tables are constexpr arrays at namespace scope, so the returned spans stay valid
 * and nothing has to be freed.
 */
#include "core/standings_columns.h"

#include "texts/text_ids.h"

namespace dam {

namespace {

double sb(const DAMKOMP60&, const SPELERREC60& s) { return s.SB; }
double wp(const DAMKOMP60&, const SPELERREC60& s) { return s.WP; }
double colourBalance(const DAMKOMP60&, const SPELERREC60& s) { return s.KLEURVERH / 10; }
double keizerTotal(const DAMKOMP60&, const SPELERREC60& s) { return s.KEIZERTOT; }
double keizerValue(const DAMKOMP60&, const SPELERREC60& s) { return s.KEIZERPNT; }
double moyenne(const DAMKOMP60&, const SPELERREC60& s) { return s.MOYENNE; }
double opponentsMoyenne(const DAMKOMP60&, const SPELERREC60& s) { return s.TEGMOYENNE; }
// A weighted sum, not divided by the weights: with both weights at 1, moyennes of 1.2 and 0.9 give
// 2.1.
double moyenneScore(const DAMKOMP60& b, const SPELERREC60& s) {
  return b.MOYWRDTEG * s.TEGMOYENNE + b.MOYWRDEIGEN * s.MOYENNE;
}
double moyenneTimesPoints(const DAMKOMP60&, const SPELERREC60& s) {
  return s.MOYENNE * s.WEDSTRPNT;
}

// In each table the column order has to follow the words of the heading text that standingsColumns
// pairs with it.
constexpr StandingsColumn kPoints[] = {{"SB", "SB", 3, kWholeNumber, sb}};
constexpr StandingsColumn kKeizer[] = {{"KEIZERTOT", "Tot.", 4, 0, keizerTotal},
                                       {"KEIZERPNT", "Wrd", 3, kWholeNumber, keizerValue},
                                       {"colour_balance", "Kl", 2, kWholeNumber, colourBalance}};
constexpr StandingsColumn kSwiss[] = {{"WP", "WP", 3, kWholeNumber, wp},
                                      {"SB", "SB", 3, kWholeNumber, sb},
                                      {"colour_balance", "Kl", 2, kWholeNumber, colourBalance}};
constexpr StandingsColumn kMoyenne[] = {{"MOYENNE", "Moy.", 6, 4, moyenne},
                                        {"TEGMOYENNE", "TgMoy.", 6, 4, opponentsMoyenne},
                                        {"moyenne_score", "Score", 6, 4, moyenneScore}};
// This table and the next share one heading text, so each holds a single column.
constexpr StandingsColumn kOwnMoyenne[] = {{"MOYENNE", "Moyenne", 7, 5, moyenne}};
constexpr StandingsColumn kMoyenneTimesPoints[] = {
    {"moyenne_points", "Moyenne", 7, 3, moyenneTimesPoints}};

}  // namespace

StandingsColumns standingsColumns(const std::optional<StandingsDisplay>& d) {
  if (!d) return {};
  switch (d->system) {
    case ScoringSystem::Points:
      return {txt::REPORT_POINTS_COLUMNS, kPoints};
    case ScoringSystem::Keizer:
      return {txt::REPORT_KEIZER_COLUMNS, kKeizer};
    case ScoringSystem::Swiss:
      return {txt::REPORT_SWISS_COLUMNS, kSwiss};
    case ScoringSystem::Moyenne:
      // A moyenne value matching no case leaves this inner switch and reaches the empty result at
      // the end; a system case added after this one would be entered instead.
      switch (d->moyenne) {
        case MoyenneDisplay::Weighted:
          return {txt::REPORT_AVERAGE_COLUMNS, kMoyenne};
        case MoyenneDisplay::Own:
          return {txt::REPORT_AVERAGE_ONLY_COLUMN, kOwnMoyenne};
        case MoyenneDisplay::OwnTimesPoints:
          return {txt::REPORT_AVERAGE_ONLY_COLUMN, kMoyenneTimesPoints};
      }
  }
  return {};
}

std::string systemName(const Texts& VT, uint8_t SOORTKOMP) {
  const std::optional<ScoringSystem> system = scoringSystem(SOORTKOMP);
  if (!system) return std::string();
  switch (*system) {
    case ScoringSystem::Points:
      return VT[txt::SYSTEM_POINTS];
    case ScoringSystem::Keizer:
      return VT[txt::SYSTEM_KEIZER];
    case ScoringSystem::Swiss:
      return VT[txt::SYSTEM_SWISS];
    case ScoringSystem::Moyenne:
      return VT[txt::SYSTEM_AVERAGE];
  }
  return std::string();
}

int printedWidth(const StandingsColumns& c) {
  int w = 0;
  // The blank is added only once w is above 0, so none precedes the first column: the Keizer table
  // gives 4+1+3+1+2 = 11, an empty one 0.
  for (const StandingsColumn& col : c.cols) w += (w ? 1 : 0) + col.width;
  return w;
}

}  // namespace dam
