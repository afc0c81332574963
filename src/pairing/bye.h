// The bye of a pairing with an odd number of present players: the present player who has sat
// out least often (the lowest placed of them) is offered to sit out this round, as an absent
// player. Who sat out is read from the stored round files: a player missing from a round's
// pairing sat out that round.
#pragma once

#include "app.h"
#include "base/pascal.h"
#include "pairing/pairing_input.h"
#include "store/records.h"

namespace dam {

// Per player, the rounds 1 .. `rounds` whose stored pairing does not name him. A round without
// a readable round file counts for nobody.
Arr<int, 1, MAXSPEL> satOutCounts(App& app, int rounds);

// The place (in `in`'s standings) of the present player with the fewest rounds sat out, the
// lowest placed of those; 0 when nobody is present.
int byePlace(const PairingInput& in, const Arr<int, 1, MAXSPEL>& satOut);

// Whether the players' games differ by more than the rounds each sat out: the warning of unequal
// numbers of games is then in place. Games that differ only by a bye (or an absence) of a stored
// round need no warning.
bool gamesDifferBeyondSatOut(App& app, const PairingInput& in);

// With an odd number present (three or more), asks whether the bye candidate sits out this
// round. Yes marks him absent in `in` and lowers `present`; no, or a lone player
// present, shows the odd-number message and waits for Enter. False when the pairing cannot go
// on.
bool oddCountSettled(App& app, PairingInput& in, int& present);

}  // namespace dam
