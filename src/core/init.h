// Bringing records into a defined state: an empty sub-competition, the game counters, and the
// header and settings of "no competition open".
#pragma once

#include "data/texts.h"
#include "standings/standings.h"
#include "store/globals.h"
#include "ui/ui.h"

namespace dam {

// An empty sub-competition with default settings; sets PASVORNOTAAN.
void INIT(DAMKOMP60& b, bool& PASVORNOTAAN);
// recountGames of the loaded sub-competition, with its screen heading.
void INITTOT(Ui& ui, const Texts& VT, Globals& g);
// The settings fields of the default column (players, standings and pairings untouched).
void defaultSettings(DAMKOMP60& b);
// The header of "no competition open": name = txt::PLACEHOLDER_NAME, every entry empty.
void emptyHeader(DAMHOOFD60& a, const Texts& VT);
// The whole "no competition open" state: empty header, default settings, SUBNR, DELNR 0.
void emptyState(Globals& g, const Texts& VT);

}  // namespace dam
