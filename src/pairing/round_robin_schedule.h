// The all-play-all schedule: the colours of each round's pairs as the schedule gives them, and
// STANDROOSTER, which prints the schedule round by round and stores the printed rounds.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "app.h"
#include "base/pascal.h"
#include "store/records.h"

namespace dam {

// One player's line of the schedule while it is built.
struct SCHEMAREGEL {
  uint8_t VORIGE = 0;   // opponent in the previous round
  uint8_t HUIDIGE = 0;  // opponent in the round being built, 0 while unpaired
  uint8_t KLEUR = 0;    // colour of the last pairing: 0 white, 1 black
};

// The schedule for n players (n even, 2..MAXSPEL), built round after round from round 1: who
// meets whom is the circle method (roundRobinPairs); the order of the pairs and their colours
// follow the players' previous colours, the higher-numbered player of a pair changing colour.
// With `reversed` the colours of round 1 are exchanged (and so every later round's).
class RoundRobinSchedule {
 public:
  RoundRobinSchedule(int n, bool reversed);
  int n() const { return size; }
  int round() const { return built; }  // the last round built, 0 before the first
  // Builds the next round: its pairs (white, black) in the order they are made, the player
  // with the lowest number not yet paired first.
  std::vector<std::pair<uint8_t, uint8_t>> nextRound();
  const Arr<SCHEMAREGEL, 1, MAXSPEL>& schema() const { return SCHEMA; }

 private:
  std::pair<uint8_t, uint8_t> colours(uint8_t a, uint8_t b) const;
  int size;
  bool reversed;
  int built = 0;
  Arr<SCHEMAREGEL, 1, MAXSPEL> SCHEMA;
};

// The schedule's n for a sub-competition of `players` players: rounded up to even.
int scheduleSize(int players);

// Asks for the first and last round to print and the colours of round 1, prints those rounds
// and writes their round files (WEDSTRIJDSUB keeps the last one). A printer that is not ready
// for a pair stops the run there, before that round is stored.
void STANDROOSTER(App& app);

}  // namespace dam
