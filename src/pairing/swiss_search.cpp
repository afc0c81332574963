#include "pairing/swiss_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "base/number_format.h"
#include "pairing/matching.h"
#include "store/real48.h"
#include "texts/text_ids.h"

namespace dam {

int markWithdrawn(PairingInput& in) {
  for (int p = 1; p <= in.n; ++p) {
    if (!in.SPELER[p].withdrawn) continue;
    int j = in.placeOf(p);
    if (j > 0) in.absent[j] = true;
  }
  return in.presentCount();
}

int BOUWVOLG(const PairingInput& in, SwissList& VOLG) {
  int VULTEL = 0;
  for (int i = 1; i <= in.n; ++i) {
    if (in.absent[i]) continue;
    const int p = in.SORTNR[i];
    const PairingPlayer& s = in.SPELER[p];
    ++VULTEL;
    VOLGTYPE& v = VOLG[VULTEL];
    v.NAAM = s.NAAM;
    v.NUMMER = static_cast<int16_t>(p);
    v.WEDSTR = s.WEDSTR;
    v.PUNTEN = s.WEDSTRPNT;
    v.WP = s.WP;
    v.SB = s.SB;
    v.KLEURVERH = s.KLEURVERH;
    v.RANGNR = static_cast<int16_t>(i);
    if (i > 1 && VULTEL > 1 && sameStoredReal(in.SORTGET[i - 1], in.SORTGET[i]))
      v.RANGNR = VOLG[VULTEL - 1].RANGNR;
  }
  return VULTEL;
}

namespace {

struct Stopped {};

inline uint64_t bit(int pos) { return uint64_t{1} << (pos - 1); }

// A list of VOLG positions (RIJTYPE with its count), copied into each search step.
struct Rij {
  std::array<uint8_t, MAXSPEL + 1> v{};  // v[1..n]
  int n = 0;
  void push(int x) { v[static_cast<std::size_t>(++n)] = static_cast<uint8_t>(x); }
  int operator[](int i) const { return v[static_cast<std::size_t>(i)]; }
  uint8_t& at(int i) { return v[static_cast<std::size_t>(i)]; }
};

// A failed search step is known by the players still free, its group, its waiting list (in
// order) and the floater flag it started with; it ends the same way every time.
struct StepKey {
  uint64_t free = 0;
  uint64_t group = 0;  // bit 63: the incoming NIEUWWACHT
  uint64_t wait = 0;   // the waiting positions, one per byte
  bool operator==(const StepKey&) const = default;
};
struct StepKeyHash {
  static uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
  }
  std::size_t operator()(const StepKey& k) const {
    return mix(k.free ^ mix(k.group ^ mix(k.wait)));
  }
};

// Completable steps. When every "have met" mark is seen from both sides, the fast search
// decides at each step whether a complete pairing can still follow, and goes down only where
// one can. It finds the same pairing as the plain search:
//
// 1. A step with group G, free players F (G and the waiting list W among them) can lead to a
//    complete pairing exactly when G can be paired among itself and F minus G can be paired
//    among itself, with, when F minus G is not empty, some free player not waiting. Needed: G
//    is paired among itself before a group is opened; the rest are paired in groups opened
//    from a free player who is not waiting (with only waiting players left the step ends with
//    floaters waiting). Enough: take such pairings, give each waiting player the score group
//    opened next and every other player his own, and make each pair of the rest in the later
//    of its players' groups, every player whose pair comes later floating on. Each group then
//    floats some candidates (what stays is even, as KIESWACHT asks), the last floats none, and
//    every choice passes RESTMOGELIJK and GROEPMOGELIJK, which only ask that each player have
//    some opponent he has not met among those he can still meet. KIESWACHT tries every set of
//    floaters and KOPPELGROEP every opponent, so that pairing is in the plain search.
// 2. The plain search takes the first complete pairing in its order, and only NIEUWWACHT cuts
//    that order short: KOPPELGROEP stops when a step below leaves it set. Below a completable
//    step it never does. After a pair of its group that leaves the rest of the group unpaired,
//    the steps below never empty the group, so never open one, and leave NIEUWWACHT clear;
//    after any other pair the step is completable again (the rest of F is the same). KIESWACHT
//    does not stop on the flag, and clears it before going down.
// 3. So from a completable step the plain search goes down through completable steps only,
//    each time through the first choice (of floaters, or of an opponent) after which a
//    complete pairing can still follow; the choices before it fail, and what they leave in
//    NIEUWWACHT is cleared or not read before the pairing is found. The fast search takes the
//    same way and leaves out the choices that cannot lead on (choicePossible) and the steps
//    below them.

class SwissSearch {
 public:
  SwissSearch(const PairingInput& in, const SwissResult& r, bool plain, const SwissOptions& opt,
              const SearchControl& control)
      : in_(in),
        VOLG_(r.VOLG),
        VULTEL_(r.VULTEL),
        MAXWEDSTR_(r.MAXWEDSTR),
        plain_(plain),
        debug_(opt.DEBUG && opt.trace),
        opt_(opt),
        control_(control),
        pacer_(control) {
    for (int i = 1; i <= VULTEL_; ++i)
      for (int j = 1; j <= VULTEL_; ++j)
        if (j != i && in.notMet(VOLG_[i].NUMMER, VOLG_[j].NUMMER)) {
          notMet_[i] |= bit(j);
          graph_.addEdge(i - 1, j - 1);
        }
    symmetric_ = true;
    for (int i = 1; i <= VULTEL_; ++i)
      for (int j = 1; j <= VULTEL_; ++j)
        if (((notMet_[i] >> (j - 1)) & 1) != ((notMet_[j] >> (i - 1)) & 1)) symmetric_ = false;
    WEDSTRIJD_.fill(0);
  }

  void run() {
    Rij WACHT1, GROEP1;
    VULWACHT(WACHT1, GROEP1);
  }

  bool ROOSTERKLAAR() const { return ROOSTERKLAAR_; }
  const RIJTYPE& WEDSTRIJD() const { return WEDSTRIJD_; }
  long STATWED() const { return STATWED_; }
  long steps() const { return pacer_.steps(); }

 private:
  // What one activation of VULWACHT works on; its nested operations share it.
  struct Frame {
    Rij WACHT, GROEP, KANDIDATEN;
    Matching all;  // the fast search: a pairing of all free players, to start the checks from
    int c = 0;
    int k = 0;
  };

  bool isFree(int pos) const { return WEDSTRIJD_[pos] == 0; }
  bool fast() const { return !plain_ && !debug_; }
  uint64_t freeMask() const {
    uint64_t m = 0;
    for (int i = 1; i <= VULTEL_; ++i)
      if (isFree(i)) m |= bit(i);
    return m;
  }
  static uint64_t maskOf(const Rij& r) {
    uint64_t m = 0;
    for (int i = 1; i <= r.n; ++i) m |= bit(r[i]);
    return m;
  }
  void trace(const std::string& line) const {
    if (debug_) opt_.trace(line);
  }

  void VULWACHT(const Rij& wacht, const Rij& groep) {
    if (pacer_.step([&] { return view(); })) throw Stopped{};
    Frame f;
    f.WACHT = wacht;
    f.GROEP = groep;
    if (f.GROEP.n > 0) SORTEERGROEP(f);
    if (plain_ || debug_ || f.GROEP.n % 2 != 0) {
      step(f);
      return;
    }
    // Every step starts with NIEUWWACHT false: a step is entered just after it is cleared, or
    // from the pairing of a group, which stops as soon as a step below leaves it set.
    const uint64_t group = maskOf(f.GROEP);
    if (group && !perfect_.has(group)) {
      // The group is paired among itself before anything else happens; when it cannot be, no
      // step below ever opens a group, so the step ends with NIEUWWACHT as it found it.
      return;
    }
    const uint64_t free = freeMask();
    if (symmetric_) {
      // When no complete pairing can follow (see "Completable steps"), what this step leaves
      // in NIEUWWACHT is never read: the fast search meets such a step only as the first step
      // (the search fails whatever the flag says), or as one after a pair of a group that the
      // rest of that group cannot be paired after, which returned above with the flag clear.
      if (!openingPossible(free & ~group, f.WACHT)) return;
      step(f);
      return;
    }
    StepKey key;
    const bool remember = keyOf(free, group, f.WACHT, key);
    if (remember) {
      auto it = failed_.find(key);
      if (it != failed_.end()) {
        NIEUWWACHT_ = it->second;
        return;
      }
    }
    step(f);
    if (remember && !ROOSTERKLAAR_) failed_.emplace(key, NIEUWWACHT_);
  }

  bool keyOf(uint64_t free, uint64_t group, const Rij& wacht, StepKey& key) const {
    if (wacht.n > 8) return false;
    key.free = free;
    key.group = group;
    key.wait = 0;
    for (int i = 1; i <= wacht.n; ++i) key.wait |= static_cast<uint64_t>(wacht[i]) << (8 * (i - 1));
    return true;
  }

  // The search step after the group is sorted.
  void step(Frame& f) {
    if (!GROEPMOGELIJK(f)) return;
    if (f.GROEP.n > 0) {
      KOPPELGROEP(f);
      return;
    }
    if (!openGroup(freeMask(), f.WACHT, f.KANDIDATEN)) {
      if (f.WACHT.n == 0)
        ROOSTERKLAAR_ = true;
      else
        NIEUWWACHT_ = true;
      return;
    }
    f.WACHT.n = 0;
    f.c = f.KANDIDATEN.n;
    if (symmetric_ && fast()) hasPerfectMatching(graph_, freeMask(), &f.all);
    const uint64_t all = maskOf(f.KANDIDATEN);
    for (f.k = 0; f.k <= f.c / 2; ++f.k) {
      // The fast search at a completable opening (see "Completable steps"): a number of
      // floaters with which no choice can lead on is left out, decided in a quicker order.
      const int still = f.c % 2 + 2 * f.k;
      if (fast() && symmetric_ && still > 0 && !someSplit(f, freeMask(), all, 0, 0, all, still))
        continue;
      KIESWACHT(f, f.c, still);
      if (ROOSTERKLAAR_) return;
    }
  }

  static bool contains(const Rij& r, int pos) {
    for (int w = 1; w <= r.n; ++w)
      if (r[w] == pos) return true;
    return false;
  }
  bool INWACHT(const Frame& f, int pos) const { return contains(f.WACHT, pos); }

  // The candidates of the next score group: the first free position not waiting and those after
  // it with the same points, then the waiting players (reordered when their points differ).
  // False when every free player is waiting.
  bool openGroup(uint64_t free, const Rij& wacht, Rij& kand) const {
    int i = 0;
    for (int p = 1; p <= VULTEL_; ++p)
      if ((free & bit(p)) && !contains(wacht, p)) {
        i = p;
        break;
      }
    if (i == 0) return false;
    kand.n = 0;
    for (int p = i; p <= VULTEL_ && VOLG_[p].PUNTEN == VOLG_[i].PUNTEN; ++p) kand.push(p);
    const int inGroup = kand.n;
    for (int w = 1; w <= wacht.n; ++w) kand.push(wacht[w]);
    if (wacht.n >= 2 && VOLG_[wacht[1]].PUNTEN != VOLG_[wacht[wacht.n]].PUNTEN)
      SORTEERWACHT(kand, inGroup + 1, kand.n);
    return true;
  }

  void KIESWACHT(Frame& f, int last, int still) {
    if (control_.maxChoices > 0 && ++choices_ > control_.maxChoices) throw Stopped{};
    // The fast search opens a group only in a completable step when the results agree from
    // both sides, and there only the first choice that can lead on matters (see "Completable
    // steps"): the choices no complete pairing can follow are left out.
    const bool fast = !plain_ && !debug_;
    if (fast && still > 0 && still <= last) {
      const uint64_t free = freeMask();
      if (noChoicePasses(free, f.KANDIDATEN, last, f.WACHT)) return;
      if (symmetric_ && !choicePossible(f, free, last, still)) return;
    }
    if (still == 0 || still > last) {
      if (f.WACHT.n == f.c % 2 + 2 * f.k) {
        if (fast && symmetric_ && !choicePossible(f, freeMask(), last, 0)) return;
        MAAKGROEP(f);
        if (RESTMOGELIJK(f) && GROEPMOGELIJK(f)) {
          NIEUWWACHT_ = false;
          VULWACHT(f.WACHT, f.GROEP);
        }
      }
      return;
    }
    for (int q = still; q <= last; ++q) {
      f.WACHT.push(f.KANDIDATEN[q]);
      KIESWACHT(f, q - 1, still - 1);
      if (ROOSTERKLAAR_) return;
      --f.WACHT.n;
    }
  }

  void MAAKGROEP(Frame& f) const {
    f.GROEP.n = 0;
    for (int q = 1; q <= f.KANDIDATEN.n; ++q)
      if (!INWACHT(f, f.KANDIDATEN[q])) f.GROEP.push(f.KANDIDATEN[q]);
  }

  // With the floaters chosen so far and the rest still to come from kand[1..last]: whether every
  // completion fails RESTMOGELIJK or GROEPMOGELIJK, because a player sure to be in the group, or
  // sure to stay outside it, has no possible opponent left. Such choices change nothing and may
  // be skipped. Only with results that agree from both sides: then a player without opponents
  // is never claimed by another, so the checks do examine him.
  bool noChoicePasses(uint64_t free, const Rij& kand, int last, const Rij& chosen) const {
    if (!symmetric_) return false;
    uint64_t low = 0, all = 0;
    for (int q = 1; q <= kand.n; ++q) {
      all |= bit(kand[q]);
      if (q <= last) low |= bit(kand[q]);
    }
    const uint64_t floating = maskOf(chosen);
    const uint64_t inGroup = all & ~low & ~floating;
    const uint64_t outside = (free & ~all) | floating;
    for (uint64_t s = inGroup; s; s &= s - 1)
      if (!(notMet_[std::countr_zero(s) + 1] & (inGroup | low))) return true;
    for (uint64_t s = outside; s; s &= s - 1)
      if (!(notMet_[std::countr_zero(s) + 1] & (outside | low))) return true;
    return false;
  }

  // Whether the opening of the next group, with `rest` free (the waiting players among them),
  // can lead to a complete pairing (see "Completable steps").
  bool openingPossible(uint64_t rest, const Rij& wacht) const {
    if (!(rest & ~maskOf(wacht))) return wacht.n == 0;
    return perfect_.has(rest);
  }

  // Whether some choice KIESWACHT can still make from here leaves a completable step: the
  // floaters `chosen` so far, kand[last+1..] not chosen staying in the group (G), and `still`
  // more floaters to come from L = kand[1..last]. Such a choice pairs G and the t = |L| - still
  // players of L that stay among themselves, and the players outside (O: the floaters and the
  // later groups) and the `still` others among themselves. So none exists unless each of these
  // holds (each one asks for less than that):
  // - G can be paired with t players of L: some pairing within G and L leaves at most `still`
  //   unpaired, and G can be paired using at most t of L. (Together that is exact: pairings
  //   covering G differ by alternating paths that change the number of L players in them by
  //   two.) The same for O with `still` of L;
  // - the free players can all be paired without a pair between G and O (exact when `still`
  //   is 0: G and O are then the two sides);
  // - and so with at most `still` pairs between L and O, and at most t between L and G:
  //   leaving those pairs out leaves a pairing with no more players unpaired than twice that.
  // When no free player is left after these candidates, a floater can never be paired.
  bool choicePossible(const Frame& f, uint64_t free, int last, int still) const {
    const Rij& kand = f.KANDIDATEN;
    uint64_t low = 0, all = 0;
    for (int q = 1; q <= kand.n; ++q) {
      all |= bit(kand[q]);
      if (q <= last) low |= bit(kand[q]);
    }
    const uint64_t floating = maskOf(f.WACHT);
    return splitPossible(f, free, all, all & ~low & ~floating, floating, low, still);
  }

  // Whether some set of `still` more floaters from `low` can follow, the candidates `all`
  // split so far into `inGroup` and `floating`: any order of deciding, the checks above.
  bool splitPossible(const Frame& f, uint64_t free, uint64_t all, uint64_t inGroup,
                     uint64_t floating, uint64_t low, int still) const {
    if (still > std::popcount(low)) return false;
    if (still == 0) {
      inGroup |= low;
      low = 0;
    }
    if (!(free & ~all)) return still == 0 && floating == 0 && perfect_.has(all);
    const uint64_t outside = (free & ~all) | floating;
    const int t = std::popcount(low) - still;
    if (still > 0) {
      Matching mg = f.all, mo = f.all;
      if (!coversAllBut(graph_, inGroup | low, still, mg)) return false;
      if (!coversAllBut(graph_, outside | low, t, mo)) return false;
      if (!pairedUsingAtMost(inGroup, low, t, f.all)) return false;
      if (!pairedUsingAtMost(outside, low, still, f.all)) return false;
    }
    // The free players without pairs between G and O; then without those between L and O, and
    // without those between L and G. Each starts from a pairing of all free players.
    MatchGraph h;
    for (uint64_t s = free; s; s &= s - 1) {
      const int v = std::countr_zero(s);
      uint64_t nb = graph_.adj[static_cast<std::size_t>(v)] & free;
      if (inGroup & (uint64_t{1} << v)) nb &= ~outside;
      if (outside & (uint64_t{1} << v)) nb &= ~inGroup;
      h.adj[static_cast<std::size_t>(v)] = nb;
    }
    Matching m = f.all;
    if (!coversAllBut(h, free, 0, m)) return false;
    if (still == 0) return true;
    MatchGraph toO = h, toG = h;
    for (uint64_t s = free; s; s &= s - 1) {
      const auto v = static_cast<std::size_t>(std::countr_zero(s));
      const uint64_t b = uint64_t{1} << v;
      if (low & b) {
        toO.adj[v] &= ~outside;
        toG.adj[v] &= ~inGroup;
      }
      if (outside & b) toO.adj[v] &= ~low;
      if (inGroup & b) toG.adj[v] &= ~low;
    }
    Matching mO = m, mG = m;
    return coversAllBut(toO, free, 2 * still, mO) && coversAllBut(toG, free, 2 * t, mG);
  }

  // The same, decided one player at a time, the one with the fewest possible opponents first:
  // whether any set of `still` floaters from `low` can follow. Every set is reached (each
  // player of low floats or stays), and a branch ends only where splitPossible says no such
  // set follows, or where everything is decided and it is exact.
  bool someSplit(const Frame& f, uint64_t free, uint64_t all, uint64_t inGroup, uint64_t floating,
                 uint64_t low, int still) const {
    if (!splitPossible(f, free, all, inGroup, floating, low, still)) return false;
    if (still == 0) return true;
    if (still == std::popcount(low))
      return splitPossible(f, free, all, inGroup, floating | low, 0, 0);
    int best = -1, fewest = 65;
    for (uint64_t s = low; s; s &= s - 1) {
      const int v = std::countr_zero(s);
      const int d = std::popcount(graph_.adj[static_cast<std::size_t>(v)] & free);
      if (d < fewest) {
        fewest = d;
        best = v;
      }
    }
    const uint64_t b = uint64_t{1} << best;
    return someSplit(f, free, all, inGroup, floating | b, low & ~b, still - 1) ||
           someSplit(f, free, all, inGroup | b, floating, low & ~b, still);
  }

  // Whether every player of `side` can be paired, each with another of side or with one of
  // `pool`, using at most `most` players of pool. Asked as a perfect matching of side, pool
  // and spare vertices, each spare joined to every pool player: the spares take all but `most`
  // pool players (one more to make the count even), and the pool players left over may pair
  // among themselves. Pool players whom nobody of side may meet are left out first. True when
  // there are not enough spare vertices to ask. The search starts from the pairs of `start`
  // that the question allows.
  bool pairedUsingAtMost(uint64_t side, uint64_t pool, int most, const Matching& start) const {
    uint64_t reach = 0;
    for (uint64_t s = side; s; s &= s - 1)
      reach |= graph_.adj[static_cast<std::size_t>(std::countr_zero(s))];
    pool &= reach & ~side;
    const int np = std::popcount(pool);
    int spare = np > most ? np - most : 0;
    if ((std::popcount(side) + np + spare) % 2 != 0) ++spare;
    const uint64_t unused = ~(side | pool);
    if (std::popcount(unused) < spare) return true;
    MatchGraph h;
    uint64_t extra = 0;
    for (uint64_t s = unused; spare > 0; s &= s - 1, --spare) extra |= s & -s;
    for (uint64_t s = side; s; s &= s - 1) {
      const auto v = static_cast<std::size_t>(std::countr_zero(s));
      h.adj[v] = graph_.adj[v] & (side | pool);
    }
    for (uint64_t s = pool; s; s &= s - 1) {
      const int v = std::countr_zero(s);
      h.adj[static_cast<std::size_t>(v)] =
          ((graph_.adj[static_cast<std::size_t>(v)] & side) | pool | extra) & ~(uint64_t{1} << v);
    }
    for (uint64_t s = extra; s; s &= s - 1)
      h.adj[static_cast<std::size_t>(std::countr_zero(s))] = pool;
    Matching m = start;
    return coversAllBut(h, side | pool | extra, 0, m);
  }

  bool RESTMOGELIJK(const Frame& f) const { return restPossible(freeMask(), maskOf(f.GROEP)); }
  bool GROEPMOGELIJK(const Frame& f) const { return groupPossible(maskOf(f.GROEP)); }

  // Every free player outside the group can still find some opponent (greedy, in position
  // order: each one claims the first possible opponent and is not examined when claimed).
  bool restPossible(uint64_t free, uint64_t group) const {
    return everyoneHasOpponent(free & ~group);
  }
  // The same for the members of the group among themselves.
  bool groupPossible(uint64_t group) const { return everyoneHasOpponent(group); }
  bool everyoneHasOpponent(uint64_t set) const {
    uint64_t claimed = 0;
    for (uint64_t s = set; s; s &= s - 1) {
      const int i = std::countr_zero(s) + 1;
      if (claimed & bit(i)) continue;
      const uint64_t cand = set & notMet_[i] & ~bit(i);
      if (!cand) return false;
      claimed |= cand & -cand;
    }
    return true;
  }

  void SORTEERGROEP(Frame& f) const {
    Rij& g = f.GROEP;
    int m = 0;
    for (int j = 1; j <= g.n; ++j)
      if (isFree(g[j])) g.at(++m) = g.at(j);
    g.n = m;
    if (m > 1) std::sort(g.v.begin() + 1, g.v.begin() + 1 + m);
    if (MAXWEDSTR_ == 1)
      for (int j = 2; j <= m / 2; ++j) std::swap(g.at(j), g.at(m + 2 - j));
    if (m >= 3) {
      // Tied members (equal RANGNR) in colour order behind the first member, who stays first.
      const bool descending = VOLG_[g[1]].KLEURVERH > 0;
      auto before = [&](int a, int b) {  // a moves up past b
        return descending ? VOLG_[a].KLEURVERH >= VOLG_[b].KLEURVERH
                          : VOLG_[a].KLEURVERH <= VOLG_[b].KLEURVERH;
      };
      auto strictly = [&](int a, int b) {
        return descending ? VOLG_[a].KLEURVERH > VOLG_[b].KLEURVERH
                          : VOLG_[a].KLEURVERH < VOLG_[b].KLEURVERH;
      };
      for (int j = 3; j <= m; ++j) {
        const int x = g[j];
        if (VOLG_[x].RANGNR != VOLG_[g[j - 1]].RANGNR || !strictly(x, g[j - 1])) continue;
        int p = j;
        while (p > 2 && VOLG_[g[p - 1]].RANGNR == VOLG_[x].RANGNR && before(x, g[p - 1])) {
          g.at(p) = g.at(p - 1);
          --p;
        }
        g.at(p) = static_cast<uint8_t>(x);
      }
    }
    if (debug_) {
      std::string line;
      for (int j = 1; j <= m; ++j) line += rightAligned(g[j], 6);
      trace(line);
    }
  }

  void SORTEERWACHT(Rij& kand, int from, int to) const {
    std::array<uint8_t, MAXSPEL + 1> copy{};
    int len = 0;
    for (int q = from; q <= to; ++q) copy[static_cast<std::size_t>(len++)] = kand.at(q);
    auto points = [&](int idx) { return VOLG_[copy[static_cast<std::size_t>(idx)]].PUNTEN; };
    int lo = 0, hi = len - 1, out = from;
    while (lo <= hi) {
      const int p = points(hi);
      int s = hi;
      if (points(lo) != p)
        while (s > lo && points(s - 1) == p) --s;
      for (int q = s; q <= hi; ++q) kand.at(out++) = copy[static_cast<std::size_t>(q)];
      hi = s - 1;
    }
  }

  void KOPPELGROEP(Frame& f) {
    const Rij& g = f.GROEP;
    if (debug_) {
      std::string sel = "selekt:", wed = "wedstr:";
      for (int j = 1; j <= g.n; ++j) {
        sel += rightAligned(g[j], 4);
        wed += rightAligned(WEDSTRIJD_[g[j]], 4);
      }
      trace(sel);
      trace(wed);
    }
    if (g.n % 2 != 0 && control_.error) control_.error(txt::ODD_GROUP);
    const int a = g[1];
    for (int q = g.n; q >= 2; --q) {
      const int b = g[q];
      if (!isFree(b) || !in_.notMet(VOLG_[a].NUMMER, VOLG_[b].NUMMER)) continue;
      WEDSTRIJD_[a] = static_cast<uint8_t>(b);
      WEDSTRIJD_[b] = static_cast<uint8_t>(a);
      ++STATWED_;
      ++NIVO_;
      trail_.push_back(
          {static_cast<uint8_t>(VOLG_[a].NUMMER), static_cast<uint8_t>(VOLG_[b].NUMMER)});
      if (debug_) trace("Wedstrijd: " + std::to_string(a) + "-" + std::to_string(b));
      VULWACHT(f.WACHT, f.GROEP);
      if (ROOSTERKLAAR_) return;
      if (debug_) trace("Terug: " + std::to_string(a) + "-" + std::to_string(b));
      --NIVO_;
      trail_.pop_back();
      WEDSTRIJD_[a] = 0;
      WEDSTRIJD_[b] = 0;
      if (NIEUWWACHT_) return;
    }
  }

  SearchProgress view() const {
    SearchProgress v;
    v.steps = STATWED_;
    v.current = trail_;
    return v;
  }

  const PairingInput& in_;
  const SwissList& VOLG_;
  const int VULTEL_;
  const int MAXWEDSTR_;
  const bool plain_;
  const bool debug_;
  const SwissOptions& opt_;
  const SearchControl& control_;
  SearchPacer pacer_;
  std::array<uint64_t, MAXSPEL + 1> notMet_{};  // by position: positions not yet met
  MatchGraph graph_;  // the same, either way round, as vertices position - 1
  mutable PerfectMatchings perfect_{graph_};  // asked once graph_ is made; a cache
  RIJTYPE WEDSTRIJD_;
  bool ROOSTERKLAAR_ = false;
  bool NIEUWWACHT_ = false;
  bool symmetric_ = true;  // every pair has met seen from both sides, or from neither
  long STATWED_ = 0;
  long choices_ = 0;  // KIESWACHT calls, for SearchControl::maxChoices
  int NIVO_ = 0;
  std::vector<Pair> trail_;
  std::unordered_map<StepKey, bool, StepKeyHash> failed_;  // -> the NIEUWWACHT it leaves
};

}  // namespace

SwissResult pairSwiss(const PairingInput& in, const SwissOptions& opt,
                      const SearchControl& control) {
  SwissResult r;
  const int n = in.n;
  r.MAXWEDSTR = in.maxWedstr();
  r.round = r.MAXWEDSTR + 1;
  r.firstGame = (n / 2) * (r.round - 1) + 1;
  r.WEDSTRIJD.fill(0);
  if (!in.validOrder()) {
    r.outcome = PairingOutcome::BadOrder;
    return r;
  }
  if (const auto refused = in.refusal(opt.acceptUnequal)) {
    r.outcome = *refused;
    return r;
  }
  r.VULTEL = BOUWVOLG(in, r.VOLG);
  const bool debug = opt.DEBUG && opt.trace;
  if (debug)
    for (int p = 1; p <= r.VULTEL; ++p)
      opt.trace(rightAligned(p, 3) + " " + rightAligned(r.VOLG[p].NUMMER, 3) + " " +
                r.VOLG[p].NAAM.str());

  bool klaar = false;
  if (r.MAXWEDSTR == 0) {
    for (int p = 1; p <= r.VULTEL; ++p)
      r.WEDSTRIJD[p] = static_cast<uint8_t>(p % 2 != 0 ? p + 1 : p - 1);
    klaar = true;
  } else {
    SwissSearch search(in, r, opt.plain || debug, opt, control);
    try {
      search.run();
    } catch (const Stopped&) {
      r.STATWED = search.STATWED();
      r.steps = search.steps();
      r.outcome = PairingOutcome::Stopped;
      return r;
    }
    klaar = search.ROOSTERKLAAR();
    r.STATWED = search.STATWED();
    r.steps = search.steps();
    if (klaar) r.WEDSTRIJD = search.WEDSTRIJD();
  }
  if (!klaar) {
    r.outcome = PairingOutcome::NoPairing;
    return r;
  }
  for (int j = 1; j <= r.VULTEL; ++j) {
    const int w = r.WEDSTRIJD[j];
    if (w > j && w < 249) {
      const int white = r.VOLG[j].NUMMER, black = r.VOLG[w].NUMMER;
      r.pairs.push_back(
          kleurRegel(white, black, in.SPELER[white].KLEURVERH, in.SPELER[black].KLEURVERH));
    }
  }
  r.outcome = r.pairs.empty() ? PairingOutcome::NothingToPair : PairingOutcome::Paired;
  return r;
}

}  // namespace dam
