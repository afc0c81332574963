/*
 * Prints the games of a range of rounds, one round at a time. Each round file must be read before
 * its text is built, because the text takes the pairs from the loaded record. Names and results
 * come from that same record.
 */
#include "reports/round_results.h"

#include <cstdio>

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "reports/round_question.h"
#include "standings/cross_table_symbol.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"

namespace dam {
namespace {

bool validPlayer(int p) { return p >= 1 && p <= MAXSPEL; }

// A number outside 1..MAXSPEL gives an empty name instead of indexing SPELER.
std::string nameOf(const DAMKOMP60& b, int p) {
  return validPlayer(p) ? b.SPELER[p].NAAM.str() : std::string();
}

}  // namespace

std::string roundResultsText(const Globals& g, const Texts& VT, int round) {
  const DAMKOMP60& b = g.B;
  std::string out;
  out += g.P_BREED.str() + VT[txt::ROUND_RESULTS_HEADING] + std::to_string(round);
  out += kCrLf;
  out += g.P_NORM.str();
  out += kCrLf;
  // Numbering runs on over the rounds: with 20 players, round 3 starts at 10 * 2 + 1 = 21.
  long game = static_cast<long>(b.AANTAL_SPELERS / 2) * (round - 1) + 1;
  for (long k = 1; k <= MAXSPEL && b.WEDSTRIJDSUB[k][1] != 0; ++k, ++game) {
    const int white = b.WEDSTRIJDSUB[k][1];
    const int black = b.WEDSTRIJDSUB[k][2];
    out += VT[txt::GAME_LABEL] + rightAligned(game, 3) + ":   " + rightAligned(white, 3) + " " +
           nameOf(b, white) + " - " + rightAligned(black, 3) + " " + nameOf(b, black) + " " +
           gameResultText(b, white, black, VT[txt::PRINTED_POSTPONED], "  -");
    out += kCrLf;
  }
  out += kCrLf;
  out += kCrLf;
  return out;
}

void PRINTRONDES(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app.g.B;

  KOP(app, app.VT[txt::ROUND_RESULTS_TITLE]);
  int played = 0;
  for (int p = 1; p <= b.AANTAL_SPELERS && p <= MAXSPEL; ++p)
    if (b.SPELER[p].WEDSTR > played) played = b.SPELER[p].WEDSTR;

  int first = 0, last = 0;
  con.GOTOXY(1, 3);
  con.write(app.VT[txt::FIRST_ROUND_PROMPT]);
  if (!askRoundNumber(ui, std::to_string(played), first)) return;
  con.GOTOXY(1, 4);
  con.write(app.VT[txt::LAST_ROUND_PROMPT]);
  // A last round before the first is refused by asking again; leaving the question ends the
  // printout.
  do {
    if (!askRoundNumber(ui, std::to_string(played), last)) return;
  } while (last < first);

  for (int r = first; r <= last; ++r) {
    // A printer that is not ready or an unreadable round skips just that round, whereas a failed
    // write stops the loop.
    if (!PRINTERKLAAR(ui) || !LEESRONDEFILE(app, static_cast<uint8_t>(r))) continue;
    if (!printerWrite(ui, roundResultsText(app.g, app.VT, r))) break;
  }
  VULDEF(ui);
}

}  // namespace dam
