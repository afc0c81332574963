#include "pairing/standing_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <memory>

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

// A map from sets (of at most 63 places or entries, so never all ones) to small values: an open
// addressing table, as the searches look sets up at every pair they try.
template <typename Value>
class SetTable {
 public:
  SetTable() { clear(); }
  // Empty, with room for size / 2 sets before it grows (size a power of two).
  void clear(std::size_t size = 1024) {
    slots_.assign(size, Slot{});
    used_ = 0;
  }
  const Value* find(VertexSet key) const {
    for (std::size_t i = slot(key);; i = (i + 1) & mask()) {
      if (slots_[i].key == key) return &slots_[i].value;
      if (slots_[i].key == kEmpty) return nullptr;
    }
  }
  // The value of this set; `made` tells whether it is new (and Value{}).
  Value& at(VertexSet key, bool& made) {
    if (2 * (used_ + 1) > slots_.size()) grow();
    std::size_t i = slot(key);
    while (slots_[i].key != kEmpty && slots_[i].key != key) i = (i + 1) & mask();
    made = slots_[i].key == kEmpty;
    if (made) {
      slots_[i].key = key;
      ++used_;
    }
    return slots_[i].value;
  }

 private:
  static constexpr VertexSet kEmpty = ~VertexSet{0};
  struct Slot {
    VertexSet key = kEmpty;
    Value value{};
  };
  std::size_t mask() const { return slots_.size() - 1; }
  std::size_t slot(VertexSet k) const {
    k ^= k >> 31;
    k *= 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(k >> 17) & mask();
  }
  void grow() {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old) {
      if (s.key == kEmpty) continue;
      std::size_t i = slot(s.key);
      while (slots_[i].key != kEmpty) i = (i + 1) & mask();
      slots_[i] = s;
    }
  }
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

// Sets of free places whose search failed, with the largest window it failed for.
class FailedSearches {
 public:
  void clear() { table_.clear(); }
  // The search of these free places is known to fail with this maximum window.
  bool fails(VertexSet free, int window) const {
    const int* w = table_.find(free);
    return w && *w >= window;
  }
  void add(VertexSet free, int window) {
    bool made;
    int& w = table_.at(free, made);
    w = made ? window : std::max(w, window);
  }

 private:
  SetTable<int> table_;
};

// How often a check skipped a branch, to make it only where it pays.
struct Gate {
  long calls = 0, skips = 0, idle = 0;  // checks made, branches they skipped, checks left out
  // Made for the first `warm` times and while it skips one branch in eight; otherwise every
  // `every`-th time, to see whether that has changed.
  bool due(long warm, long every) {
    if (calls < warm || skips * 8 >= calls) return true;
    return ++idle % every == 0;
  }
  void count(bool ok) {
    ++calls;
    skips += ok ? 0 : 1;
  }
};

// The search runs on bit sets: places still free, and the entries of both orders whose places
// are still free (entry e is bit e - 1), so the player to pair and his candidates are found by
// bit scans in the order the search takes them.
//
// Beside the plain search it skips branches that cannot hold a complete pairing. Each skip is
// safe for the same reason: the search is depth first and takes its branches in a fixed order,
// so leaving out a branch in which no complete pairing is reached changes nothing but the count
// of pairs tried; the first complete pairing, and the top-level limit it is found at, stay the
// same. The checks, each of them only ever true of such a branch:
//  - a set of free places whose search failed before, with at least the same passes (see
//    FailedSearches and ZOEKINDELING);
//  - free places without a perfect matching among pairs that have not met: every complete
//    pairing below is one;
//  - free places without enough of a matching among the pairs the windows, the turns and the
//    deadlines below still allow (see slotsAllow);
//  - a child below which a look-ahead in the widest window finds no complete pairing (see
//    completes), which also keeps what it learns.
// Making a check or leaving it out changes only how soon a hopeless branch is left, so the
// costlier ones are made only where they pay (see worthSlotCheck).
class StandingSearch {
 public:
  StandingSearch(const PairingInput& in, const StandingOrders& o, const StandingOptions& opt,
                 const SearchControl& control)
      : in_(in),
        n_(in.n),
        plain_(opt.plain),
        quickSteps_(opt.quickSteps),
        pacer_(control),
        match_(in.n / 2 + 3) {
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
    present_ = free_;
    if (widest != widest_ || passes_[0].empty()) {
      widest_ = widest;
      makePasses();
      halvesMade_ = false;  // the windows below have changed
    }
    limit_ = limit;
    lastDepth_ = std::popcount(free_) / 2;
    GEVONDEN_ = false;
    if (!plain_) {
      if (!hasPerfectMatching(graph_, free_, &match_[1])) return false;
      // A limit the windows cannot complete is left at once, once searches have grown long.
      if (pacer_.steps() > quickSteps_ && (!slotsAllow(1, limit) || !halvesAllow(1, limit)))
        return false;
    }
    ZOEKINDELING(1, limit);
    if (GEVONDEN_) marks = GEKOPPELD_;
    return GEVONDEN_;
  }
  // The top-level limits change; a node's outcome does not depend on them, so failures are kept.
  // Only the last, widest search behaves otherwise and starts afresh.
  void forgetFailures() {
    failed_.clear();
    completed_.clear();
  }
  long steps() const { return pacer_.steps(); }

 private:
  static VertexSet entry(int e) { return VertexSet{1} << (e - 1); }
  static VertexSet entriesUpTo(int e) { return e >= 64 ? ~VertexSet{0} : entry(e + 1) - 1; }

  // The windows of a node's passes, in order.
  struct Passes {
    std::array<int, 2 * MAXSPEL> w{};
    int count = 0;
    int widest() const { return w[count - 1]; }
  };

  void widen(int& W, bool forward) const {
    if (forward) {
      ++W;
      if (W > 5) ++W;
      if (W > n_ / 6 && W < n_) W = n_ - 1;
      if (swiss()) W = n_ - 1;
    } else {
      W += n_ / 10;
      if (W > n_ / 5 && W < n_) W = n_ - 1;
    }
  }

  // A node starts with window 1, or n - 1 deeper than depth 20 and in system 2, and that pass is
  // always made. Each further pass widens the window while it stays within the caller's window.
  // A window that no longer grows would repeat the pass and ends the node; only the widest search
  // lets such a node try the widest window once first. The passes depend on the direction, the
  // first window and the caller's window alone, so they are worked out once per search.
  static int passClass(bool forward, bool wideStart) {
    return (forward ? 1 : 0) + (wideStart ? 2 : 0);
  }
  bool swiss() const { return scoringSystem(in_.SOORTKOMP) == ScoringSystem::Swiss; }
  bool wideStart(int depth) const { return depth > 20 || swiss(); }
  void makePasses() {
    for (int k = 0; k < 4; ++k) {
      const bool forward = (k & 1) != 0;
      passes_[k].assign(static_cast<std::size_t>(n_ + 2), Passes{});
      for (int maxWindow = 0; maxWindow <= n_ + 1; ++maxWindow) {
        Passes& p = passes_[k][static_cast<std::size_t>(maxWindow)];
        int W = (k & 2) ? n_ - 1 : 1;
        bool tookWidest = false;
        for (;;) {
          p.w[static_cast<std::size_t>(p.count++)] = W;
          const int before = W;
          widen(W, forward);
          if (W == before) {
            if (widest_ && !tookWidest && W < n_ - 1) {
              W = n_ - 1;
              tookWidest = true;
            } else {
              break;
            }
          }
          if (W > maxWindow) break;
        }
      }
    }
  }
  const Passes& passes(int depth, int maxWindow) const {
    const int k = passClass(depth % 3 != 0, wideStart(depth));
    return passes_[k][static_cast<std::size_t>(std::clamp(maxWindow, 0, n_ + 1))];
  }

  // What the pairs below a node can still be. Take a node at depth d with caller's window M and
  // free places F, and any complete pairing reached below it; its pairs are made at depths
  // d..D, D the depth of the last pair (fixed by the number of players present).
  //  - Windows: the node's passes use windows up to U(d), the widest of passes(d, M), and each
  //    child gets its pass's window as caller's window, so at depth s the windows reach at most
  //    U(s) = the widest of passes(s, U(s - 1)) (a wider caller's window never gives fewer
  //    passes). Beyond depth 20 every node starts with the widest window: pairs made there are
  //    "wild" and only need not to have met.
  //  - The pair made at a forward depth s is P-Q with P the first free entry of the pairing
  //    order, Q after it, and t(Q) <= e(P) + W (e: pairing entry, t: opponent entry, W <=
  //    U(s)); at a backward depth, P is the last free entry, Q before it, t(Q) >= e(P) - W.
  //  - Deadlines: a free place with r free entries up to and including its own in the pairing
  //    order is paired by the r-th forward depth from d at the latest (each forward depth takes
  //    the first free entry, which is it or one before it); likewise with the r-th backward
  //    depth counted from the end. So it is paired at depth dl(x) or before.
  //  - Earliest turn: for x to be P at a forward depth s, the a free entries before x must be
  //    paired at depths d..s-1: a forward depth pairs at most two of them, a backward depth at
  //    most one (its P is x or after x, while x is free), so 2 f(d, s) + b(d, s) >= a with f, b
  //    the forward and backward depths in d..s-1. The same holds backward, counted from the end.
  // A pair x-y as a forward pair (x first) is therefore possible only at a forward depth s <= 20
  // that x's earliest turn allows, with s <= dl(x), s <= dl(y) and t(y) <= e(x) + U(s); as U and
  // the deadlines only shrink with s, the first such depth decides. Likewise backward. The
  // forward pairs at depths d..20 form a matching of the possible forward pairs, one pair per
  // forward depth; the backward pairs likewise; together they are a matching of both kinds with
  // a pair for every depth d..20, and the wild pairs pair all the rest. Free places for which
  // one of these matchings is too small have no complete pairing below.
  bool slotsAllow(int depth, int maxWindow) {
    if (fwdPartners_.empty()) makePartners();
    const int last = lastDepth_;
    if (depth > last) return true;
    std::array<int, 2 * MAXSPEL> U{};
    std::array<int, MAXSPEL + 1> fwdSlot{}, bwdSlot{};
    int nf = 0, nb = 0, tame = depth - 1;  // forward and backward depths; last depth not wild
    for (int s = depth, m = maxWindow; s <= last; ++s) {
      const auto i = static_cast<std::size_t>(s);
      if (!wideStart(s)) {
        U[i] = m = passes(s, m).widest();
        tame = s;
      }
      if (s % 3 != 0)
        fwdSlot[static_cast<std::size_t>(++nf)] = s;
      else
        bwdSlot[static_cast<std::size_t>(++nb)] = s;
    }
    if (tame < depth) return true;  // every pair below is wild
    constexpr int kNever = 1000;
    auto nth = [](const std::array<int, MAXSPEL + 1>& slots, int count, int r) {
      return r <= count ? slots[static_cast<std::size_t>(r)] : kNever;
    };
    // Deadlines by place, and the free places still free at each depth by those deadlines.
    std::array<int, MAXSPEL + 1> deadline{}, before{}, after{};
    std::array<VertexSet, 2 * MAXSPEL> alive{};
    int r = 0;
    for (VertexSet f = freeSpeler_; f; f &= f - 1) {
      const int pl = spelerPlaats_[std::countr_zero(f) + 1];
      before[pl] = r++;
      deadline[pl] = nth(fwdSlot, nf, r);
    }
    const int free = r;
    for (VertexSet f = freeSpeler_; f; f &= f - 1) {
      const int pl = spelerPlaats_[std::countr_zero(f) + 1];
      after[pl] = free - 1 - before[pl];
      deadline[pl] = std::min(deadline[pl], nth(bwdSlot, nb, after[pl] + 1));
      alive[static_cast<std::size_t>(std::min(deadline[pl], tame))] |= bit(pl);
    }
    for (int s = tame - 1; s >= depth; --s)
      alive[static_cast<std::size_t>(s)] |= alive[static_cast<std::size_t>(s + 1)];
    // Where the P of each depth can reach. The free entries before the P of a forward depth s
    // were paired at depths d..s-1, at most two by a forward depth and one by a backward depth
    // (whose P is after it, as it is still free), so it is one of the first 1 + 2 f + b free
    // entries (f, b: the forward and backward depths in d..s-1), and its partner one of theirs
    // within U(s), still free. Likewise backward, from the end.
    std::array<int, MAXSPEL + 1> ord{};
    {
      int i = 0;
      for (VertexSet f = freeSpeler_; f; f &= f - 1)
        ord[static_cast<std::size_t>(i++)] = std::countr_zero(f) + 1;
    }
    std::array<int, 2 * MAXSPEL> reachEdge{};  // forward: the last entry reached; backward: first
    // Running unions of the partners of the first (last) k free entries, per direction.
    VertexSet fwdUnion = 0, bwdUnion = 0;
    int fwdK = 0, bwdK = 0, fwdU = -1, bwdU = -1;
    for (int s = depth, f = 0, b = 0; s <= tame; ++s) {
      const auto i = static_cast<std::size_t>(s);
      const bool forward = s % 3 != 0;
      // The P is at most this far in: the entries before it were paired two by each depth of
      // its own direction and one by each depth of the other that reaches that far.
      const int own = forward ? f : b, other = forward ? b : f;
      int k = std::min(free, 1 + 2 * own + other);
      for (; k > 1 + 2 * own; --k) {
        const int e = ord[static_cast<std::size_t>(forward ? k - 1 : free - k)];
        int reaching = 0;
        for (int t = depth; t < s; ++t) {
          if ((t % 3 != 0) == forward) continue;
          const int edge = reachEdge[static_cast<std::size_t>(t)];
          reaching += forward ? edge < e : edge > e;
        }
        if (k - 1 <= 2 * own + reaching) break;
      }
      (forward ? f : b) += 1;
      VertexSet& un = forward ? fwdUnion : bwdUnion;
      int& done = forward ? fwdK : bwdK;
      int& lastU = forward ? fwdU : bwdU;
      if (lastU != U[i]) {
        un = 0;
        done = 0;
        lastU = U[i];
      }
      for (; done < k; ++done) {
        const int e = ord[static_cast<std::size_t>(forward ? done : free - 1 - done)];
        un |= forward ? forwardPartners(e, U[i]) : backwardPartners(e, U[i]);
      }
      VertexSet reach = un;
      reach &= alive[i];
      int edge = s % 3 != 0 ? 0 : kNever;
      for (; reach; reach &= reach - 1) {
        const int e = spelerEntry_[std::countr_zero(reach) + 1];
        edge = s % 3 != 0 ? std::max(edge, e) : std::min(edge, e);
      }
      reachEdge[i] = edge;
    }
    // The partners each free place may have as a forward P, as a backward P. The a free
    // entries before x must be paired before x is a forward P at depth s: a forward depth pairs
    // at most two of them, a backward depth at most one, and only one that reaches before x.
    std::array<VertexSet, MAXSPEL + 1> asFwd{}, asBwd{};
    int fwdPairs = 0, bwdPairs = 0;
    for (int k = 1; k <= nf; ++k) fwdPairs += fwdSlot[static_cast<std::size_t>(k)] <= tame;
    for (int k = 1; k <= nb; ++k) bwdPairs += bwdSlot[static_cast<std::size_t>(k)] <= tame;
    for (VertexSet f = free_; f; f &= f - 1) {
      const int pl = std::countr_zero(f) + 1;
      const int ex = spelerEntry_[pl];
      int fwdCap = 0, bwdCap = 0;
      bool fwdDone = false, bwdDone = false;
      for (int s = depth; s <= std::min(tame, deadline[pl]) && !(fwdDone && bwdDone); ++s) {
        const auto i = static_cast<std::size_t>(s);
        if (s % 3 != 0) {
          if (!fwdDone && fwdCap >= before[pl]) {
            asFwd[pl] = forwardPartners(ex, U[i]) & alive[i];
            fwdDone = true;
          }
          fwdCap += 2;
          bwdCap += reachEdge[i] > ex ? 1 : 0;
        } else {
          if (!bwdDone && bwdCap >= after[pl]) {
            asBwd[pl] = backwardPartners(ex, U[i]) & alive[i];
            bwdDone = true;
          }
          bwdCap += 2;
          fwdCap += reachEdge[i] < ex ? 1 : 0;
        }
      }
    }
    // Both ends of each pair know it.
    auto join = [&](MatchGraph& g, const std::array<VertexSet, MAXSPEL + 1>& a,
                    const std::array<VertexSet, MAXSPEL + 1>* b) {
      for (VertexSet f = free_; f; f &= f - 1) {
        const int pl = std::countr_zero(f) + 1;
        VertexSet y = a[pl] | (b ? (*b)[pl] : 0);
        g.adj[pl - 1] |= y;
        for (; y; y &= y - 1) g.adj[std::countr_zero(y)] |= bit(pl);
      }
    };
    MatchGraph any;
    join(any, asFwd, &asBwd);
    // Before x is a forward P at a depth up to 20, every free entry before it is paired there,
    // by pairs of the kinds above. When those entries have no such pair with anybody after them
    // and cannot all be paired among themselves, neither x nor anybody after it is ever a forward
    // P there. Likewise backward, from the end.
    auto blockFrom = [&](bool forward, std::array<VertexSet, MAXSPEL + 1>& asP) {
      VertexSet seen = 0, reach = 0;
      bool blocked = false;
      for (VertexSet f = freeSpeler_; f;) {
        const int e = forward ? std::countr_zero(f) + 1 : 64 - std::countl_zero(f);
        f &= ~entry(e);
        const int pl = spelerPlaats_[e];
        if (!blocked && seen && !(reach & ~seen) &&
            (std::popcount(seen) % 2 != 0 || !hasPerfectMatching(any, seen)))
          blocked = true;
        if (blocked) asP[pl] = 0;
        seen |= bit(pl);
        reach |= any.adj[pl - 1];
      }
    };
    blockFrom(true, asFwd);
    blockFrom(false, asBwd);
    MatchGraph fg, bg, both;
    join(fg, asFwd, nullptr);
    join(bg, asBwd, nullptr);
    for (int v = 0; v < n_; ++v)
      both.adj[static_cast<std::size_t>(v)] =
          fg.adj[static_cast<std::size_t>(v)] | bg.adj[static_cast<std::size_t>(v)];
    // Each starts from the matching the node above left (what no longer fits is dropped).
    std::array<Matching, 3>& m = slotMatch_[static_cast<std::size_t>(depth)];
    m = slotMatch_[static_cast<std::size_t>(depth - 1)];
    return coversAllBut(fg, free_, free - 2 * fwdPairs, m[0]) &&
           coversAllBut(bg, free_, free - 2 * bwdPairs, m[1]) &&
           coversAllBut(both, free_, free - 2 * (fwdPairs + bwdPairs), m[2]);
  }
  // Whether the node at this depth, with this caller's window, can still reach a complete
  // pairing, seen one half at a time. Split the entries at k where entries 1..k of both orders
  // name the same places: the front half and the back half. While the front half has a free
  // player every forward P is in it (its entries come first), and while the back half has one
  // every backward P is in that. Follow one half exactly and the other only by its number of
  // free players and how far its P has come, with the windows U(s) of slotsAllow (no pass below
  // reaches wider):
  //  - a pair inside the half followed is made as the search makes it: its P, a candidate;
  //  - a P of the other half pairs two of its own players, or takes a player of the followed
  //    half that it could take as P. The P of the front half is its first free entry, so every
  //    entry of it before that P is taken and stays so: after the front half's P has been taken
  //    l times, its first l entries present are taken, and with c of its players free its P is
  //    at one of the entries l + 1 .. (those present) - c + 1. Likewise the P of the back half
  //    is its last free entry: after l times its last l are taken, and the P is at one of the
  //    entries c .. (those present) - l;
  //  - a P of the followed half may take a player of the other half that is a candidate and
  //    present in this search outside the l entries taken: the other half loses one;
  //  - once the other half is empty the followed one goes on exactly; once the followed half
  //    is empty the rest is taken as possible.
  // Every sequence of pairs the search can make below the node is one of these, so when none
  // completes there is no complete pairing below it. What a state gives depends on the split,
  // the half followed, its free places, the other's count and l, and the window U of its depth
  // alone (the players present, the depths and the partners are fixed for the search), so its
  // outcome is kept for all later checks of the search. A check that grows too long counts as
  // passed.
  //
  // The halves are checked one at a time, the smallest followed half first (the cheapest, and
  // the one a count of the other half constrains most); each check has its own budget of
  // states, and one that runs out is passed over for the next.
  bool halvesAllow(int depth, int maxWindow) {
    if (fwdPartners_.empty()) makePartners();
    if (!halvesMade_) makeHalves();
    if (halfSpent_ > kHalfBudget) return true;
    struct Task {
      int size, task;
    };
    std::array<Task, 2 * MAXSPEL> tasks{};
    int count = 0;
    for (std::size_t i = 0; i < halves_.size(); ++i) {
      const VertexSet front = freeSpeler_ & halves_[i].front, back = freeSpeler_ & ~front;
      if (!front || !back) continue;
      const int t = 2 * static_cast<int>(i);
      tasks[static_cast<std::size_t>(count++)] = {std::popcount(front), t + 1};
      tasks[static_cast<std::size_t>(count++)] = {std::popcount(back), t};
    }
    std::stable_sort(tasks.begin(), tasks.begin() + count,
                     [](const Task& a, const Task& b) { return a.size < b.size; });
    for (int i = 0; i < count && halfSpent_ <= kHalfBudget; ++i) {
      const int t = tasks[static_cast<std::size_t>(i)].task;
      Gate& gate = halfTaskGates_[static_cast<std::size_t>(t)];
      // One that has never refused is made more seldom.
      if (!gate.due(4, gate.skips > 0 ? 16 : 64)) continue;
      const Half& h = halves_[static_cast<std::size_t>(t / 2)];
      const VertexSet front = freeSpeler_ & h.front, back = freeSpeler_ & ~front;
      const bool followFront = (t & 1) != 0;
      const VertexSet half = followFront ? front : back;
      const VertexSet other = followFront ? back : front;
      // The entries of the other half present before its first free one (front), after its
      // last free one (back): taken.
      const VertexSet present = followFront ? h.backPresent : h.frontPresent;
      const int l = followFront
                        ? std::popcount(present & ~entriesUpTo(63 - std::countl_zero(other) + 1))
                        : std::popcount(present & entriesUpTo(std::countr_zero(other)));
      halfNodes_ = 0;
      bool ok = true;
      try {
        ok = halfSearch(t, half, std::popcount(other), l, depth, maxWindow);
      } catch (const Stopped&) {
      }
      halfSpent_ += halfNodes_;
      gate.count(ok);
      if (!ok) return false;
    }
    return true;
  }
  // The splits: for each k with the same places in entries 1..k of both orders, entries 1..k,
  // and the entries of the players present in either half (as a list in order and as a set).
  // Check t follows the front half of split t / 2 when t is odd, its back half when even.
  struct Half {
    VertexSet front = 0;
    std::vector<int> frontEntries, backEntries;
    VertexSet frontPresent = 0, backPresent = 0;
    // Per check (back, front followed): where the key's fields lie (see halfKey), and by l the
    // entries of the other half present outside the l taken.
    std::array<int, 2> shift{}, countBits{};
    std::array<std::vector<VertexSet>, 2> untaken;
  };
  void makeHalves() {
    halves_.clear();
    VertexSet places = 0, teg = 0;
    for (int k = 1; k < n_; ++k) {
      places |= bit(spelerPlaats_[k]);
      teg |= bit(tegPlaats_[k]);
      if (places != teg) continue;
      Half h;
      h.front = entriesUpTo(k);
      for (int e = 1; e <= n_; ++e) {
        if (!(present_ & bit(spelerPlaats_[e]))) continue;
        (e <= k ? h.frontEntries : h.backEntries).push_back(e);
        (e <= k ? h.frontPresent : h.backPresent) |= entry(e);
      }
      if (h.frontEntries.empty() || h.backEntries.empty()) continue;
      for (int followFront = 0; followFront < 2; ++followFront) {
        const std::vector<int>& counted = followFront ? h.backEntries : h.frontEntries;
        const int m = static_cast<int>(counted.size());
        h.shift[followFront] = followFront ? 0 : k;
        h.countBits[followFront] = std::bit_width(static_cast<unsigned>(m));
        auto& u = h.untaken[followFront];
        u.assign(static_cast<std::size_t>(m + 1), 0);
        for (int l = 0; l <= m; ++l)
          for (int i = 0; i < m - l; ++i)
            u[static_cast<std::size_t>(l)] |=
                entry(counted[static_cast<std::size_t>(followFront ? i : l + i)]);
      }
      halves_.push_back(std::move(h));
    }
    halfKnown_.clear(std::size_t{1} << 15);  // the checks soon need that many
    halfTaskGates_.assign(2 * halves_.size(), Gate{});
    countedReach_.assign(2 * halves_.size() * static_cast<std::size_t>(n_ + 1), {});
    halvesMade_ = true;
  }
  // The entries the P of the half only counted may take with window U when it stands at one of
  // its entries present from index lo to hi (from 0): r[lo * m + hi], made when first needed.
  VertexSet countedReach(int task, int U, int lo, int hi) {
    const Half& h = halves_[static_cast<std::size_t>(task / 2)];
    const bool countBack = (task & 1) != 0;
    const std::vector<int>& entries = countBack ? h.backEntries : h.frontEntries;
    const int m = static_cast<int>(entries.size());
    auto& r = countedReach_[static_cast<std::size_t>(task * (n_ + 1) + std::min(U, n_))];
    if (r.empty()) {
      r.assign(static_cast<std::size_t>(m * m), 0);
      for (int a = 0; a < m; ++a) {
        VertexSet un = 0;
        for (int b = a; b < m; ++b) {
          const int x = entries[static_cast<std::size_t>(b)];
          un |= countBack ? backwardEntries(x, U) : forwardEntries(x, U);
          r[static_cast<std::size_t>(a * m + b)] = un;
        }
      }
    }
    return lo <= hi ? r[static_cast<std::size_t>(lo * m + hi)] : 0;
  }
  // The followed half's free entries (moved down to bit 0), then the other's count and l, each
  // in as many bits as the other half has players present, then the check from bit 56. Entries
  // and counts together take at most 52 bits (a half of w entries leaves at most 50 - w to
  // count), and a check below 100 never sets all of bits 56..62.
  VertexSet halfKey(int task, VertexSet half, int others, int l) const {
    const Half& h = halves_[static_cast<std::size_t>(task / 2)];
    const int f = task & 1;
    const int w = f ? static_cast<int>(std::bit_width(h.front)) : n_ - std::popcount(h.front);
    const int cb = h.countBits[static_cast<std::size_t>(f)];
    return (half >> h.shift[static_cast<std::size_t>(f)]) | (static_cast<VertexSet>(others) << w) |
           (static_cast<VertexSet>(l) << (w + cb)) | (static_cast<VertexSet>(task) << 56);
  }
  // The followed half (free entries `half`), `others` free in the other half of which l have
  // been its P (see halvesAllow), at this depth with this caller's window. Check t: see Half.
  bool halfSearch(int task, VertexSet half, int others, int l, int depth, int maxWindow) {
    if (!half) return true;  // the rest lies in the half only counted
    const int U = passes(depth, maxWindow).widest();
    const VertexSet key = halfKey(task, half, others, l);
    const HalfOutcome* known = halfKnown_.find(key);
    if (known && U <= known->fails) return false;
    if (known && U >= known->holds) return true;
    if (++halfNodes_ > kHalfNodes) throw Stopped{};
    const Half& h = halves_[static_cast<std::size_t>(task / 2)];
    const bool front = (task & 1) != 0;
    const bool forward = depth % 3 != 0;
    bool found = false;
    if (others == 0 || forward == front) {
      // The P of this depth is in the followed half.
      const int e = forward ? std::countr_zero(half) + 1 : 64 - std::countl_zero(half);
      const VertexSet reach = forward ? forwardEntries(e, U) : backwardEntries(e, U);
      const VertexSet rest = half & ~entry(e);
      const bool across =
          others > 0 &&
          (reach & h.untaken[static_cast<std::size_t>(front)][static_cast<std::size_t>(l)]);
      for (VertexSet q = reach & rest; q && !found; q &= q - 1)
        found = halfSearch(task, rest & ~(q & -q), others, l, depth + 1, U);
      if (!found && across) found = halfSearch(task, rest, others - 1, l, depth + 1, U);
    } else {
      // The P of the other half: front, at one of its entries l .. m - others (from 0); back,
      // at one of others - 1 .. m - 1 - l.
      const int m = static_cast<int>((front ? h.backEntries : h.frontEntries).size());
      const VertexSet taken = front ? countedReach(task, U, others - 1, m - 1 - l)
                                    : countedReach(task, U, l, m - others);
      if (others >= 2) found = halfSearch(task, half, others - 2, l + 1, depth + 1, U);
      for (VertexSet q = taken & half; q && !found; q &= q - 1)
        found = halfSearch(task, half & ~(q & -q), others - 1, l + 1, depth + 1, U);
    }
    // A wider window only adds partners and passes below, so a state that fails with U fails
    // with every narrower window, and one that holds holds with every wider one.
    bool made;
    HalfOutcome& o = halfKnown_.at(key, made);
    if (found)
      o.holds = std::min(o.holds, U);
    else
      o.fails = std::max(o.fails, U);
    return found;
  }
  static constexpr long kHalfNodes = 1000;  // new states of a half per check
  // New states of the halves in all, after which the checks are no longer made.
  static constexpr long kHalfBudget = 300000;
  long halfSpent_ = 0;
  std::vector<Half> halves_;
  bool halvesMade_ = false;
  // By check, free entries and count of the other half: the widest window known to fail and
  // the narrowest known to hold.
  struct HalfOutcome {
    int fails = 0, holds = 1000;
  };
  SetTable<HalfOutcome> halfKnown_;
  std::vector<Gate> halfTaskGates_;                   // by check: how often it refused
  std::vector<std::vector<VertexSet>> countedReach_;  // by check and window, made when needed
  long halfNodes_ = 0;

  // Places (bits place - 1) a forward P at pairing entry e may take with window U: after e in
  // the pairing order, opponent entry <= e + U, not met. And those a backward P may take.
  VertexSet forwardPartners(int e, int U) const {
    return fwdPartners_[static_cast<std::size_t>(e)][static_cast<std::size_t>(std::min(U, n_))];
  }
  VertexSet backwardPartners(int e, int U) const {
    return bwdPartners_[static_cast<std::size_t>(e)][static_cast<std::size_t>(std::min(U, n_))];
  }
  void makePartners() {
    fwdPartners_.resize(MAXSPEL + 1);
    bwdPartners_.resize(MAXSPEL + 1);
    for (int e = 1; e <= n_; ++e) {
      auto& fw = fwdPartners_[static_cast<std::size_t>(e)];
      auto& bw = bwdPartners_[static_cast<std::size_t>(e)];
      fw.fill(0);
      bw.fill(0);
      for (int o = 1; o <= n_; ++o) {
        if (!(candidates_[e] & entry(o))) continue;
        const int q = tegPlaats_[o], eq = spelerEntry_[q];
        if (eq > e && o - e <= n_) fw[static_cast<std::size_t>(std::max(0, o - e))] |= bit(q);
        if (eq < e && e - o <= n_) bw[static_cast<std::size_t>(std::max(0, e - o))] |= bit(q);
      }
      for (int U = 1; U <= n_; ++U) {
        fw[static_cast<std::size_t>(U)] |= fw[static_cast<std::size_t>(U - 1)];
        bw[static_cast<std::size_t>(U)] |= bw[static_cast<std::size_t>(U - 1)];
      }
    }
    // The same as pairing entries.
    auto asEntries = [&](VertexSet places) {
      VertexSet r = 0;
      for (; places; places &= places - 1) r |= entry(spelerEntry_[std::countr_zero(places) + 1]);
      return r;
    };
    fwdEntries_.resize(MAXSPEL + 1);
    bwdEntries_.resize(MAXSPEL + 1);
    for (int e = 1; e <= n_; ++e)
      for (int U = 0; U <= n_; ++U) {
        const auto i = static_cast<std::size_t>(e), u = static_cast<std::size_t>(U);
        fwdEntries_[i][u] = asEntries(fwdPartners_[i][u]);
        bwdEntries_[i][u] = asEntries(bwdPartners_[i][u]);
      }
  }
  VertexSet forwardEntries(int e, int U) const {
    return fwdEntries_[static_cast<std::size_t>(e)][static_cast<std::size_t>(std::min(U, n_))];
  }
  VertexSet backwardEntries(int e, int U) const {
    return bwdEntries_[static_cast<std::size_t>(e)][static_cast<std::size_t>(std::min(U, n_))];
  }

  // Forward: the first free entry 1..n-1, else n; backward: the last free entry n..2, else 1.
  int playerToPair(bool forward) const {
    if (forward) {
      const VertexSet f = freeSpeler_ & entriesUpTo(n_ - 1);
      return f ? std::countr_zero(f) + 1 : n_;
    }
    const VertexSet f = freeSpeler_ & ~entriesUpTo(1);
    return f ? 64 - std::countl_zero(f) : 1;
  }
  // The free opponent entries P may take with window W, in the order they are tried.
  VertexSet opponents(bool forward, int P, int W) const {
    if (forward) return freeTeg_ & candidates_[P] & entriesUpTo(std::min(n_, P + W));
    return freeTeg_ & candidates_[P] & ~entriesUpTo(std::max(1, P - W) - 1);
  }

  // Whether the node at this depth, with this caller's window, on the places free now, has a
  // complete pairing somewhere below it. A node's passes only ever widen its window, and a
  // child handed a wider window has every pass of a narrower one (and more), so there is a
  // complete pairing below exactly when some candidate within the node's widest window, handed
  // that widest window, has one. So this asks one child per candidate, all in the widest window,
  // where the search itself tries each candidate once per pass: far fewer sets to look at, and
  // the answer for the widest window covers the narrower ones. Failures and successes are both
  // remembered (a failure holds for narrower windows, a success for wider ones).
  bool completes(int depth, int maxWindow) {
    const int U = passes(depth, maxWindow).widest();
    if (failed_.fails(free_, U)) return false;
    if (completed_.fails(free_, -U)) return true;
    const bool forward = depth % 3 != 0;
    const int P = playerToPair(forward);
    if (!(freeSpeler_ & entry(P))) return true;
    if (lastDepth_ - depth >= 2 && worthHalfCheck(depth)) {
      const bool ok = halvesAllow(depth, maxWindow);
      halfGates_[static_cast<std::size_t>(depth)].count(ok);
      if (!ok) {
        failed_.add(free_, U);
        return false;
      }
    }
    const int childU = passes(depth + 1, U).widest();
    for (VertexSet c = opponents(forward, P, U); c;) {
      const int Q = forward ? std::countr_zero(c) + 1 : 64 - std::countl_zero(c);
      c &= ~entry(Q);
      if (pacer_.step([&] { return view(); })) throw Stopped{};
      const int pl = spelerPlaats_[P], tp = tegPlaats_[Q];
      const VertexSet childFree = free_ & ~(bit(pl) | bit(tp));
      if (failed_.fails(childFree, childU)) continue;
      take(pl, tp);
      take(tp, pl);
      bool found = hopeful(depth, pl, tp, U);
      if (found) found = completes(depth + 1, U);
      release(pl);
      release(tp);
      if (found) {
        completed_.add(free_, -U);
        return true;
      }
    }
    failed_.add(free_, U);
    return false;
  }

  // The quick checks of the places left after pairing places pl and tp at this depth (the
  // child gets window W): the child's own player has a candidate in its widest window (its
  // passes try no other), a perfect matching among pairs that have not met, and enough of one
  // among the pairs the windows below can reach. A child they refuse is remembered as failed.
  bool hopeful(int depth, int pl, int tp, int W) {
    const bool forward = (depth + 1) % 3 != 0;
    const int P = playerToPair(forward);
    if ((freeSpeler_ & entry(P)) && !opponents(forward, P, passes(depth + 1, W).widest())) {
      failed_.add(free_, passes(depth + 1, W).widest());
      return false;
    }
    match_[depth + 1] = match_[depth];
    bool ok = repairAfterPair(graph_, free_, pl - 1, tp - 1, match_[depth + 1]);
    if (ok && worthSlotCheck(depth + 1)) {
      ok = slotsAllow(depth + 1, W);
      gates_[static_cast<std::size_t>(depth + 1)].count(ok);
    }
    if (!ok) failed_.add(free_, passes(depth + 1, W).widest());
    return ok;
  }

  void ZOEKINDELING(int depth, int maxWindow) {
    const VertexSet key = free_;
    const Passes& pass = passes(depth, maxWindow);
    if (!plain_ && failed_.fails(key, pass.widest())) return;
    const bool forward = depth % 3 != 0;
    const int P = playerToPair(forward);
    if (!(freeSpeler_ & entry(P))) {  // every player is paired or absent
      GEVONDEN_ = true;
      return;
    }
    for (int i = 0; i < pass.count; ++i) {
      const int W = pass.w[static_cast<std::size_t>(i)];
      // The marks are the same before every candidate of a pass, so its candidates are known
      // at its start: free, another player, not met, within the window.
      const int widest = pass.widest();
      if (forward) {
        VertexSet c = opponents(true, P, W);
        for (; c && !GEVONDEN_; c &= c - 1)
          tryOpponent(depth, P, std::countr_zero(c) + 1, W, widest);
      } else {
        VertexSet c = opponents(false, P, W);
        for (; c && !GEVONDEN_; c &= ~entry(64 - std::countl_zero(c)))
          tryOpponent(depth, P, 64 - std::countl_zero(c), W, widest);
      }
      if (GEVONDEN_) return;
    }
    // Its outcome depends on the free places and its passes alone (the depth follows from the
    // number of free places); with fewer passes it fails as well.
    if (!plain_) failed_.add(key, pass.widest());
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

  // The check of what the windows allow costs far more than a step: it is left out while the
  // search is short anyway, and for the last few pairs, whose search is small. Leaving out a
  // check never changes the pairing found, only how soon a hopeless branch is left.
  // Where it seldom finds a hopeless branch (below many wild pairs, say), it is made only now
  // and then, to see whether that has changed.
  bool worthSlotCheck(int depth) {
    if (pacer_.steps() <= quickSteps_ || lastDepth_ - depth < 2) return false;
    return gates_[static_cast<std::size_t>(depth)].due(64, 32);
  }

  std::array<Gate, MAXSPEL + 2> gates_{};
  // The check of the halves likewise, by depth.
  bool worthHalfCheck(int depth) { return halfGates_[static_cast<std::size_t>(depth)].due(64, 32); }
  std::array<Gate, MAXSPEL + 2> halfGates_{};

  // widest: the widest window of this node's passes.
  void tryOpponent(int depth, int P, int Q, int W, int widest) {
    const int pl = spelerPlaats_[P], tp = tegPlaats_[Q];
    if (pacer_.step([&] { return view(); })) throw Stopped{};
    // A child known to fail is not entered: it would return at once.
    const VertexSet childFree = free_ & ~(bit(pl) | bit(tp));
    if (!plain_ && failed_.fails(childFree, passes(depth + 1, W).widest())) return;
    take(pl, tp);
    take(tp, pl);
    trail_.push_back({static_cast<uint8_t>(spelerNr_[P]), static_cast<uint8_t>(tegNr_[Q])});
    // Once searches have grown long, the child is entered only when a complete pairing lies
    // below it; asked first with this node's widest window, whose "no" holds for every pass.
    const bool enter =
        plain_ || (hopeful(depth, pl, tp, W) &&
                   (pacer_.steps() <= quickSteps_ ||
                    ((W == widest || completes(depth + 1, widest)) && completes(depth + 1, W))));
    if (enter) ZOEKINDELING(depth + 1, W);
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
  const long quickSteps_;
  SearchPacer pacer_;
  MatchGraph graph_;
  std::vector<Matching> match_;  // per depth: a perfect matching of the places still free
  // Per depth: the forward, backward and joint matchings of the last check of what the windows
  // allow (index 0 stays empty).
  std::array<std::array<Matching, 3>, MAXSPEL + 2> slotMatch_{};
  // By pairing entry and window: the places a forward, a backward P there may take.
  // (made when first needed)
  std::vector<std::array<VertexSet, MAXSPEL + 1>> fwdPartners_, bwdPartners_;
  std::vector<std::array<VertexSet, MAXSPEL + 1>> fwdEntries_, bwdEntries_;  // as pairing entries
  std::array<std::vector<Passes>, 4> passes_;  // by passClass, caller's window
  FailedSearches failed_;
  FailedSearches completed_;  // sets of free places with a complete pairing below: -(window)
  std::vector<Pair> trail_;
  // The orders as plain arrays (entry 1..n), and the entry of each place in them.
  std::array<int, MAXSPEL + 1> spelerPlaats_{}, spelerNr_{}, tegPlaats_{}, tegNr_{};
  std::array<int, MAXSPEL + 1> spelerEntry_{}, tegEntry_{};
  std::array<VertexSet, MAXSPEL + 1> candidates_{};  // by pairing entry: opponent entries
  Arr<uint8_t, 1, MAXSPEL> GEKOPPELD_;
  VertexSet free_ = 0, freeSpeler_ = 0, freeTeg_ = 0;
  VertexSet present_ = 0;  // the places free at the start of a search
  bool widest_ = false;
  int limit_ = 0;
  int lastDepth_ = 0;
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
  const std::optional<ScoringSystem> system = scoringSystem(in.SOORTKOMP);
  const bool byStandings = system == ScoringSystem::Keizer ||
                           (system == ScoringSystem::Swiss && n >= 1 && in.SPELER[1].WEDSTR == 0);
  r.orders = byStandings ? standingOrder(in) : MAAKGROEPEN(in);

  StandingSearch search(in, r.orders, opt, control);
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
