// The pairing by standing without its screens: the two orders of the standings and the
// backtracking search with widening windows that pairs players who stand close together.
#pragma once

#include <cstdint>
#include <vector>

#include "pairing/pairing_input.h"

namespace dam {

// The pairing order (SPELERNR, SPELERPLAATS) and the opponent order (TEGNR, TEGPLAATS): entry e
// names the e-th player to pair, and the e-th candidate opponent, by player number and place.
struct StandingOrders {
  Arr<uint8_t, 1, MAXSPEL> SPELERNR, SPELERPLAATS, TEGNR, TEGPLAATS;
};

// Both orders are the standings themselves.
StandingOrders standingOrder(const PairingInput& in);
// The orders by match-point groups. Where the standings do not keep equal match points together a
// group can reach past place n; such places are left out, so each order still names every place
// 1..n once.
StandingOrders MAAKGROEPEN(const PairingInput& in);

struct StandingOptions {
  bool acceptUnequal = false;  // the operator agreed to pair players with unequal games
  bool plain = false;          // search exactly as written, without skipping hopeless branches
  // Pairs tried before the costlier check of what the windows allow is made below the top.
  long quickSteps = 4096;
};

struct StandingResult {
  PairingOutcome outcome = PairingOutcome::NoPairing;
  std::vector<Pair> pairs;    // (white, black), colours decided, from the best-placed pair down
  int round = 0;              // 1 + the largest WEDSTR
  int firstGame = 0;          // number of the first game of the round
  int limit = 0;              // the top-level window of the search that found the pairing
  bool widestSearch = false;  // found only by the last search at the widest window
  long steps = 0;             // pairs tried
  Arr<uint8_t, 1, MAXSPEL> GEKOPPELD;  // by place: 0 free, 255 absent, else the partner's place
  StandingOrders orders;
};

// The search of the pairing by standing on the players present (in.absent marks the others).
// A node whose window no longer grows ends its search; when no top-level limit finds a pairing,
// one more search at the widest limit lets such a node try the widest window once, so a pairing
// that exists is always found.
StandingResult pairByStanding(const PairingInput& in, const StandingOptions& opt,
                              const SearchControl& control = {});

}  // namespace dam
