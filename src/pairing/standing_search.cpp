#include "pairing/standing_search.h"

#include <algorithm>
#include <array>
#include <unordered_map>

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

class StandingSearch {
 public:
  StandingSearch(const PairingInput& in, const StandingOrders& o, bool plain,
                 const SearchControl& control)
      : in_(in), n_(in.n), o_(o), plain_(plain), pacer_(control), match_(in.n / 2 + 3) {
    // Two places can be paired when their players differ and have not met, seen from either
    // side (the search asks the player it is pairing).
    for (int i = 1; i <= n_; ++i)
      for (int j = i + 1; j <= n_; ++j) {
        int a = in.SORTNR[i], b = in.SORTNR[j];
        if (a != b && (in.notMet(a, b) || in.notMet(b, a))) graph_.addEdge(i - 1, j - 1);
      }
  }

  // One search from the top with the given top-level limit.
  bool run(Arr<uint8_t, 1, MAXSPEL>& marks, int limit, bool widest) {
    GEKOPPELD_ = marks;
    free_ = 0;
    for (int j = 1; j <= n_; ++j)
      if (GEKOPPELD_[j] == 0) free_ |= bit(j);
    widest_ = widest;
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
  bool isFree(int place) const { return GEKOPPELD_[place] == 0; }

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
    if (!plain_) {
      auto it = failed_.find(key);
      if (it != failed_.end() && it->second >= maxWindow) return;
    }
    const bool forward = depth % 3 != 0;
    int P;
    if (forward) {
      P = n_;
      for (int e = 1; e <= n_ - 1; ++e)
        if (isFree(o_.SPELERPLAATS[e])) {
          P = e;
          break;
        }
    } else {
      P = 1;
      for (int e = n_; e >= 2; --e)
        if (isFree(o_.SPELERPLAATS[e])) {
          P = e;
          break;
        }
    }
    if (!isFree(o_.SPELERPLAATS[P])) {  // every player is paired or absent
      GEVONDEN_ = true;
      return;
    }
    int W = (depth > 20 || in_.SOORTKOMP == 2) ? n_ - 1 : 1;
    bool tookWidest = false;
    for (;;) {
      if (forward) {
        for (int Q = 1; Q <= n_ && Q <= P + W && !GEVONDEN_; ++Q) tryOpponent(depth, P, Q, W);
      } else {
        for (int Q = n_; Q >= 1 && Q >= P - W && !GEVONDEN_; --Q) tryOpponent(depth, P, Q, W);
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
    if (!plain_) {
      int& m = failed_[key];
      m = std::max(m, maxWindow);
    }
  }

  void tryOpponent(int depth, int P, int Q, int W) {
    const int pl = o_.SPELERPLAATS[P], tp = o_.TEGPLAATS[Q];
    const int p = o_.SPELERNR[P], q = o_.TEGNR[Q];
    if (!isFree(tp) || q == p || !in_.notMet(p, q)) return;
    if (pacer_.step([&] { return view(W); })) throw Stopped{};
    GEKOPPELD_[pl] = static_cast<uint8_t>(tp);
    GEKOPPELD_[tp] = static_cast<uint8_t>(pl);
    free_ &= ~(bit(pl) | bit(tp));
    trail_.push_back({static_cast<uint8_t>(p), static_cast<uint8_t>(q)});
    bool hopeful = true;
    if (!plain_) {
      // The players left must still have a perfect matching among pairs that have not met.
      match_[depth + 1] = match_[depth];
      hopeful = repairAfterPair(graph_, free_, pl - 1, tp - 1, match_[depth + 1]);
    }
    if (hopeful) ZOEKINDELING(depth + 1, W);
    if (!GEVONDEN_) {
      GEKOPPELD_[pl] = 0;
      GEKOPPELD_[tp] = 0;
      free_ |= bit(pl) | bit(tp);
      trail_.pop_back();
    }
  }

  SearchProgress view(int W) const {
    SearchProgress v;
    v.steps = pacer_.steps();
    v.limit = W;
    v.current = trail_;
    return v;
  }

  const PairingInput& in_;
  const int n_;
  const StandingOrders& o_;
  const bool plain_;
  SearchPacer pacer_;
  MatchGraph graph_;
  std::vector<Matching> match_;  // per depth: a perfect matching of the places still free
  std::unordered_map<VertexSet, int> failed_;  // free places -> largest window known to fail
  std::vector<Pair> trail_;
  Arr<uint8_t, 1, MAXSPEL> GEKOPPELD_;
  VertexSet free_ = 0;
  bool widest_ = false;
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
  if (in.presentCount() % 2 != 0) {
    r.outcome = PairingOutcome::OddCount;
    return r;
  }
  if (!opt.acceptUnequal && in.unequalGames()) {
    r.outcome = PairingOutcome::UnequalGames;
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
      r.widestSearch = true;
      found = search.run(r.GEKOPPELD, n - 1, true);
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
