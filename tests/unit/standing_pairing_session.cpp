// A new user's evenings with a Keizer group and a Swiss group: the first round paired, printed
// and stored, its results entered from the round file, and the next round paired from the new
// standings, without a rematch.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "admin/settings.h"
#include "competition/comp_files.h"
#include "pairing/standing_pairing.h"
#include "standing_pairing_fixture.h"

namespace dam {
namespace {

using test::PairingClub;

struct Evenings : ::testing::Test {
  PairingClub c{8, 1};

  Evenings() {
    // Groep B: a Swiss group of eight, written to its file; then Groep A, a Keizer group
    // whose standings have never been computed, is the loaded one.
    c.addSub(2, "Groep B");
    c.b.SOORTKOMP = 2;
    c.b.GESORTEERD = false;
    c.g.SUBNR = 2;
    EXPECT_TRUE(SCHRIJFSUB(c.app));
    c.b.SOORTKOMP = 1;
    c.g.SUBNR = 1;
  }

  bool pair() {
    return c.run([&] { MAAKROOSTER(c.app, c.players); });
  }
  // Result entry: the round read from its file, white wins or draws line by line, F10.
  bool enterResults(const std::string& keys) {
    c.term.esc().type(c.VT[txt::ENTRY_LOAD_ROUND_TAG]).enter();
    c.term.type(keys).fkey(10);
    return c.run([&] { INVWED(c.app, EntryServices{&HAALNAAM, &INVOERKOMP}); });
  }

  // The round file is a pairing of all eight players in which nobody meets an old opponent
  // (`before`: the results of the players before the round).
  void expectFullPairing(const std::vector<int>& file, const DAMKOMP60& before) {
    ASSERT_EQ(file.size(), 8u);
    std::set<int> seen(file.begin(), file.end());
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (std::size_t i = 0; i < 8; i += 2)
      EXPECT_EQ(before.SPELER[file[i]].RESULT[file[i + 1]], RES_GEEN)
          << file[i] << "-" << file[i + 1] << " have met";
    EXPECT_EQ(PairingClub::listed(c.b.WEDSTRIJDSUB), file);
    EXPECT_EQ(PairingClub::listed(c.g.A.WEDSTRIJDHOOFD), file);
  }
  bool printedContains(const std::string& s) { return c.printed().find(s) != std::string::npos; }
};

TEST_F(Evenings, KeizerAndSwissGroupsRoundAfterRound) {
  // Keizer, round 1: the standings are computed first (their pass question stopped with Esc),
  // nobody absent, printed.
  c.term.esc().type("N").type("J").enter();
  ASSERT_TRUE(pair());
  EXPECT_EQ(c.term.pending(), 0u);
  EXPECT_TRUE(c.b.GESORTEERD);
  auto round1 = std::make_unique<DAMKOMP60>(c.b);
  expectFullPairing(c.roundFile(1), *round1);
  EXPECT_TRUE(printedContains(c.VT[txt::PAIRING_ROUND_HEADING] + " 1     Groep A\r\n"));
  EXPECT_TRUE(printedContains(c.VT[txt::GAME_LABEL] + "  4:"));

  // The evening's results: white wins every game.
  ASSERT_TRUE(enterResults("2222"));
  const std::vector<int> r1 = c.roundFile(1);
  for (std::size_t i = 0; i < 8; i += 2) {
    EXPECT_EQ(c.b.SPELER[r1[i]].RESULT[r1[i + 1]], RES_WINST);
    EXPECT_EQ(c.b.SPELER[r1[i + 1]].RESULT[r1[i]], RES_VERLIES);
  }
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(c.b.SPELER[p].WEDSTR, 1) << p;
  EXPECT_FALSE(c.b.GESORTEERD);

  // Round 2 from the new standings.
  const auto before2 = std::make_unique<DAMKOMP60>(c.b);
  c.term.esc().type("N").type("J").enter();
  ASSERT_TRUE(pair());
  EXPECT_EQ(c.term.pending(), 0u);
  expectFullPairing(c.roundFile(2), *before2);
  EXPECT_TRUE(printedContains(c.VT[txt::PAIRING_ROUND_HEADING] + " 2     Groep A\r\n"));
  EXPECT_TRUE(printedContains(c.VT[txt::GAME_LABEL] + "  5:"));
  EXPECT_TRUE(printedContains(c.VT[txt::GAME_LABEL] + "  8:"));

  // To the Swiss group: round 1 in standings order, printed; the announcement waits for a key.
  ASSERT_TRUE(SCHRIJFSUB(c.app));
  ASSERT_TRUE(LAADSUB(c.app, 2));
  c.g.SUBNR = 2;
  ASSERT_EQ(c.b.SOORTKOMP, 2);
  c.t.os.memPrinter().bytes.clear();
  c.term.type("N").enter().type("J").enter();
  ASSERT_TRUE(pair());
  EXPECT_EQ(c.term.pending(), 0u);
  const auto swiss1 = std::make_unique<DAMKOMP60>(c.b);
  expectFullPairing(c.roundFile(1, 2), *swiss1);
  EXPECT_TRUE(printedContains(c.VT[txt::PAIRING_ROUND_HEADING] + " 1     Groep B\r\n"));
  EXPECT_TRUE(printedContains(c.VT[txt::COLUMN_NUMBER] + "   1:"));

  ASSERT_TRUE(enterResults("2212"));
  for (int p = 1; p <= 8; ++p) EXPECT_EQ(c.b.SPELER[p].WEDSTR, 1) << p;

  const auto swiss2 = std::make_unique<DAMKOMP60>(c.b);
  c.term.type("N").enter().type("J").enter();
  ASSERT_TRUE(pair());
  EXPECT_EQ(c.term.pending(), 0u);
  expectFullPairing(c.roundFile(2, 2), *swiss2);
  EXPECT_TRUE(printedContains(c.VT[txt::PAIRING_ROUND_HEADING] + " 2     Groep B\r\n"));
  EXPECT_TRUE(printedContains(c.VT[txt::COLUMN_NUMBER] + "   5:"));
  // The three winners at the top: two of them meet, the third floats down.
  int winnersTogether = 0;
  const std::vector<int> r2 = c.roundFile(2, 2);
  ASSERT_EQ(r2.size(), 8u);
  for (std::size_t i = 0; i < 8; i += 2)
    winnersTogether +=
        c.b.SPELER[r2[i]].WEDSTRPNT == 2 && c.b.SPELER[r2[i + 1]].WEDSTRPNT == 2 ? 1 : 0;
  EXPECT_EQ(winnersTogether, 1);

  // The Keizer group's second round is still on disk with its results.
  ASSERT_TRUE(SCHRIJFSUB(c.app));
  ASSERT_TRUE(LAADSUB(c.app, 1));
  c.g.SUBNR = 1;
  EXPECT_EQ(c.roundFile(2), PairingClub::listed(c.b.WEDSTRIJDSUB));
}

}  // namespace
}  // namespace dam
