// The bookkeeping of one game: both result cells, the counters and the colour history.
#include "results/result_entry.h"
#include "store/games.h"

namespace dam {
namespace {

int16_t clampColour(int v) {
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(v);
}

// The tens part of a colour history (the units digit dropped, truncating towards zero).
int tens(int16_t k) { return (k / 10) * 10; }

void lower(uint8_t& counter, int by) {
  counter = counter > by ? static_cast<uint8_t>(counter - by) : 0;
}

void countIn(SPELERREC60& s, uint8_t code) {
  ++s.WEDSTR;
  s.WEDSTRPNT = static_cast<uint8_t>(s.WEDSTRPNT + code);
  if (code == RES_VERLIES) ++s.VERL;
  if (code == RES_REMISE) ++s.REM;
  if (code == RES_WINST) ++s.GEW;
}

void countOut(SPELERREC60& s, uint8_t code) {
  lower(s.WEDSTR, 1);
  lower(s.WEDSTRPNT, code);
  if (code == RES_VERLIES) lower(s.VERL, 1);
  if (code == RES_REMISE) lower(s.REM, 1);
  if (code == RES_WINST) lower(s.GEW, 1);
}

void addPoints(uint8_t& cell, uint8_t points) {
  if (cell > 90) cell = 0;
  cell = static_cast<uint8_t>(cell + points);
}

}  // namespace

int16_t kleurNaWit(int16_t k) {
  const int v = tens(k) + 10;
  return clampColour(v < 0 ? v - 1 : v + 2);
}

int16_t kleurNaZwart(int16_t k) {
  const int v = tens(k) - 10;
  return clampColour(v < 0 ? v - 2 : v + 1);
}

int16_t kleurTerugWit(int16_t k) { return clampColour(tens(k) - 10); }
int16_t kleurTerugZwart(int16_t k) { return clampColour(tens(k) + 10); }

void storeGame(DAMKOMP60& b, bool totals, int white, int black, uint8_t witres, uint8_t zwartres) {
  SPELERREC60& w = b.SPELER[white];
  SPELERREC60& z = b.SPELER[black];
  if (witres < 3) {
    addPoints(w.RESULT[black], witres);
    addPoints(z.RESULT[white], zwartres);
    // Counted by the one definition of a game, so that the counters always agree with a
    // recount from the cells.
    if (isGame(b, white, black, totals)) {
      countIn(w, witres);
      countIn(z, zwartres);
    }
    w.KLEURVERH = kleurNaWit(w.KLEURVERH);
    z.KLEURVERH = kleurNaZwart(z.KLEURVERH);
    b.GESORTEERD = false;
  } else if (witres == RES_UITGESTELD) {
    w.RESULT[black] = RES_UITGESTELD;
    z.RESULT[white] = RES_UITGESTELD;
    b.GESORTEERD = false;
  }
}

void undoGame(DAMKOMP60& b, bool totals, int white, int black) {
  SPELERREC60& w = b.SPELER[white];
  SPELERREC60& z = b.SPELER[black];
  const uint8_t old = w.RESULT[black];
  if (old < 3) {
    const uint8_t old2 = z.RESULT[white];
    const bool counted = isGame(b, white, black, totals);
    w.RESULT[black] = RES_GEEN;
    z.RESULT[white] = RES_GEEN;
    if (counted) {
      countOut(w, old);
      countOut(z, old2);
    }
    w.KLEURVERH = kleurTerugWit(w.KLEURVERH);
    z.KLEURVERH = kleurTerugZwart(z.KLEURVERH);
  }
  b.GESORTEERD = false;
}

}  // namespace dam
