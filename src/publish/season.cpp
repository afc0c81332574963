// A group's season round by round: the standings after each stored round, the round being
// played, every player's games, and the progress chart drawn from those standings.
#include <algorithm>

#include "core/previous_view.h"
#include "publish/tables.h"
#include "standings/progress.h"
#include "standings/standings.h"
#include "store/games.h"

namespace dam {

namespace {

int playersOf(const DAMKOMP60& b) { return std::min<int>(b.AANTAL_SPELERS, MAXSPEL); }

bool isPlayer(const DAMKOMP60& b, int p) { return p >= 1 && p <= playersOf(b); }

// A pair of two different players of the group: a game (the partner of the empty slot after
// the last player of an odd round-robin has none).
bool isGame(const DAMKOMP60& b, const std::array<uint8_t, 2>& pr) {
  return isPlayer(b, pr[0]) && isPlayer(b, pr[1]) && pr[0] != pr[1];
}

RoundPairs asRoundPairs(const StoredRound& r) {
  RoundPairs pairs;
  for (auto& pr : pairs) pr.fill(0);
  long i = 1;
  for (const auto& pr : r.pairs) {
    if (i > MAXSPEL) break;
    pairs[i][1] = pr[0];
    pairs[i][2] = pr[1];
    ++i;
  }
  return pairs;
}

}  // namespace

int sharedPlace(const DAMKOMP60& b, int i) {
  while (i > 1 && sharesPlaceAbove(b, i)) --i;
  return i;
}

SeasonStandings seasonStandings(const PublishedGroup& g) {
  SeasonStandings s;
  const DAMKOMP60& b = *g.b;
  // The rounds from 1 on up to the first one missing, as the previous standings need every round
  // file before the one asked for.
  int r = 0;
  for (const StoredRound& round : g.rounds) {
    if (round.round != r + 1) break;
    r = round.round;
  }
  if (r == 0) return s;
  auto view = std::make_unique<DAMKOMP60>();
  startPreviousList(b, *view);
  for (int k = 1; k <= r; ++k) {
    addRoundToView(b, asRoundPairs(g.rounds[static_cast<std::size_t>(k - 1)]), *view);
    auto after = std::make_unique<DAMKOMP60>(*view);
    StandingsPolicy policy;
    policy.recordPrevious = false;
    int16_t deleted = 0;
    computeStandings(*after, g.totals, deleted, policy);
    s.after.push_back(std::move(after));
  }
  s.known = r;
  return s;
}

int SeasonStandings::placeAfter(int p, int r) const {
  if (r < 1 || r > known) return 0;
  const DAMKOMP60& v = *after[static_cast<std::size_t>(r - 1)];
  for (int i = 1; i <= playersOf(v); ++i)
    if (v.SORTNR[i] == p) return sharedPlace(v, i);
  return 0;
}

int SeasonStandings::pointsAfter(int p, int r) const {
  if (r < 1 || r > known || !isPlayer(*after[0], p)) return -1;
  return after[static_cast<std::size_t>(r - 1)]->SPELER[p].WEDSTRPNT;
}

const StoredRound* roundBeingPlayed(const PublishedGroup& g) {
  if (g.rounds.empty() || g.totals) return nullptr;
  const StoredRound& r = g.rounds.back();
  const DAMKOMP60& b = *g.b;
  for (const auto& pr : r.pairs)
    if (isGame(b, pr) && b.SPELER[pr[0]].RESULT[pr[1]] == RES_GEEN) return &r;
  return nullptr;
}

std::vector<int> sittingOut(const PublishedGroup& g, const StoredRound& r) {
  const DAMKOMP60& b = *g.b;
  std::vector<bool> plays(static_cast<std::size_t>(playersOf(b)) + 1, false);
  for (const auto& pr : r.pairs)
    if (isGame(b, pr)) plays[pr[0]] = plays[pr[1]] = true;
  std::vector<int> out;
  for (int p = 1; p <= playersOf(b); ++p)
    if (!plays[static_cast<std::size_t>(p)]) out.push_back(p);
  return out;
}

std::vector<PlayerGame> playerGames(const PublishedGroup& g, const SeasonStandings& s, int p) {
  const DAMKOMP60& b = *g.b;
  std::vector<PlayerGame> games;
  if (!isPlayer(b, p)) return games;
  std::vector<bool> inRound(static_cast<std::size_t>(playersOf(b)) + 1, false);
  for (const StoredRound& r : g.rounds)
    for (const auto& pr : r.pairs) {
      if (!isGame(b, pr) || (pr[0] != p && pr[1] != p)) continue;
      PlayerGame game;
      game.round = r.round;
      game.white = pr[0] == p;
      game.opponent = game.white ? pr[1] : pr[0];
      game.points = s.pointsAfter(p, r.round);
      game.place = s.placeAfter(p, r.round);
      inRound[static_cast<std::size_t>(game.opponent)] = true;
      games.push_back(game);
    }
  // Results entered in the matrix, with no round file that pairs the two.
  for (int q = 1; q <= playersOf(b); ++q) {
    const uint8_t cell = b.SPELER[p].RESULT[q];
    if (q == p || inRound[static_cast<std::size_t>(q)] || cell == RES_GEEN) continue;
    PlayerGame game;
    game.opponent = q;
    games.push_back(game);
  }
  return games;
}

ProgressChart progressChart(const PublishedGroup& g, const SeasonStandings& s) {
  const DAMKOMP60& b = *g.b;
  ProgressChart c;
  c.players = playersOf(b);
  // As the printed chart's default: up to the most games any player has played, over the rounds
  // stored from round 1 on; the last MAXRONDES_GRAFIEK of them.
  int played = 0;
  for (int p = 1; p <= c.players; ++p) played = std::max<int>(played, b.SPELER[p].WEDSTR);
  const int last = std::min(s.known, played);
  const int first = std::max(1, last - MAXRONDES_GRAFIEK + 1);
  c.first = first;
  c.last = last;
  for (int i = 1; i <= c.players; ++i) {
    const int p = b.SORTNR[i];
    if (!isPlayer(b, p)) continue;
    ProgressLine line;
    line.player = p;
    line.code = utf8Trimmed(b.SPELER[p].KORT.str());
    if (line.code.empty()) line.code = std::to_string(p);
    line.name = utf8Trimmed(b.SPELER[p].NAAM.str());
    for (int r = first; r <= last; ++r) line.places.push_back(s.placeAfter(p, r));
    c.lines.push_back(std::move(line));
  }
  return c;
}

}  // namespace dam
