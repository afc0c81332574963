// Maximum matching in a general graph of at most 64 vertices (Edmonds' blossom algorithm), used
// by the pairing searches to see that the players still free can all be paired.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace dam {

using VertexSet = uint64_t;

// An undirected graph on vertices 0..63 given by neighbour sets. A vertex is never its own
// neighbour.
struct MatchGraph {
  std::array<VertexSet, 64> adj{};
  void addEdge(int a, int b) {
    if (a == b) return;
    adj[a] |= VertexSet{1} << b;
    adj[b] |= VertexSet{1} << a;
  }
};

// A matching: mate[v] is v's partner, or -1.
struct Matching {
  std::array<int8_t, 64> mate;
  Matching() { mate.fill(-1); }
};

// Whether the vertices of `active` can all be matched to each other along edges of g. When they
// can and `out` is given, *out receives such a perfect matching of `active`.
bool hasPerfectMatching(const MatchGraph& g, VertexSet active, Matching* out = nullptr);

// hasPerfectMatching on one graph that no longer changes, remembered by vertex set: a search
// that asks about the same sets again and again pays for each once.
class PerfectMatchings {
 public:
  explicit PerfectMatchings(const MatchGraph& g) : g_(g) {}
  bool has(VertexSet active);

 private:
  static constexpr VertexSet kEmpty = ~VertexSet{0};  // all 64 vertices: never remembered
  void grow();
  const MatchGraph& g_;
  std::vector<VertexSet> sets_;
  std::vector<uint8_t> answers_;
  std::size_t used_ = 0;
};

// The same, starting from `m`, a perfect matching of `active` ∪ {a, b}: the pair (a, b) is taken
// out and the matching repaired by at most one augmenting path. `m` becomes a perfect matching of
// `active` when the function returns true (and is left in an unspecified state otherwise).
bool repairAfterPair(const MatchGraph& g, VertexSet active, int a, int b, Matching& m);

// Whether some matching of g within `active` leaves at most `exposed` vertices of `active`
// unmatched. `m` is the starting point: its pairs that are not edges of g or reach outside
// `active` are dropped first; it is then augmented from its unmatched vertices until at most
// `exposed` are left (true), or until each of them has been tried in vain (false: m is then a
// maximum matching of `active` in g).
bool coversAllBut(const MatchGraph& g, VertexSet active, int exposed, Matching& m);

}  // namespace dam
