/*
 * Turns the computed standings into one string of printer bytes and sends it to the printer.
 * PRINTERSTAND makes sure there is a usable order, standingsReport builds the text with a
 * StandingsPrinter made for that one call, and the printer class appends heading and row pieces to
 * a shared buffer. The breedte functions count the same pieces in printer positions, so a change
 * to what a piece prints needs the same change in its width. The layout function uses those widths
 * to choose between narrow columns, compressed print and two separate tables.
 */
#include "results/standings_report.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/standings_columns.h"
#include "results/standings_dialog.h"
#include "standings/cross_table_symbol.h"
#include "standings/standings.h"
#include "store/games.h"
#include "texts/text_format.h"
#include "ui/printer_check.h"

namespace dam {

namespace {

// A width of zero or less gives an empty string; cast to size_t, a negative one would become an
// enormous count.
std::string rule(int w, char c) { return std::string(w > 0 ? static_cast<std::size_t>(w) : 0, c); }

// The column widths of the pieces below, in printer positions.
int breedteNr(const DAMKOMP60& b) { return 3 + (b.DRUKVORNOT ? 4 : 0); }
// The player numbers before the names: a Swiss competition with LOTING.
bool lotingShown(const std::optional<StandingsDisplay>& d, bool loting) {
  // The display can be empty, so d is tested before it is dereferenced.
  return loting && d && d->system == ScoringSystem::Swiss;
}
int breedteNaam(const std::optional<StandingsDisplay>& d, bool loting, bool metplaats) {
  // 20 for the name, 10 for the place and 2 for the player number, each followed by one blank.
  return 21 + (metplaats ? 11 : 0) + (lotingShown(d, loting) ? 3 : 0);
}
// Counts the wide form of three positions per column; the layout takes off n when SMAL brings it
// down to two.
int breedteKruis(const DAMKOMP60& b) { return 3 * b.AANTAL_SPELERS; }
int breedteScore(const std::optional<StandingsDisplay>& d, bool kort) {
  // The short form is 2 + 1 + 2 + 1 = 6. The long form sends 15 characters, and 19 allows two
  // positions per digit for the two numbers printed after BREED.
  return (kort ? 6 : 19) + printedWidth(standingsColumns(d));
}

// One printout of the standings: the line pieces share the sub-competition, the display system
// and the layout flags.
class StandingsPrinter {
 public:
  StandingsPrinter(const Globals& g, const Texts& VT)
      : g(g),
        b(g.B),
        VT(VT),
        display(standingsDisplay(g.B)),
        columns(standingsColumns(display)),
        loting(g.KON.LOTING),
        totals(loadedIsTotals(g)),
        n(g.B.AANTAL_SPELERS),
        COMPR(g.P_COMPR.str()),
        NORM(g.P_NORM.str()),
        BREED(g.P_BREED.str()) {}

  std::string run(uint8_t lijst, uint8_t soort) {
    if (lijst == 0) {
      categories();
    } else if (soort == 81) {
      shortList();
    } else {
      fullStandings();
    }
    // Leaves the printer in normal print, whatever mode the chosen list ended in. Moving the
    // buffer out means that run serves for one printout per object.
    out += NORM;
    out += kCrLf;
    return std::move(out);
  }

 private:
  const Globals& g;
  const DAMKOMP60& b;
  const Texts& VT;
  // Must stay declared above columns, which is built from it: members are initialised in the order
  // of declaration.
  const std::optional<StandingsDisplay> display;
  const StandingsColumns columns;
  const bool loting;
  const bool totals;
  const int n;
  const std::string COMPR, NORM, BREED;
  // Set from the layout before the first piece is printed, because the headings, cells and scores
  // read these two flags as they go.
  bool SMAL = false;
  bool COMPRIMEER = false;
  std::string out;

  int BREEDTENR() const { return breedteNr(b); }
  int BREEDTENAAM(bool metplaats) const { return breedteNaam(display, loting, metplaats); }
  int BREEDTEKRUIS() const { return breedteKruis(b); }
  int BREEDTESCORE(bool kort) const { return breedteScore(display, kort); }
  bool lotingNumbers() const { return lotingShown(display, loting); }
  const std::string& compOrNorm() const { return COMPRIMEER ? COMPR : NORM; }
  int playerAt(int i) const { return b.SORTNR[i]; }
  void line() { out += kCrLf; }

  void KOPNR() { out += b.DRUKVORNOT ? "       " : "   "; }

  // The blanks cover what DRUKNAAM and DRUKWOONPLAATS print in the rows, so metplaats must be true
  // just when the rows below carry the place.
  void KOPNAAM(bool metplaats) {
    if (lotingNumbers()) out += "   ";
    out += rule(21, ' ');
    if (metplaats) out += rule(11, ' ');
  }

  void KOPKRUIS() {
    for (int c = 1; c <= n; ++c) {
      const PString<2>& kort = b.SPELER[playerAt(c)].KORT;
      if (n <= 20 && kort.size() >= 1 && kort.at(1) != ' ') {
        out += static_cast<char>(kort.at(1));
        if (!SMAL) out += kort.size() >= 2 ? static_cast<char>(kort.at(2)) : ' ';
      } else if (SMAL) {
        out += static_cast<char>('0' + c % 10);
      } else {
        // The first number is one character short, which puts the units digit of each column
        // number above its cell: cells start at offsets 0, 3, 6, and "1 " followed by " 2 " puts
        // the 2 at offset 3.
        out += c == 1 ? std::string("1") : rightAligned(c, 2);
      }
      out += ' ';
    }
  }

  void KOPSCORE(bool kort) {
    out += ' ';
    out += VT[kort ? txt::REPORT_SHORT_SCORE_HEADING : txt::REPORT_SCORE_HEADING];
    if (!columns.cols.empty()) out += VT[columns.heading];
  }

  void DRUKNR(int i) {
    const bool shared = sharesPlaceAbove(b, i);
    // A player who shares the place above gets two blanks instead of a number, so the width stays
    // the same.
    out += shared ? std::string("  ") : rightAligned(i, 2);
    if (b.DRUKVORNOT) {
      const uint8_t vor = b.SPELER[playerAt(i)].VOR_PLAATS;
      if (!hasPreviousPlace(vor)) {
        out += "(--)";
      } else {
        out += '(';
        out += rightAligned(vor, 2);
        out += ')';
      }
    }
    out += ' ';
  }

  void DRUKNAAM(int p) {
    if (lotingNumbers()) out += rightAligned(p, 2) + " ";
    out += padRight(b.SPELER[p].NAAM.str(), 20);
    out += ' ';
  }

  void DRUKWOONPLAATS(int p) {
    if (!b.DRUKPLAATS) return;
    out += padRight(b.SPELER[p].PLAATS.str(), 10);
    out += ' ';
  }

  // The symbol of one cross-table cell of p against q.
  std::string cell(int p, int q) const {
    if (q == p) return "*";
    uint8_t v = b.SPELER[p].RESULT[q];
    // Blanks a pair whose two cells add up to less than 4. One game gives 2 + 0 or 1 + 1, so it
    // disappears, while 3 + 1 stays. The sum is made in int, so codes such as 98 and 99 do not
    // wrap round to a small value.
    if (g.UITZONDERING && v + b.SPELER[q].RESULT[p] < 4) v = RES_GEEN;
    return std::string(1, crossTableSymbol(b, totals, v));
  }

  void DRUKKRUIS(int p) {
    for (int c = 1; c <= n; ++c) {
      // The columns follow the same standing order as the rows, so the "*" cells form the
      // diagonal.
      out += cell(p, playerAt(c));
      out += SMAL ? " " : "  ";
    }
  }

  void DRUKSCORE(int p, bool lang) {
    const SPELERREC60& s = b.SPELER[p];
    if (lang) {
      // NORM ends the BREED number but also leaves compressed print, so compOrNorm must follow to
      // restore the mode of the row.
      out += BREED + rightAligned(s.WEDSTR, 2) + NORM + " " + compOrNorm();
      out += rightAligned(s.GEW, 2) + "-" + rightAligned(s.REM, 2) + "-" + rightAligned(s.VERL, 2) +
             " ";
      out += BREED + rightAligned(s.WEDSTRPNT, 2) + NORM + " " + compOrNorm();
    } else {
      out += rightAligned(s.WEDSTR, 2) + "-" + rightAligned(s.WEDSTRPNT, 2) + " ";
    }
    bool first = true;
    for (const StandingsColumn& c : columns.cols) {
      if (!first) out += ' ';
      first = false;
      const double v = c.value(b, s);
      // A whole-number column drops its fraction towards zero, so 7.9 prints as 7.
      out += c.decimals == kWholeNumber ? rightAligned(static_cast<long>(v), c.width)
                                        : fixedPoint(v, c.width, c.decimals);
    }
  }

  void DRUKTITEL() {
    if (g.SUBNR <= AANTAL_SUB) {
      const std::string name = g.SUBNR >= 1 ? g.A.SUBKOMP[g.SUBNR].NAAM.str() : std::string();
      std::size_t L = name.find_last_not_of(' ');
      // The stars match the name without its trailing blanks; an empty or blank name still gets
      // one star.
      L = L == std::string::npos ? 1 : L + 1;
      const std::string stars = rule(static_cast<int>(L), '*');
      out += COMPR + BREED + stars + COMPR;
      line();
      out += BREED + name;
      line();
      out += BREED + stars;
      line();
    } else {
      const std::string stars = rule(14, '*');
      out += stars + COMPR;
      line();
      out += BREED + VT[txt::REPORT_OLD_LIST_NAME];
      line();
      out += BREED + stars;
      line();
    }
    out += compOrNorm();
    if (g.UITZONDERING) {
      out += VT[txt::REPORT_PAIRS_NOTE];
      line();
    }
    line();
  }

  void scoreRows(bool withCross) {
    for (int i = 1; i <= n; ++i) {
      const int p = playerAt(i);
      DRUKNR(i);
      DRUKNAAM(p);
      DRUKWOONPLAATS(p);
      if (withCross) DRUKKRUIS(p);
      DRUKSCORE(p, true);
      line();
    }
  }

  void fullStandings() {
    const StandingsLayout lay = fullStandingsLayout(b, loting);
    SMAL = lay.SMAL;
    COMPRIMEER = lay.COMPRIMEER;
    if (!lay.SPLITS) {
      int W = lay.W;
      DRUKTITEL();
      if (COMPRIMEER) out += COMPR;
      KOPNR();
      KOPNAAM(b.DRUKPLAATS);
      KOPKRUIS();
      // The heading gets one extra blank before the scores here, and the rules grow by one with
      // it.
      if (COMPRIMEER) {
        out += ' ';
        ++W;
      }
      KOPSCORE(false);
      line();
      out += rule(W, '=');
      line();
      scoreRows(true);
      out += rule(W, '=');
      line();
      line();
      line();
      return;
    }
    DRUKTITEL();
    if (COMPRIMEER) out += COMPR;
    KOPNR();
    KOPNAAM(false);
    KOPKRUIS();
    line();
    out += rule(lay.W2, '=');
    line();
    for (int i = 1; i <= n; ++i) {
      const int p = playerAt(i);
      DRUKNR(i);
      DRUKNAAM(p);
      DRUKKRUIS(p);
      line();
    }
    out += rule(lay.W2, '=');
    line();
    // Must be cleared before scoreRows: DRUKSCORE asks compOrNorm after each BREED number and
    // would otherwise put the score table back into compressed print.
    COMPRIMEER = false;
    out += NORM;
    line();
    line();
    KOPNR();
    KOPNAAM(b.DRUKPLAATS);
    KOPSCORE(false);
    line();
    const int W3 = BREEDTESCORE(false) + BREEDTENAAM(b.DRUKPLAATS) + BREEDTENR();
    out += rule(W3, '=');
    line();
    scoreRows(false);
    out += rule(W3, '=');
    line();
    line();
    line();
  }

  void shortList() {
    COMPRIMEER = false;
    line();
    DRUKTITEL();
    KOPNR();
    KOPNAAM(b.DRUKPLAATS);
    KOPSCORE(true);
    line();
    const int w = BREEDTESCORE(true) + BREEDTENAAM(b.DRUKPLAATS) + BREEDTENR();
    out += rule(w, '-');
    line();
    for (int i = 1; i <= n; ++i) {
      const int p = playerAt(i);
      DRUKNR(i);
      DRUKNAAM(p);
      DRUKWOONPLAATS(p);
      DRUKSCORE(p, false);
      line();
    }
    out += rule(w, '-');
    line();
  }

  // A player's category word: the place text up to and including its first blank.
  std::string categoryWord(int p) const {
    const std::string s = b.SPELER[p].PLAATS.str();
    const std::size_t blank = s.find(' ');
    // "AB Xyz" gives "AB ", and each letter of it is a category of its own, so this player appears
    // in the lists of both A and B.
    return blank == std::string::npos ? s : s.substr(0, blank + 1);
  }

  void categories() {
    COMPRIMEER = false;
    out += VT[txt::REPORT_CATEGORY_TITLE];
    line();
    line();
    // Collects each letter once, in the order met when going down the standings; that is also the
    // order of the lists.
    std::string codes;
    for (int i = 1; i <= n; ++i)
      for (char k : categoryWord(playerAt(i)))
        if (k != ' ' && codes.find(k) == std::string::npos) codes += k;
    // The 5 is the row number as printed here, three digits and ". ", in place of the width from
    // breedteNr.
    const int w = BREEDTESCORE(false) + BREEDTENAAM(b.DRUKPLAATS) + 5;
    for (char k : codes) {
      line();
      line();
      out += BREED + VT[txt::REPORT_CATEGORY] + k;
      line();
      out += NORM;
      line();
      out += "     ";
      KOPNAAM(b.DRUKPLAATS);
      KOPSCORE(false);
      line();
      out += rule(w, '-');
      line();
      // Counts within the category, so shared places and previous places are not shown in these
      // lists.
      int number = 0;
      for (int i = 1; i <= n; ++i) {
        const int p = playerAt(i);
        if (categoryWord(p).find(k) == std::string::npos) continue;
        out += rightAligned(++number, 3) + ". ";
        DRUKNAAM(p);
        DRUKWOONPLAATS(p);
        DRUKSCORE(p, true);
        line();
      }
      out += rule(w, '-');
      line();
    }
  }
};

}  // namespace

StandingsLayout fullStandingsLayout(const DAMKOMP60& b, bool loting) {
  const int n = b.AANTAL_SPELERS;
  const std::optional<StandingsDisplay> display = standingsDisplay(b);
  StandingsLayout lay;
  int W = breedteScore(display, false) + breedteKruis(b) +
          breedteNaam(display, loting, b.DRUKPLAATS) + breedteNr(b);
  // Two tables are needed when even narrow columns, which save one position per player, leave more
  // than 132.
  lay.SPLITS = W > 132 && W - n > 132;
  // Narrow columns alone are enough when they bring the width under 80: W = 90 with 12 players
  // becomes 78 in normal print. W = 100 with 10 players would still be 90, so it keeps its wide
  // columns and is compressed; W = 140 with 10 players needs both and ends at 130.
  if (W > 80 && W - n < 80) {
    lay.SMAL = true;
    W -= n;
  } else if (W > 80) {
    if (W > 132) {
      lay.SMAL = true;
      W -= n;
    }
    lay.COMPRIMEER = true;
  }
  lay.W = W;
  if (!lay.SPLITS) return lay;

  // The cross table alone decides its own print width.
  lay.SMAL = false;
  lay.COMPRIMEER = false;
  int W2 = breedteKruis(b) + breedteNaam(display, loting, false) + breedteNr(b);
  // With 20 players, no previous places and no player numbers, W2 is 60 + 21 + 3 = 84; narrow
  // columns bring it under 80, and the rule becomes 84 - 20 - 1 = 63. A width of exactly 80 is
  // compressed here, whereas the single table above leaves 80 as it is.
  if (W2 > 80 && W2 - n < 80) {
    lay.SMAL = true;
    W2 = W2 - n - 1;
  } else if (W2 >= 80) {
    lay.COMPRIMEER = true;
    if (W2 > 132) {
      lay.SMAL = true;
      W2 -= n;
    }
  }
  lay.W2 = W2;
  return lay;
}

std::string standingsReport(const Globals& g, const Texts& VT, uint8_t lijst, uint8_t soort) {
  return StandingsPrinter(g, VT).run(lijst, soort);
}

namespace {

// Every standing place names one of the players (a damaged file may say it is sorted when its
// order is not usable).
bool orderUsable(const DAMKOMP60& b) {
  // playerAt uses these numbers unchecked as an index into SPELER, so one outside the range must
  // be caught before printing.
  for (int i = 1; i <= b.AANTAL_SPELERS; ++i)
    if (b.SORTNR[i] < 1 || b.SORTNR[i] > b.AANTAL_SPELERS) return false;
  return true;
}

}  // namespace

void PRINTERSTAND(App& app, uint8_t lijst, uint8_t soort) {
  Globals& g = app.g;
  if (g.SUBNR == 0 || g.B.AANTAL_SPELERS > MAXSPEL) return;
  if (!PRINTERKLAAR(app.ui)) return;
  // Has to come before the report, which reads the order and totals as they stand in the record.
  // The 1 allows the question about the previous places.
  if (!g.B.GESORTEERD || !orderUsable(g.B)) SORTVOORB(app, 1);
  const std::string bytes = standingsReport(g, app.VT, lijst, soort);
  // An unknown system is replaced in the loaded record only after the bytes are made, so this
  // printout still follows the value found there.
  if (!scoringSystem(g.B.SOORTKOMP)) g.B.SOORTKOMP = stored(ScoringSystem::Moyenne);
  PrinterOutput(app.ui).lines(bytes);
}

}  // namespace dam
