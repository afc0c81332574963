#include "pairing/swiss_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "base/number_format.h"
#include "data/text_ids.h"
#include "pairing/matching.h"
#include "store/real48.h"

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
    int c = 0;
    int k = 0;
  };

  bool isFree(int pos) const { return WEDSTRIJD_[pos] == 0; }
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
    if (symmetric_ && !perfect_.has(free)) {
      // Nothing below can complete the pairing. The group is paired among itself (it can be,
      // and how makes no difference to what follows) and the step that opens the next group
      // decides the NIEUWWACHT this step leaves.
      NIEUWWACHT_ = hopelessOpening(free & ~group, f.WACHT);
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

  // The NIEUWWACHT left by a step that opens the next group (empty group, the given players free
  // and waiting) when no complete pairing can follow. Each choice of floaters that passes both
  // checks clears NIEUWWACHT and goes down; the step leaves what the last such choice left. So
  // only that choice is followed: the choices are run through backwards to the first that
  // passes. Its group is paired among itself if it can be (else the flag stays clear) and the
  // next opening step, with the floaters waiting, decides.
  bool hopelessOpening(uint64_t free, const Rij& wacht) {
    StepKey key;
    const bool remember = keyOf(free, 0, wacht, key);
    if (remember) {
      auto it = failed_.find(key);
      if (it != failed_.end()) return it->second;
    }
    bool result = false;
    Rij kand;
    if (!openGroup(free, wacht, kand)) {
      result = wacht.n > 0;  // nobody left to pair: floaters still waiting
    } else {
      const int c = kand.n;
      Rij floaters, group;
      bool chosen = false;
      for (int k = c / 2; k >= 0 && !chosen; --k)
        chosen = lastChoice(free, kand, c, c % 2 + 2 * k, floaters, group);
      if (chosen) {
        const uint64_t g = maskOf(group);
        if (!g)
          result = hopelessOpening(free, floaters);
        else if (perfect_.has(g))
          result = hopelessOpening(free & ~g, floaters);
      }
    }
    if (remember) failed_.emplace(key, result);
    return result;
  }

  // KIESWACHT's choices of `still` more floaters among kand[1..last], latest first; stops at the
  // first that passes RESTMOGELIJK and GROEPMOGELIJK, leaving it in floaters and group.
  bool lastChoice(uint64_t free, const Rij& kand, int last, int still, Rij& floaters, Rij& group) {
    if (still > 0 && noChoicePasses(free, kand, last, floaters)) return false;
    if (still == 0) {
      group.n = 0;
      for (int q = 1; q <= kand.n; ++q)
        if (!contains(floaters, kand[q])) group.push(kand[q]);
      const uint64_t g = maskOf(group);
      return restPossible(free, g) && groupPossible(g);
    }
    for (int q = last; q >= still; --q) {
      floaters.push(kand[q]);
      if (lastChoice(free, kand, q - 1, still - 1, floaters, group)) return true;
      --floaters.n;
    }
    return false;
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
    for (f.k = 0; f.k <= f.c / 2; ++f.k) {
      KIESWACHT(f, f.c, f.c % 2 + 2 * f.k);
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
    if (!plain_ && !debug_ && still > 0 && still <= last &&
        noChoicePasses(freeMask(), f.KANDIDATEN, last, f.WACHT))
      return;
    if (still == 0 || still > last) {
      if (f.WACHT.n == f.c % 2 + 2 * f.k) {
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
  MatchGraph graph_;                  // the same, either way round, as vertices position - 1
  PerfectMatchings perfect_{graph_};  // asked once graph_ is made
  RIJTYPE WEDSTRIJD_;
  bool ROOSTERKLAAR_ = false;
  bool NIEUWWACHT_ = false;
  bool symmetric_ = true;  // every pair has met seen from both sides, or from neither
  long STATWED_ = 0;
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
