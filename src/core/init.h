// Bringing records into a defined state: an empty sub-competition and the header and settings
// of "no competition open". No screen.
#pragma once

#include "store/globals.h"
#include "texts/texts.h"

namespace dam {

// An empty sub-competition with default settings; sets PASVORNOTAAN.
void INIT(DAMKOMP60& b, bool& PASVORNOTAAN);
// The settings fields of the default column (players, standings and pairings untouched).
void defaultSettings(DAMKOMP60& b);
// The header of "no competition open": name = txt::PLACEHOLDER_NAME, every entry empty.
void emptyHeader(DAMHOOFD60& a, const Texts& VT);
// The whole "no competition open" state: empty header, default settings, SUBNR, DELNR 0.
void emptyState(Globals& g, const Texts& VT);

}  // namespace dam
