#include "standings/standings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/games.h"
#include "store/real48.h"

namespace dam {
namespace {

constexpr double SENTINEL = 100000000.0;

// Whether key a ranks above key b: keys stored as the same real rank alike, and the insertion
// sort keeps them in the order it found them (player-number order after a computation).
bool ranksAbove(double a, double b) { return !sameStoredReal(a, b) && a > b; }

// The integer part of x + 0.5, as the stored keys and totals are rounded.
double roundHalfUp(double x) { return std::trunc(x + 0.5); }

int16_t toInteger(long v) {
  return static_cast<int16_t>(std::clamp<long>(v, std::numeric_limits<int16_t>::min(),
                                               std::numeric_limits<int16_t>::max()));
}

uint8_t toByte(double v) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= 255) return 255;
  return static_cast<uint8_t>(v);
}

// Places of the previous standings into VOR_PLAATS; tied keys share the place of the first.
void recordPreviousPlaces(DAMKOMP60& b, int16_t DELNR) {
  const int n = b.AANTAL_SPELERS;
  const int last = std::clamp(n + std::max<int>(DELNR, 0), 0, MAXSPEL);
  int place = 1;
  for (int i = 1; i <= last; ++i) {
    const int nr = b.SORTNR[i];
    if (nr <= 0 || nr > MAXSPEL) continue;
    if (!sameStoredReal(b.SORTGET[i], b.SORTGET[i - 1]) && b.SORTGET[i] < b.SORTGET[i - 1])
      place = i;
    SPELERREC60& s = b.SPELER[nr];
    if (s.VOR_PLAATS == 51)
      s.VOR_PLAATS = 0;
    else if (nr <= n)
      s.VOR_PLAATS = static_cast<uint8_t>(place);
  }
}

// p's own result codes against the players level with him on points and games.
int onderling(const DAMKOMP60& b, int p, bool totals) {
  const SPELERREC60& s = b.SPELER[p];
  int sum = 0;
  for (int q = 1; q <= b.AANTAL_SPELERS; ++q) {
    if (q == p) continue;
    const SPELERREC60& t = b.SPELER[q];
    if (t.WEDSTRPNT != s.WEDSTRPNT || t.WEDSTR != s.WEDSTR) continue;
    const uint8_t c1 = s.RESULT[q];
    if (c1 < 3 && isGame(b, p, q, totals)) sum += c1;
  }
  return sum;
}

// Keizer weight of scoring share f of the points of the games between two players.
double keizerWeight(const DAMKOMP60& b, double f) {
  if (f >= 0.5) {
    const double x = (f - 0.5) / 0.5;
    return (1 - x) * b.KEIZERWRDREMISE + x * b.KEIZERWRDWINST;
  }
  const double x = f / 0.5;
  return (1 - x) * b.KEIZERWRDVERLIES + x * b.KEIZERWRDREMISE;
}

// One pass over all players: WP, SB, TEGMOYENNE and, for the Keizer system, the totals.
// Returns whether no rounded Keizer total changed.
bool onePassOver(DAMKOMP60& b, bool totals, Arr<double, 1, MAXSPEL>& r) {
  const int n = b.AANTAL_SPELERS;
  const bool keizer = scoringSystem(b.SOORTKOMP) == ScoringSystem::Keizer;
  for (int p = 1; p <= n; ++p) {
    SPELERREC60& s = b.SPELER[p];
    long wp = 0, sb = 0;
    if (keizer) {
      r[p] = roundHalfUp(s.KEIZERTOT);
      s.KEIZERTOT = s.KEIZERPNT;
    }
    double tegSum = 0, sumGames = 0, sumPoints = 0;
    for (int q = 1; q <= n; ++q) {
      if (!isGame(b, p, q, totals)) continue;
      const SPELERREC60& t = b.SPELER[q];
      const int c1 = s.RESULT[q];
      const int G = c1 + t.RESULT[p];
      const int N = G / 2;
      const double L = std::max(1.0, G / 2.0);
      wp += static_cast<long>(t.WEDSTRPNT * L);
      sb += static_cast<long>(t.WEDSTRPNT) * c1;
      if (keizer && G > 0) {
        const double w = keizerWeight(b, static_cast<double>(c1) / G);
        s.KEIZERTOT += t.KEIZERPNT * N * w / 100;
      }
      if (b.MOYTEGWEGEN) {
        sumGames += static_cast<double>(t.WEDSTR) * N;
        sumPoints += static_cast<double>(t.WEDSTRPNT) * N;
      } else {
        tegSum += t.MOYENNE * N;
      }
    }
    s.WP = toInteger(wp);
    s.SB = toInteger(sb);
    if (b.MOYTEGWEGEN)
      s.TEGMOYENNE = sumGames > 0 ? sumPoints / sumGames : 0;
    else
      s.TEGMOYENNE = s.WEDSTR > 0 ? tegSum / s.WEDSTR : 0;
  }
  if (!keizer) return true;

  int m = 0;
  for (int p = 1; p <= n; ++p) m = std::max<int>(m, b.SPELER[p].WEDSTR);
  bool stable = true;
  for (int p = 1; p <= n; ++p) {
    SPELERREC60& s = b.SPELER[p];
    s.KEIZERTOT += static_cast<double>(b.KEIZERWRDNIETSPEEL) * s.KEIZERPNT * (m - s.WEDSTR) / 100;
    s.KEIZERTOT =
        asStoredReal(s.KEIZERTOT);  // held as it is stored, so that equal totals are equal
    if (roundHalfUp(s.KEIZERTOT) != r[p]) stable = false;
  }
  return stable;
}

double sortKey(const DAMKOMP60& b, int p, bool totals) {
  const SPELERREC60& s = b.SPELER[p];
  const std::optional<ScoringSystem> system = scoringSystem(b.SOORTKOMP);
  if (!system) return b.SORTGET[p];
  switch (*system) {
    case ScoringSystem::Points: {
      const int ond = b.ONDRES ? onderling(b, p, totals) : 0;
      return 1000.0 * s.WEDSTRPNT - 10.0 * s.WEDSTR - s.BARRAGE + ond / 10.0 + s.SB / 1000.0;
    }
    case ScoringSystem::Keizer:
      return s.KEIZERTOT + s.WEDSTRPNT / 100.0;
    case ScoringSystem::Swiss:
      return 1000000.0 * s.WEDSTRPNT + 1000.0 * s.WP + s.SB + 1 - p / 1000.0;
    case ScoringSystem::Moyenne:
      if (b.MOYWRDTEG == 0 && b.MOYTEGWEGEN) return 1000.0 * s.MOYENNE * s.WEDSTRPNT;
      return 100000.0 * (b.MOYWRDEIGEN * s.MOYENNE + b.MOYWRDTEG * s.TEGMOYENNE);
  }
  return b.SORTGET[p];
}

// Players below the minimum number of games go under all the others, in their own order.
void applyMinimumGames(DAMKOMP60& b) {
  const int n = b.AANTAL_SPELERS;
  if (n <= 1 || b.MINWED == 0) return;
  double M = b.SORTGET[1];
  for (int p = 2; p <= n; ++p) M = std::max(M, b.SORTGET[p]);
  // Keys of the others can be negative (system 0): the drop goes below the lowest of them.
  double lowest = 0;
  for (int p = 1; p <= n; ++p)
    if (b.SPELER[p].WEDSTR >= b.MINWED) lowest = std::min(lowest, b.SORTGET[p]);
  for (int p = 1; p <= n; ++p)
    if (b.SPELER[p].WEDSTR < b.MINWED) b.SORTGET[p] = b.SORTGET[p] - M - 1 + lowest;
}

// Keizer values from the new ranking.
void assignKeizerValues(DAMKOMP60& b) {
  const int n = b.AANTAL_SPELERS;
  if (n == 0) return;
  const double leader = b.SPELER[b.SORTNR[1]].KEIZERTOT;
  double T = leader + 1;
  for (int i = 1; i <= n; ++i) {
    SPELERREC60& s = b.SPELER[b.SORTNR[i]];
    if (sameStoredReal(s.KEIZERTOT, T) && b.KEIZERREKENFAKTOR == 0 && b.KEIZERDAAL > 0) {
      s.KEIZERPNT = b.SPELER[b.SORTNR[i - 1]].KEIZERPNT;
      continue;
    }
    if (b.KEIZERDAAL > 0) {
      s.KEIZERPNT = toByte(static_cast<double>(b.KEIZERBASIS) - (i - 1.0) * b.KEIZERDAAL);
    } else {
      // Without a leader's total to compare with, nobody stands below anybody: all get the base.
      const double R = leader > 0 ? s.KEIZERTOT / leader : 1.0;
      s.KEIZERPNT = toByte(std::trunc(b.KEIZERBASIS * R * 2 / 3 + b.KEIZERBASIS / 3.0 + 0.5));
    }
    T = s.KEIZERTOT;
  }
}

}  // namespace

void recountGames(DAMKOMP60& b, bool totals) {
  const int n = b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL;
  for (int p = 1; p <= n; ++p) {
    auto& s = b.SPELER[p];
    if (!totals) {
      s.WEDSTR = s.GEW = s.REM = s.VERL = 0;
      for (int q = 1; q <= n; ++q) {
        if (!isGame(b, p, q, false)) continue;
        switch (s.RESULT[q]) {
          case RES_VERLIES:
            ++s.VERL;
            break;
          case RES_REMISE:
            ++s.REM;
            break;
          case RES_WINST:
            ++s.GEW;
            break;
          default:
            break;
        }
      }
      s.WEDSTR = static_cast<uint8_t>(s.GEW + s.REM + s.VERL);
    }
    // In a totals sub-competition the counts are those consolidation put there.
    const int pnt = b.PUNTWINST * s.GEW + b.PUNTREMISE * s.REM + b.PUNTVERLIES * s.VERL;
    s.WEDSTRPNT = static_cast<uint8_t>(pnt & 0xFF);  // one byte in the file
  }
  b.GESORTEERD = false;
}

void sortStandings(DAMKOMP60& b, const std::function<void()>& tick) {
  const long n = b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL;
  for (long i = 2; i <= n; ++i) {
    if (tick) tick();
    if (!ranksAbove(b.SORTGET[i], b.SORTGET[i - 1])) continue;
    const double key = b.SORTGET[i];
    const int16_t nr = b.SORTNR[i];
    long j = i;
    while (j > 1 && ranksAbove(key, b.SORTGET[j - 1])) {
      b.SORTGET[j] = b.SORTGET[j - 1];
      b.SORTNR[j] = b.SORTNR[j - 1];
      --j;
    }
    b.SORTGET[j] = key;
    b.SORTNR[j] = nr;
  }
  if (b.AFRONDING)
    for (long i = 1; i <= n; ++i) b.SORTGET[i] = std::trunc(b.SORTGET[i] + 0.5);
}

KeizerQuestion untilStable(int maxPasses) {
  return [maxPasses](const DAMKOMP60&, const KeizerPass& pass) { return pass.passes < maxPasses; };
}

StandingsOutcome computeStandings(DAMKOMP60& b, bool totals, int16_t& DELNR,
                                  const StandingsPolicy& policy) {
  if (b.AANTAL_SPELERS > MAXSPEL) b.AANTAL_SPELERS = MAXSPEL;
  const int n = b.AANTAL_SPELERS;
  const bool keizer = scoringSystem(b.SOORTKOMP) == ScoringSystem::Keizer;

  if (policy.recount) recountGames(b, totals);
  b.GESORTEERD = true;
  if (policy.recordPrevious) recordPreviousPlaces(b, DELNR);

  DELNR = 0;
  b.SORTGET[0] = SENTINEL;
  b.SORTNR[0] = 0;
  int c = keizer ? b.KEIZERREKENFAKTOR : 1;
  if (b.KEIZERBASIS < n * b.KEIZERDAAL) b.KEIZERBASIS = toByte(n * b.KEIZERDAAL + 1.0);
  if (c == 0) {
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].KEIZERPNT = b.KEIZERBASIS;
      b.SPELER[p].KEIZERTOT = b.KEIZERBASIS;
    }
  }
  for (int p = 1; p <= n; ++p) {
    SPELERREC60& s = b.SPELER[p];
    s.MOYENNE = s.WEDSTR > 0 ? static_cast<double>(s.WEDSTRPNT) / s.WEDSTR : 0;
    s.TEGMOYENNE = 0;
  }

  Arr<double, 1, MAXSPEL> r;
  StandingsOutcome out;
  for (;;) {
    bool stable = onePassOver(b, totals, r);
    ++out.passes;
    if (keizer && b.KEIZERREKENFAKTOR > 0) {
      // One pass per computation, from the values the previous one left.
      stable = false;
      c = 1;
    }
    for (int p = 1; p <= n; ++p) {
      b.SORTNR[p] = static_cast<int16_t>(p);
      b.SORTGET[p] = sortKey(b, p, totals);
    }
    applyMinimumGames(b);
    // The keys as they are stored: equal keys compare equal in the sort and in every shared place.
    for (int p = 1; p <= n; ++p) b.SORTGET[p] = asStoredReal(b.SORTGET[p]);
    if (policy.sort)
      policy.sort(b);
    else
      sortStandings(b);
    if (!keizer) {
      out.stable = true;
      return out;
    }
    assignKeizerValues(b);

    if (b.KEIZERREKENFAKTOR == 0)
      c += b.KEIZERDAAL > 0 ? 1 : -1;
    else
      c -= 1;
    KeizerPass pass{c, out.passes, stable, &r};
    const bool another = policy.keizer ? policy.keizer(b, pass) : false;
    if (!stable && !another) stable = true;
    out.stable = stable;
    if (c == 0 || stable) return out;
  }
}

bool sharesPlaceAbove(const DAMKOMP60& b, int i) {
  return i > 1 && i <= MAXSPEL && sameStoredReal(b.SORTGET[i], b.SORTGET[i - 1]);
}

std::optional<StandingsDisplay> standingsDisplay(const DAMKOMP60& b) {
  constexpr uint8_t kHeldOwn = 4, kHeldOwnTimesPoints = 5;  // see the header
  if (b.SOORTKOMP == kHeldOwn) return StandingsDisplay{ScoringSystem::Moyenne, MoyenneDisplay::Own};
  if (b.SOORTKOMP == kHeldOwnTimesPoints)
    return StandingsDisplay{ScoringSystem::Moyenne, MoyenneDisplay::OwnTimesPoints};
  const std::optional<ScoringSystem> system = scoringSystem(b.SOORTKOMP);
  if (!system) return std::nullopt;
  if (*system == ScoringSystem::Moyenne && b.MOYWRDTEG == 0)
    return StandingsDisplay{*system,
                            b.MOYTEGWEGEN ? MoyenneDisplay::OwnTimesPoints : MoyenneDisplay::Own};
  return StandingsDisplay{*system, MoyenneDisplay::Weighted};
}

}  // namespace dam
