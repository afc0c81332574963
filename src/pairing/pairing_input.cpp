/*
 * Copies the stored competition into the input of a pairing, checks that input, and turns chosen
 * pairs back into the stored list. Two numberings run through it: SPELER goes by player number,
 * while SORTNR and absent go by place in the standings.
 */
#include "pairing/pairing_input.h"

namespace dam {

PairingInput PairingInput::from(const DAMKOMP60& b) {
  PairingInput in;
  // The cap keeps every loop up to n inside the arrays of MAXSPEL elements.
  in.n = b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL;
  in.SOORTKOMP = b.SOORTKOMP;
  for (int p = 1; p <= MAXSPEL; ++p) {
    const SPELERREC60& s = b.SPELER[p];
    PairingPlayer& d = in.SPELER[p];
    d.NAAM = s.NAAM;
    d.WEDSTR = s.WEDSTR;
    d.WEDSTRPNT = s.WEDSTRPNT;
    d.WP = s.WP;
    d.SB = s.SB;
    d.KLEURVERH = s.KLEURVERH;
    d.withdrawn = s.KORT == "$$";
    d.RESULT = s.RESULT;
  }
  in.SORTNR = b.SORTNR;
  in.SORTGET = b.SORTGET;
  in.absent.fill(false);
  return in;
}

// The odd count is tested first, so it is what gets reported when both apply; acceptUnequal waives
// only the second test.
std::optional<PairingOutcome> PairingInput::refusal(bool acceptUnequal) const {
  if (presentCount() % 2 != 0) return PairingOutcome::OddCount;
  if (!acceptUnequal && unequalGames()) return PairingOutcome::UnequalGames;
  return std::nullopt;
}

int PairingInput::placeOf(int p) const {
  for (int j = 1; j <= n; ++j)
    if (SORTNR[j] == p) return j;
  return 0;
}

// n different numbers, all within 1..n, must be a full permutation: 2, 3, 1 passes, 2, 2, 1 fails.
// The range test comes first because p then indexes seen.
bool PairingInput::validOrder() const {
  Arr<bool, 1, MAXSPEL> seen;
  seen.fill(false);
  for (int j = 1; j <= n; ++j) {
    int p = SORTNR[j];
    if (p < 1 || p > n || seen[p]) return false;
    seen[p] = true;
  }
  return true;
}

int PairingInput::presentCount() const {
  int c = 0;
  for (int j = 1; j <= n; ++j) c += absent[j] ? 0 : 1;
  return c;
}

int PairingInput::maxWedstr() const {
  int m = 0;
  for (int p = 1; p <= n; ++p)
    if (SPELER[p].WEDSTR > m) m = SPELER[p].WEDSTR;
  return m;
}

bool PairingInput::unequalGames() const {
  for (int p = 2; p <= n; ++p)
    if (SPELER[p].WEDSTR != SPELER[1].WEDSTR) return true;
  return false;
}

// The lower colour value gets white. On equal values the numbers decide: with an odd sum the lower
// has white (3 and 4: 3), with an even sum the higher (3 and 5: 5). Swapping the two players in
// the call gives the same pair.
Pair kleurRegel(int white, int black, int16_t kleurWhite, int16_t kleurBlack) {
  bool swap;
  if (kleurWhite != kleurBlack)
    swap = kleurWhite > kleurBlack;
  else if ((white + black) % 2 != 0)
    swap = white > black;
  else
    swap = white < black;
  if (swap) return {static_cast<uint8_t>(black), static_cast<uint8_t>(white)};
  return {static_cast<uint8_t>(white), static_cast<uint8_t>(black)};
}

void writePairing(const std::vector<Pair>& pairs, Arr<Arr<uint8_t, 1, 2>, 1, MAXSPEL>& list) {
  long k = 1;
  for (const Pair& p : pairs) {
    if (k >= MAXSPEL) break;  // at most 25 pairs: the end mark always fits
    list[k][1] = p.white;
    list[k][2] = p.black;
    ++k;
  }
  list[k][1] = 0;
  list[k][2] = 0;
}

std::string playerName(const DAMKOMP60& b, int p) {
  return (p >= 1 && p <= MAXSPEL) ? b.SPELER[p].NAAM.str() : std::string();
}

std::string loadedSubName(const Globals& g) {
  int k = g.SUBNR;
  // Numbers above AANTAL_SUB fold back once, so AANTAL_SUB + 3 names the same entry as 3.
  if (k > AANTAL_SUB) k -= AANTAL_SUB;
  if (k < 1 || k > AANTAL_SUB) return {};
  return g.A.SUBKOMP[k].NAAM.str();
}

}  // namespace dam
