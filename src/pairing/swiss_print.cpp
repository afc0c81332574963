/*
 * Turns a finished pairing into game lines and a stored round. ROOSTERPRINTEN asks whether to
 * print, swissPairs reduces the position lists to coloured pairs, and presentPairing sends each
 * line to the printer and the screen before storeRound saves the round. Printing is optional at
 * every step: a Printout that is switched off ignores its text, so the same path serves both
 * cases.
 */
#include "pairing/swiss_print.h"

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

// The printout of one presentation: every step asks PRINTERKLAAR first and is left out when the
// printer is not ready; after a failed write (the printer layer has said so) nothing more is sent.
class Printout {
 public:
  Printout(Ui& ui, bool printing) : ui(ui), out(ui), on(printing) {}
  void step(std::string_view bytes) {
    if (on && out.ok() && PRINTERKLAAR(ui)) out.write(bytes);
  }

 private:
  Ui& ui;
  PrinterOutput out;
  bool on;
};

}  // namespace

std::string gameLine(const App& app, const GameLineStyle& style, int game, const Pair& p) {
  const DAMKOMP60& b = app.g.B;
  // Game 13 with width 4 is written as "  13:   " after the label; numbers are padded so that the
  // names line up.
  return app.VT[style.label] + rightAligned(game, style.numberWidth) + ":   " +
         rightAligned(p.white, 3) + " " + playerName(b, p.white) + "  - " +
         rightAligned(p.black, 3) + " " + playerName(b, p.black) + "     - ";
}

std::string roundHeading(const App& app, int round) {
  return std::string(kCrLf) + app.VT[txt::PAIRING_ROUND_HEADING] + rightAligned(round, 2) +
         "     " + loadedSubName(app.g) + std::string(kCrLf) + std::string(kCrLf);
}

bool storeRound(App& app, const std::vector<Pair>& pairs, int round) {
  writePairing(pairs, app.g.B.WEDSTRIJDSUB);
  writePairing(pairs, app.g.A.WEDSTRIJDHOOFD);
  return SCHRIJFRONDEFILE(app, static_cast<uint8_t>(round));
}

void waitForKey(Ui& ui) {
  GETKEY(ui);
  while (ui.con.KEYPRESSED()) ui.con.READKEY();
}

void presentPairing(App& app, const std::vector<Pair>& pairs, int round, bool printing,
                    const GameLineStyle& style, int bye) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  Printout out(ui, printing);

  out.step(roundHeading(app, round));
  // Numbering follows the number of players, not the pairs made: with 11 players, round 3 starts
  // at 5 * 2 + 1 = 11, even if absences left an earlier round with fewer games.
  int game = (app.g.B.AANTAL_SPELERS / 2) * (round - 1) + 1;
  con.GOTOXY(1, 3);
  for (const Pair& p : pairs) {
    const std::string line = gameLine(app, style, game, p);
    out.step(line + std::string(kCrLf));
    con.writeln(line);
    ++game;
  }
  con.GOTOXY(1, 25);
  con.write(app.VT[txt::PRESS_A_KEY]);
  storeRound(app, pairs, round);
  // The bye goes to the printout only; 0 or a number outside the player list prints nothing.
  if (bye >= 1 && bye <= app.g.B.AANTAL_SPELERS)
    out.step(app.VT[txt::PAIRING_BYE] + rightAligned(bye, 3) + " " + playerName(app.g.B, bye) +
             std::string(kCrLf));
  out.step(std::string(kCrLf) + std::string(kCrLf));
  waitForKey(ui);
  VULDEF(ui);
}

std::vector<Pair> swissPairs(const DAMKOMP60& b, const SwissList& VOLG, const RIJTYPE& WEDSTRIJD,
                             int limit) {
  std::vector<Pair> pairs;
  if (limit > MAXSPEL) limit = MAXSPEL;
  for (int j = 1; j <= limit; ++j) {
    const int w = WEDSTRIJD[j];
    // Partners point at each other, so a pair is taken at its lower position only: with positions
    // 1 and 4 paired, j = 1 takes it and j = 4 skips it. A 0 is skipped by the same test.
    if (w <= j || w >= 249) continue;
    const int white = VOLG[j].NUMMER, black = VOLG[w].NUMMER;
    if (white < 1 || white > MAXSPEL || black < 1 || black > MAXSPEL) continue;
    // Up to here white and black only mean better and lower placed; kleurRegel decides the real
    // colours from both KLEURVERH values.
    pairs.push_back(kleurRegel(white, black, b.SPELER[white].KLEURVERH, b.SPELER[black].KLEURVERH));
  }
  return pairs;
}

void ROOSTERPRINTEN(App& app, int16_t round, const SwissList& VOLG, const RIJTYPE& WEDSTRIJD,
                    int bye) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;

  con.CLRSCR();
  KOP(app, VT[txt::SCHEDULE_TITLE]);
  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.write(VT[txt::PRINT_PAIRING_PROMPT]);
  setItems(ui.sel, {VT[txt::YES], VT[txt::NO]}, SELEKT_LETTERS);
  HelpTextScope help(ui.kit, txt::HELP_Q_PRINT_PAIRING);
  const bool printing = DUWMENU(ui, 22, 3, 0, 0) == 1;

  presentPairing(app, swissPairs(app.g.B, VOLG, WEDSTRIJD, app.g.B.AANTAL_SPELERS), round, printing,
                 GameLineStyle{txt::COLUMN_NUMBER, 4}, bye);
}

}  // namespace dam
