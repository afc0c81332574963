// The standings of a sub-competition: counters, tie-breaks, Keizer values, sort keys and order,
// for all four scoring systems. No screen: the dialogue around it (SORTVOORB) lives with the
// result screens.
#pragma once

#include <cstdint>
#include <functional>

#include "store/records.h"

namespace dam {

// What the Keizer pass question is shown after each pass.
struct KeizerPass {
  int c = 0;            // the pass counter; its absolute value is shown with the question
  int passes = 0;       // passes made so far in this computation
  bool stable = false;  // no rounded total changed in the last pass
  // r(p): each player's total at the start of the last pass, rounded (index = player number).
  const Arr<double, 1, MAXSPEL>* previous = nullptr;
};

// Answers the question after a Keizer pass: true asks for another pass. Asked after every pass,
// also when the pass was stable or when the settings allow one pass only (the answer is then
// not used).
using KeizerQuestion = std::function<bool(const DAMKOMP60& b, const KeizerPass& pass)>;

// Another pass as long as the totals move, at most maxPasses passes in all.
KeizerQuestion untilStable(int maxPasses = 100);

// Recounts WEDSTR, GEW, REM, VERL and WEDSTRPNT from the results and clears GESORTEERD; for a
// totals sub-competition only WEDSTRPNT is recomputed.
void recountGames(DAMKOMP60& b, bool totals);

// Stable descending sort of SORTGET/SORTNR[1..AANTAL_SPELERS], then rounding when AFRONDING.
// tick, when given, runs once per element (a long sort keeps the clock going with it).
void sortStandings(DAMKOMP60& b, const std::function<void()>& tick = {});

struct StandingsPolicy {
  bool recordPrevious = true;  // carry the previous standings into VOR_PLAATS first
  bool recount = true;         // recount the game counters first (false: the caller just did)
  KeizerQuestion keizer = untilStable();
  std::function<void(DAMKOMP60&)> sort;  // empty: sortStandings
};

struct StandingsOutcome {
  int passes = 0;      // Keizer passes made (1 for the other systems)
  bool stable = true;  // STABIEL at the end
};

// The standings of b. totals: b is a totals sub-competition. DELNR is the number of players
// deleted since the last computation; it is used for the previous places and reset to 0.
StandingsOutcome computeStandings(DAMKOMP60& b, bool totals, int16_t& DELNR,
                                  const StandingsPolicy& policy = {});

// How a moyenne sub-competition shows its standings: its own and its opponents' moyenne with
// the weighted score; or, when the opponents' moyenne has no weight (MOYWRDTEG 0), one value:
// the own moyenne, or with MOYTEGWEGEN the moyenne times the game points.
enum class MoyenneDisplay : uint8_t { Weighted, Own, OwnTimesPoints };

// The columns the standings of a sub-competition show: its scoring system's, for a moyenne one
// in its display.
struct StandingsDisplay {
  ScoringSystem system = ScoringSystem::Points;
  MoyenneDisplay moyenne = MoyenneDisplay::Weighted;  // only for ScoringSystem::Moyenne
};

// The display of b, worked out from its settings each time. A stored 4 or 5 is the value a
// report of the moyenne system held in SOORTKOMP for the one-value displays (Own,
// OwnTimesPoints) while it ran, and shows as that display; any other byte outside the systems
// has none.
std::optional<StandingsDisplay> standingsDisplay(const DAMKOMP60& b);

// Whether standing i shares its place with the one above it: their keys are stored as the same
// real. The first standing never does.
bool sharesPlaceAbove(const DAMKOMP60& b, int i);

}  // namespace dam
