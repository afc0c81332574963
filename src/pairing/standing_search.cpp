#include "pairing/standing_search.h"

#include <algorithm>
#include <array>
#include <bit>

#include "pairing/matching.h"

namespace dam {

StandingOrders standingOrder(const PairingInput& in) {
  StandingOrders o;
  for (int e = 1; e <= in.n; ++e) {
    auto p = static_cast<uint8_t>(in.SORTNR[e]);
    o.SPELERNR[e] = o.TEGNR[e] = p;
    o.SPELERPLAATS[e] = o.TEGPLAATS[e] = static_cast<uint8_t>(e);
  }
  return o;
}

StandingOrders MAAKGROEPEN(const PairingInput& in) {
  const int n = in.n;
  StandingOrders o;
  std::array<int, 256> count{};  // WEDSTRPNT is a byte: every value has its count
  for (int p = 1; p <= n; ++p) ++count[in.SPELER[p].WEDSTRPNT];
  int np = 0, nt = 0;
  auto addPlayer = [&](int place) {
    if (place > n || np >= n) return;
    ++np;
    o.SPELERPLAATS[np] = static_cast<uint8_t>(place);
    o.SPELERNR[np] = static_cast<uint8_t>(in.SORTNR[place]);
  };
  auto addOpponent = [&](int place) {
    if (place > n || nt >= n) return;
    ++nt;
    o.TEGPLAATS[nt] = static_cast<uint8_t>(place);
    o.TEGNR[nt] = static_cast<uint8_t>(in.SORTNR[place]);
  };
  int s = 1;
  while (s <= n) {
    int e = s + count[in.SPELER[in.SORTNR[s]].WEDSTRPNT] - 1;
    if (e % 2 != 0) {
      for (int pl = s + 1; pl <= e; ++pl) addPlayer(pl);
      addPlayer(s);
    } else {
      for (int pl = s; pl <= e; ++pl) addPlayer(pl);
    }
    for (int pl = e; pl >= s; --pl) addOpponent(pl);
    s = e + 1;
  }
  return o;
}

namespace {

struct Stopped {};

inline VertexSet bit(int place) { return VertexSet{1} << (place - 1); }

// Sets of free places whose search failed, with the largest window it failed for: an open
// addressing table, as the search looks it up at every pair it tries.
class FailedSearches {
 public:
  FailedSearches() { clear(); }
  void clear() {
    slots_.assign(1024, Slot{});
    used_ = 0;
  }
  // The search of these free places is known to fail with this maximum window.
  bool fails(VertexSet free, int window) const {
    for (std::size_t i = slot(free);; i = (i + 1) & mask()) {
      if (slots_[i].free == free) return slots_[i].window >= window;
      if (slots_[i].free == kEmpty) return false;
    }
  }
  void add(VertexSet free, int window) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    std::size_t i = slot(free);
    while (slots_[i].free != kEmpty && slots_[i].free != free) i = (i + 1) & mask();
    if (slots_[i].free == kEmpty) {
      slots_[i] = {free, window};
      ++used_;
    } else if (slots_[i].window < window) {
      slots_[i].window = window;
    }
  }

 private:
  static constexpr VertexSet kEmpty = ~VertexSet{0};  // never a set of places 1..50
  struct Slot {
    VertexSet free = kEmpty;
    int window = 0;
  };
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t slot(VertexSet k) const {
    k ^= k >> 31;
    k *= 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(k >> 17) & mask();
  }
  void grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{});
    used_ = 0;
    for (const Slot& s : old)
      if (s.free != kEmpty) add(s.free, s.window);
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// The search runs on bit sets: places still free, and the entries of both orders whose places
// are still free (entry e is bit e - 1), so the player to pair and his candidates are found by
// bit scans in the order the search takes them.
class StandingSearch {
 public:
  StandingSearch(const PairingInput& in, const StandingOrders& o, bool plain,
                 const SearchControl& control)
      : in_(in), n_(in.n), plain_(plain), pacer_(control), match_(in.n / 2 + 3) {
    // Two places can be paired when their players differ and have not met, seen from either
    // side (the search asks the player it is pairing).
    for (int i = 1; i <= n_; ++i)
      for (int j = i + 1; j <= n_; ++j) {
        int a = in.SORTNR[i], b = in.SORTNR[j];
        if (a != b && (in.notMet(a, b) || in.notMet(b, a))) graph_.addEdge(i - 1, j - 1);
      }
    for (int e = 1; e <= n_; ++e) {
      spelerPlaats_[e] = o.SPELERPLAATS[e];
      spelerNr_[e] = o.SPELERNR[e];
      tegPlaats_[e] = o.TEGPLAATS[e];
      tegNr_[e] = o.TEGNR[e];
      spelerEntry_[o.SPELERPLAATS[e]] = e;
      tegEntry_[o.TEGPLAATS[e]] = e;
    }
    for (int e = 1; e <= n_; ++e)
      for (int q = 1; q <= n_; ++q)
        if (tegNr_[q] != spelerNr_[e] && in.notMet(spelerNr_[e], tegNr_[q]))
          candidates_[e] |= entry(q);
  }

  // One search from the top with the given top-level limit.
  bool run(Arr<uint8_t, 1, MAXSPEL>& marks, int limit, bool widest) {
    GEKOPPELD_ = marks;
    free_ = freeSpeler_ = freeTeg_ = 0;
    for (int j = 1; j <= n_; ++j)
      if (GEKOPPELD_[j] == 0) {
        free_ |= bit(j);
        freeSpeler_ |= entry(spelerEntry_[j]);
        freeTeg_ |= entry(tegEntry_[j]);
      }
    widest_ = widest;
    limit_ = limit;
    GEVONDEN_ = false;
    if (!plain_ && !hasPerfectMatching(graph_, free_, &match_[1])) return false;
    ZOEKINDELING(1, limit);
    if (GEVONDEN_) marks = GEKOPPELD_;
    return GEVONDEN_;
  }
  // The top-level limits change; a node's outcome does not depend on them, so failures are kept.
  // Only the last, widest search behaves otherwise and starts afresh.
  void forgetFailures() { failed_.clear(); }
  long steps() const { return pacer_.steps(); }

 private:
  static VertexSet entry(int e) { return VertexSet{1} << (e - 1); }
  static VertexSet entriesUpTo(int e) { return e >= 64 ? ~VertexSet{0} : entry(e + 1) - 1; }

  void widen(int& W, bool forward) const {
    if (forward) {
      ++W;
      if (W > 5) ++W;
      if (W > n_ / 6 && W < n_) W = n_ - 1;
      if (in_.SOORTKOMP == 2) W = n_ - 1;
    } else {
      W += n_ / 10;
      if (W > n_ / 5 && W < n_) W = n_ - 1;
    }
  }

  void ZOEKINDELING(int depth, int maxWindow) {
    const VertexSet key = free_;
    if (!plain_ && failed_.fails(key, maxWindow)) return;
    const bool forward = depth % 3 != 0;
    // Forward: the first free entry 1..n-1, else n; backward: the last free entry n..2, else 1.
    int P;
    if (forward) {
      const VertexSet f = freeSpeler_ & entriesUpTo(n_ - 1);
      P = f ? std::countr_zero(f) + 1 : n_;
    } else {
      const VertexSet f = freeSpeler_ & ~entriesUpTo(1);
      P = f ? 64 - std::countl_zero(f) : 1;
    }
    if (!(freeSpeler_ & entry(P))) {  // every player is paired or absent
      GEVONDEN_ = true;
      return;
    }
    int W = (depth > 20 || in_.SOORTKOMP == 2) ? n_ - 1 : 1;
    bool tookWidest = false;
    for (;;) {
      // The marks are the same before every candidate of a pass, so its candidates are known
      // at its start: free, another player, not met, within the window.
      if (forward) {
        VertexSet c = freeTeg_ & candidates_[P] & entriesUpTo(std::min(n_, P + W));
        for (; c && !GEVONDEN_; c &= c - 1) tryOpponent(depth, P, std::countr_zero(c) + 1, W);
      } else {
        VertexSet c = freeTeg_ & candidates_[P] & ~entriesUpTo(std::max(1, P - W) - 1);
        for (; c && !GEVONDEN_; c &= ~entry(64 - std::countl_zero(c)))
          tryOpponent(depth, P, 64 - std::countl_zero(c), W);
      }
      if (GEVONDEN_) return;
      const int before = W;
      widen(W, forward);
      if (W == before) {
        // Another pass would repeat this one. Only the widest search lets the node try the
        // widest window once before it gives up.
        if (widest_ && !tookWidest && W < n_ - 1) {
          W = n_ - 1;
          tookWidest = true;
        } else {
          break;
        }
      }
      if (W > maxWindow) break;
    }
    if (!plain_) failed_.add(key, maxWindow);
  }

  void take(int place, int partner) {
    GEKOPPELD_[place] = static_cast<uint8_t>(partner);
    free_ &= ~bit(place);
    freeSpeler_ &= ~entry(spelerEntry_[place]);
    freeTeg_ &= ~entry(tegEntry_[place]);
  }
  void release(int place) {
    GEKOPPELD_[place] = 0;
    free_ |= bit(place);
    freeSpeler_ |= entry(spelerEntry_[place]);
    freeTeg_ |= entry(tegEntry_[place]);
  }

  void tryOpponent(int depth, int P, int Q, int W) {
    const int pl = spelerPlaats_[P], tp = tegPlaats_[Q];
    if (pacer_.step([&] { return view(); })) throw Stopped{};
    // A child known to fail is not entered: it would return at once.
    if (!plain_ && failed_.fails(free_ & ~(bit(pl) | bit(tp)), W)) return;
    take(pl, tp);
    take(tp, pl);
    trail_.push_back({static_cast<uint8_t>(spelerNr_[P]), static_cast<uint8_t>(tegNr_[Q])});
    bool hopeful = true;
    if (!plain_) {
      // The players left must still have a perfect matching among pairs that have not met.
      match_[depth + 1] = match_[depth];
      hopeful = repairAfterPair(graph_, free_, pl - 1, tp - 1, match_[depth + 1]);
    }
    if (hopeful) ZOEKINDELING(depth + 1, W);
    if (!GEVONDEN_) {
      release(pl);
      release(tp);
      trail_.pop_back();
    }
  }

  SearchProgress view() const {
    SearchProgress v;
    v.steps = pacer_.steps();
    v.limit = limit_;
    v.current = trail_;
    return v;
  }

  const PairingInput& in_;
  const int n_;
  const bool plain_;
  SearchPacer pacer_;
  MatchGraph graph_;
  std::vector<Matching> match_;  // per depth: a perfect matching of the places still free
  FailedSearches failed_;
  std::vector<Pair> trail_;
  // The orders as plain arrays (entry 1..n), and the entry of each place in them.
  std::array<int, MAXSPEL + 1> spelerPlaats_{}, spelerNr_{}, tegPlaats_{}, tegNr_{};
  std::array<int, MAXSPEL + 1> spelerEntry_{}, tegEntry_{};
  std::array<VertexSet, MAXSPEL + 1> candidates_{};  // by pairing entry: opponent entries
  Arr<uint8_t, 1, MAXSPEL> GEKOPPELD_;
  VertexSet free_ = 0, freeSpeler_ = 0, freeTeg_ = 0;
  bool widest_ = false;
  int limit_ = 0;
  bool GEVONDEN_ = false;
};

}  // namespace

StandingResult pairByStanding(const PairingInput& in, const StandingOptions& opt,
                              const SearchControl& control) {
  StandingResult r;
  const int n = in.n;
  r.round = 1 + in.maxWedstr();
  r.firstGame = (r.round - 1) * (n / 2) + 1;
  r.GEKOPPELD.fill(0);
  if (!in.validOrder()) {
    r.outcome = PairingOutcome::BadOrder;
    return r;
  }
  for (int j = 1; j <= n; ++j)
    if (in.absent[j]) r.GEKOPPELD[j] = 255;
  if (const auto refused = in.refusal(opt.acceptUnequal)) {
    r.outcome = *refused;
    return r;
  }
  const bool byStandings =
      in.SOORTKOMP == 1 || (in.SOORTKOMP == 2 && n >= 1 && in.SPELER[1].WEDSTR == 0);
  r.orders = byStandings ? standingOrder(in) : MAAKGROEPEN(in);

  StandingSearch search(in, r.orders, opt.plain, control);
  bool found = false;
  try {
    int w = 1;
    while (!found && w < n) {
      r.limit = w;
      found = search.run(r.GEKOPPELD, w, false);
      ++w;
      if (w > 5) ++w;
      if (w > n / 6 && w < n) w = n - 1;
    }
    if (!found && n >= 2) {
      search.forgetFailures();
      r.limit = n - 1;
      found = search.run(r.GEKOPPELD, n - 1, true);
      r.widestSearch = found;
    }
  } catch (const Stopped&) {
    r.steps = search.steps();
    r.outcome = PairingOutcome::Stopped;
    return r;
  }
  r.steps = search.steps();
  if (!found) {
    r.outcome = PairingOutcome::NoPairing;
    return r;
  }
  for (int i = 1; i <= n; ++i) {
    const int g = r.GEKOPPELD[i];
    if (g > i && g < 255) {
      const int white = in.SORTNR[i], black = in.SORTNR[g];
      r.pairs.push_back(
          kleurRegel(white, black, in.SPELER[white].KLEURVERH, in.SPELER[black].KLEURVERH));
    }
  }
  r.outcome = r.pairs.empty() ? PairingOutcome::NothingToPair : PairingOutcome::Paired;
  return r;
}

}  // namespace dam
