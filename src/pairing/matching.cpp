#include "pairing/matching.h"

#include <algorithm>
#include <bit>

namespace dam {
namespace {

inline VertexSet bit(int v) { return VertexSet{1} << v; }

// One search for an augmenting path from an exposed root, contracting odd cycles (blossoms) as
// they are met. Only vertices of `active` take part.
class PathSearch {
 public:
  PathSearch(const MatchGraph& g, VertexSet active, Matching& m) : g_(g), active_(active), m_(m) {}

  // Augments m along a path from root when there is one; returns whether it did.
  bool augmentFrom(int root) {
    int end = findPath(root);
    if (end < 0) return false;
    for (int v = end; v != -1;) {
      int pv = parent_[v];
      int ppv = m_.mate[pv];
      m_.mate[v] = static_cast<int8_t>(pv);
      m_.mate[pv] = static_cast<int8_t>(v);
      v = ppv;
    }
    return true;
  }

 private:
  int lca(int a, int b) {
    VertexSet seen = 0;
    for (;;) {
      a = base_[a];
      seen |= bit(a);
      if (m_.mate[a] == -1) break;
      a = parent_[m_.mate[a]];
    }
    for (;;) {
      b = base_[b];
      if (seen & bit(b)) return b;
      b = parent_[m_.mate[b]];
    }
  }

  void markPath(int v, int b, int child, VertexSet& blossom) {
    while (base_[v] != b) {
      blossom |= bit(base_[v]) | bit(base_[m_.mate[v]]);
      parent_[v] = static_cast<int8_t>(child);
      child = m_.mate[v];
      v = parent_[m_.mate[v]];
    }
  }

  int findPath(int root) {
    for (VertexSet s = active_; s; s &= s - 1) {
      int i = std::countr_zero(s);
      parent_[i] = -1;
      base_[i] = static_cast<int8_t>(i);
    }
    VertexSet used = bit(root);
    int queue[64];
    int head = 0, tail = 0;
    queue[tail++] = root;
    while (head < tail) {
      int v = queue[head++];
      for (VertexSet nb = g_.adj[v] & active_; nb; nb &= nb - 1) {
        int to = std::countr_zero(nb);
        if (base_[v] == base_[to] || m_.mate[v] == to) continue;
        if (to == root || (m_.mate[to] != -1 && parent_[m_.mate[to]] != -1)) {
          int cur = lca(v, to);
          VertexSet blossom = 0;
          markPath(v, cur, to, blossom);
          markPath(to, cur, v, blossom);
          for (VertexSet s = active_; s; s &= s - 1) {
            int i = std::countr_zero(s);
            if (blossom & bit(base_[i])) {
              base_[i] = static_cast<int8_t>(cur);
              if (!(used & bit(i))) {
                used |= bit(i);
                queue[tail++] = i;
              }
            }
          }
        } else if (parent_[to] == -1) {
          parent_[to] = static_cast<int8_t>(v);
          if (m_.mate[to] == -1) return to;
          used |= bit(m_.mate[to]);
          queue[tail++] = m_.mate[to];
        }
      }
    }
    return -1;
  }

  const MatchGraph& g_;
  VertexSet active_;
  Matching& m_;
  std::array<int8_t, 64> parent_{};
  std::array<int8_t, 64> base_{};
};

}  // namespace

bool hasPerfectMatching(const MatchGraph& g, VertexSet active, Matching* out) {
  if (std::popcount(active) % 2 != 0) return false;
  Matching m;
  // A greedy start leaves few vertices for the blossom search.
  for (VertexSet s = active; s; s &= s - 1) {
    int v = std::countr_zero(s);
    if (m.mate[v] != -1) continue;
    for (VertexSet nb = g.adj[v] & active; nb; nb &= nb - 1) {
      int u = std::countr_zero(nb);
      if (m.mate[u] == -1) {
        m.mate[v] = static_cast<int8_t>(u);
        m.mate[u] = static_cast<int8_t>(v);
        break;
      }
    }
  }
  PathSearch search(g, active, m);
  for (VertexSet s = active; s; s &= s - 1) {
    int v = std::countr_zero(s);
    // With no augmenting path from an exposed vertex, some maximum matching leaves it exposed.
    if (m.mate[v] == -1 && !search.augmentFrom(v)) return false;
  }
  if (out) *out = m;
  return true;
}

namespace {
std::size_t slotOf(VertexSet k, std::size_t mask) {
  k ^= k >> 31;
  k *= 0x9e3779b97f4a7c15ULL;
  return static_cast<std::size_t>(k >> 17) & mask;
}
}  // namespace

bool PerfectMatchings::has(VertexSet active) {
  if (active == kEmpty) return hasPerfectMatching(g_, active);
  if (2 * (used_ + 1) > sets_.size()) grow();
  const std::size_t mask = sets_.size() - 1;
  std::size_t i = slotOf(active, mask);
  for (; sets_[i] != kEmpty; i = (i + 1) & mask)
    if (sets_[i] == active) return answers_[i] != 0;
  const bool answer = hasPerfectMatching(g_, active);
  sets_[i] = active;
  answers_[i] = answer ? 1 : 0;
  ++used_;
  return answer;
}

void PerfectMatchings::grow() {
  std::vector<VertexSet> sets(std::max<std::size_t>(1024, 2 * sets_.size()), kEmpty);
  std::vector<uint8_t> answers(sets.size(), 0);
  const std::size_t mask = sets.size() - 1;
  for (std::size_t j = 0; j < sets_.size(); ++j) {
    if (sets_[j] == kEmpty) continue;
    std::size_t i = slotOf(sets_[j], mask);
    while (sets[i] != kEmpty) i = (i + 1) & mask;
    sets[i] = sets_[j];
    answers[i] = answers_[j];
  }
  sets_.swap(sets);
  answers_.swap(answers);
}

bool repairAfterPair(const MatchGraph& g, VertexSet active, int a, int b, Matching& m) {
  if (m.mate[a] == b) {
    m.mate[a] = m.mate[b] = -1;
    return true;
  }
  int a2 = m.mate[a], b2 = m.mate[b];
  m.mate[a] = m.mate[b] = m.mate[a2] = m.mate[b2] = -1;
  auto join = [&m](int x, int y) {
    m.mate[x] = static_cast<int8_t>(y);
    m.mate[y] = static_cast<int8_t>(x);
  };
  // Two vertices are exposed now; one augmenting path joins them, or none exists at all. The
  // shortest paths (an edge, or an edge, a matched edge and an edge) are tried first.
  if (g.adj[a2] & bit(b2)) {
    join(a2, b2);
    return true;
  }
  for (VertexSet nb = g.adj[a2] & active; nb; nb &= nb - 1) {
    const int x = std::countr_zero(nb);
    const int y = m.mate[x];
    if (y >= 0 && (g.adj[b2] & bit(y))) {
      join(a2, x);
      join(y, b2);
      return true;
    }
  }
  PathSearch search(g, active, m);
  return search.augmentFrom(a2);
}

bool coversAllBut(const MatchGraph& g, VertexSet active, int exposed, Matching& m) {
  VertexSet free = 0;
  for (VertexSet s = active; s; s &= s - 1) {
    const int v = std::countr_zero(s);
    const int u = m.mate[v];
    if (u >= 0 && !((active & g.adj[v]) & bit(u))) {
      if (m.mate[u] == v) m.mate[u] = -1;
      m.mate[v] = -1;
    }
    if (m.mate[v] < 0) free |= bit(v);
  }
  // Unmatched neighbours are joined first; the blossom search looks only for what is left.
  for (VertexSet s = free; s; s &= s - 1) {
    const int v = std::countr_zero(s);
    if (!(free & bit(v))) continue;
    if (const VertexSet nb = g.adj[v] & free & ~bit(v)) {
      const int u = std::countr_zero(nb);
      m.mate[v] = static_cast<int8_t>(u);
      m.mate[u] = static_cast<int8_t>(v);
      free &= ~(bit(v) | bit(u));
    }
  }
  int left = std::popcount(free);
  if (left <= exposed) return true;
  PathSearch search(g, active, m);
  // A vertex with no augmenting path now has none after later augmentations either, so each
  // unmatched vertex is tried once; an augmentation also matches the path's other end.
  for (; free; free &= free - 1) {
    const int v = std::countr_zero(free);
    if (m.mate[v] >= 0) continue;
    if (search.augmentFrom(v)) {
      left -= 2;
      if (left <= exposed) return true;
    }
  }
  return false;
}

}  // namespace dam
