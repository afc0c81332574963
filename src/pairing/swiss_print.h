// Presenting a round's pairing: one line per game on the screen and, on request, on the printer;
// the pairs stored in WEDSTRIJDSUB, in the header's WEDSTRIJDHOOFD and in the round file.
// ROOSTERPRINTEN does this for the Swiss pairing; the pairing by standing uses the same steps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "pairing/pairing_input.h"
#include "pairing/swiss_search.h"

namespace dam {

// How the game lines of a presentation look: the label before the game number (a language
// text) and the number's width.
struct GameLineStyle {
  int label = txt::COLUMN_NUMBER;
  int numberWidth = 4;
};

// The line of one game: label, number, ":   ", white's number (3) and name, "  - ", black's
// number (3) and name, "     - ".
std::string gameLine(const App& app, const GameLineStyle& style, int game, const Pair& p);

// The printed heading of a round: an empty line, txt::PAIRING_ROUND_HEADING, the round (2), five
// blanks, the loaded sub-competition's name, and an empty line.
std::string roundHeading(const App& app, int round);

// The pairs stored as the round's pairing: WEDSTRIJDSUB and WEDSTRIJDHOOFD, each ended by
// (0, 0), and the round file. False when the round file could not be written (the error has
// been shown).
bool storeRound(App& app, const std::vector<Pair>& pairs, int round);

// The presentation after the print question: the heading and game lines (printed when
// `printing`, each step after PRINTERKLAAR; a failed write ends the printout), the lines on the
// screen from row 3, the prompt on row 25, storing, and the wait for a key. Game numbers start
// at (AANTAL_SPELERS div 2) * (round - 1) + 1.
// A bye (a player number, 0 none) is printed after the games: the player who sits out.
void presentPairing(App& app, const std::vector<Pair>& pairs, int round, bool printing,
                    const GameLineStyle& style, int bye = 0);

// Waits for a key, then throws away any keys typed ahead.
void waitForKey(Ui& ui);

// The pairs of a Swiss pairing with their colours: each pair once from its better-placed VOLG
// position (positions 1..limit, partners above the position and below 249).
std::vector<Pair> swissPairs(const DAMKOMP60& b, const SwissList& VOLG, const RIJTYPE& WEDSTRIJD,
                             int limit);

// Shows, prints on request and stores the Swiss pairing of `round` held in VOLG and WEDSTRIJD.
// `bye`: the player who sits out this round, named in the printout (0: none).
void ROOSTERPRINTEN(App& app, int16_t round, const SwissList& VOLG, const RIJTYPE& WEDSTRIJD,
                    int bye = 0);

}  // namespace dam
