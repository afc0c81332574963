// What the pairing searches read of a sub-competition, as plain data, and what they hand back to
// the screens that show, print and store a pairing.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/pascal.h"
#include "store/globals.h"
#include "store/records.h"

namespace dam {

// The fields of a player that a pairing looks at.
struct PairingPlayer {
  PString<20> NAAM;
  uint8_t WEDSTR = 0;
  uint8_t WEDSTRPNT = 0;
  int16_t WP = 0;
  int16_t SB = 0;
  int16_t KLEURVERH = 0;
  bool withdrawn = false;  // KORT is "$$"
  Arr<uint8_t, 1, MAXSPEL> RESULT;
};

// Why a search ended.
enum class PairingOutcome {
  Paired,         // pairs holds the round
  NothingToPair,  // every player is absent: nothing to show, print or store
  OddCount,       // an odd number of players is present (texts 291..294, 190)
  UnequalGames,   // players differ in games played and that was not accepted (texts 295..300)
  NoPairing,      // no complete pairing (text 302)
  Stopped,        // the stop request was granted, or the step budget ran out
  BadOrder,       // the standings do not name every player once: recompute them first
};

struct PairingInput {
  int n = 0;  // AANTAL_SPELERS
  uint8_t SOORTKOMP = 0;
  Arr<PairingPlayer, 1, MAXSPEL> SPELER;
  Arr<int16_t, 0, MAXSPEL> SORTNR;  // place -> player number, from the standings
  Arr<double, 0, MAXSPEL> SORTGET;  // the standings' sort keys (equal keys share a place)
  Arr<bool, 1, MAXSPEL> absent;     // by standing place
  int bye = 0;  // the player (by number) who sits out this round as the bye; 0 none

  // Everything from the sub-competition; nobody absent yet.
  static PairingInput from(const DAMKOMP60& b);

  // Why no search can start on the present players: an odd number of them, or unequal numbers of
  // games that were not accepted; empty when a search can start.
  std::optional<PairingOutcome> refusal(bool acceptUnequal) const;

  // The place of player p in the standings (the first J with SORTNR[J] = p), 0 when not found.
  int placeOf(int p) const;
  // The standings name every player 1..n exactly once.
  bool validOrder() const;
  int presentCount() const;
  // The largest WEDSTR of players 1..n (absent players included).
  int maxWedstr() const;
  // Some player 2..n has a WEDSTR other than player 1's (absent players included).
  bool unequalGames() const;
  // The two players have not met: the search may pair them this way round.
  bool notMet(int p, int q) const { return SPELER[p].RESULT[q] == RES_GEEN; }
};

struct Pair {
  uint8_t white = 0;
  uint8_t black = 0;
  bool operator==(const Pair&) const = default;
};

// The colour rule of both pairings: the lower colour history has white; with equal histories the
// lower player number has white when the numbers add up to an odd sum, the higher one when even.
Pair kleurRegel(int white, int black, int16_t kleurWhite, int16_t kleurBlack);

// Writes the pairs into a pairing list such as WEDSTRIJDSUB, ended by (0, 0); the rest is left.
void writePairing(const std::vector<Pair>& pairs, Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL>& list);

// A view of a running search for its screen.
struct SearchProgress {
  long steps = 0;             // pairs tried so far (STATWED for the Swiss search)
  int limit = 0;              // the top-level window (pairing by standing)
  std::vector<Pair> current;  // the pairs being tried, one per level, as (player, opponent)
};

// How the screen follows and steers a search. Both callbacks are called at most once per
// `interval`, from inside the search.
struct SearchControl {
  std::function<void(const SearchProgress&)> progress;
  std::function<bool()> stop;      // true: end the search now (Esc confirmed)
  std::function<void(int)> error;  // a language text to show in an error window, search goes on
  std::chrono::milliseconds interval{50};
  long maxSteps = 0;  // end as Stopped after this many search steps; 0 = no budget
  // End as Stopped after this many choices of floaters (the Swiss search's KIESWACHT), which
  // the steps do not count; 0 = no budget.
  long maxChoices = 0;
};

// Paces the callbacks of a SearchControl; shared by the searches.
class SearchPacer {
 public:
  explicit SearchPacer(const SearchControl& c) : c_(c), last_(std::chrono::steady_clock::now()) {}
  // Counts a step; true when the search must end. `view` makes the progress shown.
  template <typename View>
  bool step(const View& view) {
    ++steps_;
    if (c_.maxSteps > 0 && steps_ > c_.maxSteps) return true;
    if ((steps_ & 255) != 0 || (!c_.progress && !c_.stop)) return false;
    auto now = std::chrono::steady_clock::now();
    if (now - last_ < c_.interval) return false;
    last_ = now;
    if (c_.progress) c_.progress(view());
    return c_.stop && c_.stop();
  }
  long steps() const { return steps_; }

 private:
  const SearchControl& c_;
  std::chrono::steady_clock::time_point last_;
  long steps_ = 0;
};

// The name of player p as the pairing screens and printouts show it; empty for a number outside
// 1..MAXSPEL.
std::string playerName(const DAMKOMP60& b, int p);

// The name of the loaded sub-competition as the header holds it (a previous ranking list
// carries the name of its own sub-competition).
std::string loadedSubName(const Globals& g);

}  // namespace dam
