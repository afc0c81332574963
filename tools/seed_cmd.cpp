// damclub-tool seed: writes a small demo competition DEMO into the current folder (header
// DEMO.K60, sub-competitions DEMO.1 and DEMO.2 with twelve players each, three rounds played
// with their round files), unless a DEMO.K60 is there already.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "core/init.h"
#include "platform/os.h"
#include "standings/standings.h"
#include "store/store.h"

namespace dam::tool {
namespace {

// Texts are kept here without padding; seedSub fills them out to 20, 10 and 2 characters.
struct DemoPlayer {
  const char* naam;
  const char* plaats;
  const char* kort;
};

constexpr const char* kDemo = "DEMO";

// Index 0 becomes player 1: seedSub copies players[p - 1] into SPELER[p].
const DemoPlayer kGroepA[12] = {
    {"Jansen, P.", "Delft", "JA"},   {"de Vries, K.", "Leiden", "VR"},
    {"Bakker, M.", "Delft", "BA"},   {"Visser, J.", "Gouda", "VI"},
    {"Smit, A.", "Rijswijk", "SM"},  {"Meijer, H.", "Delft", "ME"},
    {"de Boer, W.", "Leiden", "BO"}, {"Mulder, E.", "Gouda", "MU"},
    {"de Groot, T.", "Delft", "GR"}, {"Bos, R.", "Zoetermeer", "BS"},
    {"Vos, L.", "Delft", "VO"},      {"Peters, D.", "Rijswijk", "PE"},
};
const DemoPlayer kGroepB[12] = {
    {"Hendriks, S.", "Delft", "HE"},  {"van Dijk, F.", "Leiden", "DI"},
    {"Dekker, C.", "Gouda", "DE"},    {"Brouwer, N.", "Delft", "BR"},
    {"de Wit, G.", "Rijswijk", "WI"}, {"Dijkstra, B.", "Delft", "DK"},
    {"Smits, O.", "Leiden", "ST"},    {"de Graaf, I.", "Gouda", "GF"},
    {"van der Meer", "Delft", "VM"},  {"Kok, Y.", "Zoetermeer", "KO"},
    {"Jacobs, U.", "Delft", "JC"},    {"de Haan, V.", "Rijswijk", "HA"},
};

// The colour history after a game with white or black (balance times ten, last-colour digit).
int16_t afterColour(int16_t k, bool white) {
  // Integer division cuts towards zero, which drops the last digit for negative values too: 12
  // becomes 10 and -12 becomes -10.
  int v = (k / 10) * 10;
  if (white) {
    v += 10;
    // The digit is added away from zero, so its meaning depends on the sign: white is 2 from zero
    // up and 1 below, black the other way round. From 0, white gives 12, then black gives 1, then
    // black again gives -12, and white after that gives 2.
    v += v < 0 ? -1 : 2;
  } else {
    v -= 10;
    v += v < 0 ? -2 : 1;
  }
  return static_cast<int16_t>(v);
}

// Round r (1-based) of a round-robin schedule of n (even) players by the circle method.
std::vector<std::pair<int, int>> circleRound(int n, int r) {
  // Player 1 stays fixed while players 2 to n stand in the ring, turned one place further each
  // round. For n = 12, round 1 has the ring 2, 3, ... 12 and round 2 has 3, 4, ... 12, 2.
  std::vector<int> ring(static_cast<std::size_t>(n - 1));
  for (int i = 0; i < n - 1; ++i) ring[static_cast<std::size_t>(i)] = 2 + (i + r - 1) % (n - 1);
  std::vector<std::pair<int, int>> pairs;
  // Player 1 meets the front of the ring, with white in odd rounds and black in even ones: (1, 2)
  // in round 1, (3, 1) in round 2.
  pairs.emplace_back(r % 2 ? 1 : ring[0], r % 2 ? ring[0] : 1);
  // The others pair from both ends inwards, the first named having white: round 1 gives (3, 12),
  // (4, 11), ... (7, 8).
  for (int i = 1; i < n / 2; ++i)
    pairs.emplace_back(ring[static_cast<std::size_t>(i)],
                       ring[static_cast<std::size_t>(n - 1 - i)]);
  return pairs;
}

// Turns a store result into a bool and reports a failure by file name, so callers can simply stop.
bool written(const std::string& name, StoreStatus st) {
  if (st == StoreStatus::Ok) return true;
  std::fprintf(stderr, "damclub-tool seed: cannot write %s\n", name.c_str());
  return false;
}

// Builds one sub-competition in memory, writing each round file as its round is drawn and the
// record itself last. On a failed write it stops at once and leaves the files already written in
// place.
bool seedSub(platform::Os& os, int nr, const DemoPlayer (&players)[12], uint8_t soort,
             unsigned seed) {
  auto b = std::make_unique<DAMKOMP60>();
  bool pasvor = true;
  INIT(*b, pasvor);
  b->SOORTKOMP = soort;
  b->AANTAL_SPELERS = 12;
  // With a KEIZERDAAL of 1 the base is 12 + 6 = 18, and the loop below gives player 1 the value 18
  // and player 12 the value 7. The base fits its byte only while KEIZERDAAL is at most 20.
  if (soort == 1) b->KEIZERBASIS = static_cast<uint8_t>(b->KEIZERDAAL * 12 + 12 / 2);
  for (int p = 1; p <= 12; ++p) {
    auto& s = b->SPELER[p];
    // Padded with blanks to the field's length, as name entry stores them.
    auto padded = [](std::string t, std::size_t n) {
      // The max matters because resize would otherwise cut a text longer than n.
      t.resize(std::max(t.size(), n), ' ');
      return t;
    };
    s.NAAM = padded(players[p - 1].naam, 20);
    s.PLAATS = padded(players[p - 1].plaats, 10);
    s.KORT = padded(players[p - 1].kort, 2);
    s.VOR_PLAATS = 51;
    if (soort == 1) s.KEIZERPNT = static_cast<uint8_t>(b->KEIZERBASIS - b->KEIZERDAAL * (p - 1));
  }
  unsigned rng = seed;
  for (int r = 1; r <= 3; ++r) {
    std::vector<uint8_t> roundFile;
    for (auto [w, z] : circleRound(12, r)) {
      // A linear congruential step whose unsigned overflow wraps by definition, so the same seed
      // yields the same results on each run. The outcome is taken from the upper bits, as the low
      // bits of such a generator repeat quickly.
      rng = rng * 1103515245u + 12345u;
      const int outcome = static_cast<int>((rng >> 16) % 3);  // 0 white wins, 1 draw, 2 black
      const uint8_t rw = outcome == 0 ? 2 : outcome == 1 ? 1 : 0;
      b->SPELER[w].RESULT[z] = rw;
      // Both sides of a game must add up to 2: a win stores 2 and 0, a draw 1 and 1.
      b->SPELER[z].RESULT[w] = static_cast<uint8_t>(2 - rw);
      b->SPELER[w].KLEURVERH = afterColour(b->SPELER[w].KLEURVERH, true);
      b->SPELER[z].KLEURVERH = afterColour(b->SPELER[z].KLEURVERH, false);
      // A round file is two bytes a game, white's number before black's, so six games make 12
      // bytes.
      roundFile.push_back(static_cast<uint8_t>(w));
      roundFile.push_back(static_cast<uint8_t>(z));
    }
    const std::string name = roundFileName(kDemo, r, nr);
    if (!written(name, writeRoundFile(os, name, roundFile))) return false;
  }
  // Must follow the round loop, since only then are the results of all three rounds in RESULT.
  recountGames(*b, false);
  const std::string name = subFileName(kDemo, nr);
  return written(name, writeRecord(os, name, *b));
}

int seedMain(const std::vector<std::string>& args) {
  if (!args.empty()) {
    std::fprintf(stderr, "usage: damclub-tool seed\n");
    return 2;
  }
  platform::PosixOs os(".");
  const std::string header = headerFileName(kDemo, ".K60");
  if (os.exists(header)) return 0;  // there already, perhaps open in the program: left alone
  const CompetitionLock lock = lockCompetition(os, kDemo);
  if (!lock.held) {
    std::fprintf(stderr, "damclub-tool seed: %s; nothing written\n",
                 describeRefusal(kDemo, lock.refusal).c_str());
    return 1;
  }
  if (os.exists(header)) return 0;
  if (!seedSub(os, 1, kGroepA, 0, 7) || !seedSub(os, 2, kGroepB, 1, 11)) return 1;

  auto a = std::make_unique<DAMHOOFD60>();
  a->AANTAL_VELDORANS = 2;
  a->NAAM_VELDORAN = kDemo;
  a->SUBKOMP[1].NAAM = "Groep A";
  a->SUBKOMP[1].INGEBRUIK = true;
  a->SUBKOMP[2].NAAM = "Groep B (Keizer)";
  a->SUBKOMP[2].INGEBRUIK = true;
  a->LSUB = 1;
  // The header last: its presence marks a complete demo.
  if (!written(header, writeRecord(os, header, *a))) return 1;
  std::printf("demo competition DEMO written\n");
  return 0;
}

static Register reg("seed", seedMain, "seed");

}  // namespace
}  // namespace dam::tool
