/*
 * Builds running totals per player from pairings and result cells, then ranks players on them.
 * Both overloads of addRoundToProgress end in addGame, which updates the rows of the two
 * opponents. Columns must be added in ascending order, since each new total builds on the one
 * before it.
 */
#include "standings/progress.h"

#include <vector>

namespace dam {
namespace {

bool validPlayer(int p) { return p >= 1 && p <= MAXSPEL; }

// Player w's game against z into column k of w's row.
void addGame(ProgressTable& t, const DAMKOMP60& b, int w, int z, int k) {
  const int g = b.SPELER[w].RESULT[z];
  // Codes from 3 up add nothing, so a round column keeps its -1 and later lookups step back over
  // it.
  if (g >= 3) return;
  auto& row = t.cell[w];
  if (k == 0) {
    row[0] = static_cast<int16_t>(row[0] + g);
    return;
  }
  // With columns 0, 2, -1 and g 2, column 3 becomes 4: totalAfter skips the -1 and finds the 2.
  row[k] = static_cast<int16_t>(t.totalAfter(w, k - 1) + g);
}

}  // namespace

ProgressTable::ProgressTable() {
  for (auto& row : cell) {
    row.fill(-1);
    row[0] = 0;
  }
}

int ProgressTable::totalAfter(int p, int k) const {
  if (!validPlayer(p)) return 0;
  int j = k < MAXRONDES_GRAFIEK ? k : MAXRONDES_GRAFIEK;
  while (j > 0 && cell[p][j] == -1) --j;
  return cell[p][j < 0 ? 0 : j];
}

void addRoundToProgress(ProgressTable& t, const DAMKOMP60& b,
                        std::span<const std::array<uint8_t, 2>> pairs, int k) {
  if (k < 0 || k > MAXRONDES_GRAFIEK) return;
  for (const auto& pr : pairs) {
    const int w = pr[0], z = pr[1];
    if (w == 0) break;  // the end mark of a pairing list
    if (!validPlayer(w) || !validPlayer(z) || w == z) continue;
    addGame(t, b, w, z, k);
    addGame(t, b, z, w, k);
  }
}

void addRoundToProgress(ProgressTable& t, const DAMKOMP60& b, int k) {
  std::vector<std::array<uint8_t, 2>> pairs;
  for (long i = 1; i <= MAXSPEL && b.WEDSTRIJDSUB[i][1] != 0; ++i)
    pairs.push_back({b.WEDSTRIJDSUB[i][1], b.WEDSTRIJDSUB[i][2]});
  addRoundToProgress(t, b, pairs, k);
}

int progressPlace(const ProgressTable& t, const DAMKOMP60& b, int p, int k) {
  const int n = b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL;
  const int own = t.totalAfter(p, k);
  int place = 1;
  for (int q = 1; q <= n; ++q)
    if (t.totalAfter(q, k) > own) ++place;
  return place;
}

}  // namespace dam
