// The Swiss-system pairing without its screens: the Swiss ranking list of the players present
// and the backtracking search by score groups, with floaters carried down to the next group.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "pairing/pairing_input.h"

namespace dam {

using SwissList = Arr<VOLGTYPE, 1, MAXSPEL>;

// Marks every withdrawn player ("$$") absent; returns the number of players still present.
int markWithdrawn(PairingInput& in);

// The players present, in standings order; players whose sort keys are equal share a place
// number. Returns VULTEL.
int BOUWVOLG(const PairingInput& in, SwissList& VOLG);

struct SwissOptions {
  bool acceptUnequal = false;  // the operator agreed to pair players with unequal games
  bool DEBUG = false;          // write the trace (KON.DEBUG); the search then runs plainly
  bool plain = false;          // search exactly as written, without remembering failed steps
  std::function<void(std::string_view)> trace{};  // receives the trace lines when DEBUG is on
};

struct SwissResult {
  PairingOutcome outcome = PairingOutcome::NoPairing;
  std::vector<Pair> pairs;  // (white, black), colours decided, from the best-placed pair down
  int round = 0;            // MAXWEDSTR + 1
  int firstGame = 0;        // number of the first game of the round
  int MAXWEDSTR = 0;
  long STATWED = 0;  // pairs tried
  long steps = 0;    // search steps taken
  SwissList VOLG;
  int VULTEL = 0;
  RIJTYPE WEDSTRIJD;  // by VOLG position: the partner's position
};

// The Swiss-system pairing of the players present (in.absent marks the others, by place).
SwissResult pairSwiss(const PairingInput& in, const SwissOptions& opt,
                      const SearchControl& control = {});

}  // namespace dam
