// The all-play-all schedule: pairs and colours round by round, and its printout and round files
// on the scripted console with a memory printer.
#include "pairing/round_robin_schedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "club_fixture.h"
#include "core/init.h"
#include "support/memory_printer.h"
#include "support/test_app.h"

namespace dam {
namespace {

using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;

// Rounds 1..lastRound of the schedule for `players` players (odd counts get the bye player).
std::vector<Pairs> roundRobinSchedule(int players, bool reversed, int lastRound) {
  RoundRobinSchedule s(scheduleSize(players), reversed);
  std::vector<Pairs> rounds;
  for (int r = 1; r <= lastRound && r < s.n(); ++r) rounds.push_back(s.nextRound());
  return rounds;
}

// The worked examples: six players, both colour choices; five players play the same schedule.
TEST(RoundRobinSchedule, SixPlayersBothColourChoices) {
  const std::vector<Pairs> normal = {{{1, 6}, {2, 5}, {3, 4}},
                                     {{1, 2}, {5, 3}, {6, 4}},
                                     {{3, 1}, {2, 6}, {4, 5}},
                                     {{1, 4}, {2, 3}, {6, 5}},
                                     {{5, 1}, {4, 2}, {3, 6}}};
  const std::vector<Pairs> reversed = {{{6, 1}, {5, 2}, {4, 3}},
                                       {{2, 1}, {3, 5}, {4, 6}},
                                       {{1, 3}, {6, 2}, {5, 4}},
                                       {{4, 1}, {3, 2}, {5, 6}},
                                       {{1, 5}, {2, 4}, {6, 3}}};
  EXPECT_EQ(roundRobinSchedule(6, false, 5), normal);
  EXPECT_EQ(roundRobinSchedule(6, true, 5), reversed);
  EXPECT_EQ(roundRobinSchedule(5, false, 5), normal);
  // Nothing beyond the last round.
  EXPECT_EQ(roundRobinSchedule(6, false, 9).size(), 5u);
  EXPECT_TRUE(roundRobinSchedule(0, false, 3).empty());
}

// Every even n up to 50: each round pairs every player once, every two players meet exactly
// once in the n - 1 rounds, and nobody has white more than once above or below half the rounds.
TEST(RoundRobinSchedule, EveryPairOnceWithBalancedColours) {
  for (int n = 2; n <= MAXSPEL; n += 2) {
    for (bool rev : {false, true}) {
      SCOPED_TRACE("n=" + std::to_string(n) + (rev ? " reversed" : ""));
      const auto rounds = roundRobinSchedule(n, rev, n - 1);
      ASSERT_EQ(static_cast<int>(rounds.size()), n - 1);
      std::set<std::pair<int, int>> met;
      std::vector<int> whites(n + 1, 0);
      for (int r = 1; r <= n - 1; ++r) {
        const Pairs& pairs = rounds[r - 1];
        ASSERT_EQ(static_cast<int>(pairs.size()), n / 2) << "round " << r;
        std::vector<int> seen(n + 1, 0);
        for (const auto& [w, b] : pairs) {
          ASSERT_TRUE(w >= 1 && w <= n && b >= 1 && b <= n && w != b);
          ++seen[w];
          ++seen[b];
          ++whites[w];
          EXPECT_TRUE(met.insert({std::min(w, b), std::max(w, b)}).second)
              << w << "-" << b << " again in round " << r;
          // The circle method with n fixed.
          if (w < n && b < n)
            EXPECT_EQ((w + b - (r + 1)) % (n - 1), 0) << "round " << r;
          else
            EXPECT_EQ((2 * (w == n ? b : w) - (r + 1)) % (n - 1), 0) << "round " << r;
        }
        for (int p = 1; p <= n; ++p) EXPECT_EQ(seen[p], 1) << "player " << p << " round " << r;
      }
      EXPECT_EQ(static_cast<int>(met.size()), n * (n - 1) / 2);
      for (int p = 1; p <= n; ++p) {
        EXPECT_GE(whites[p], (n - 1) / 2) << "player " << p;
        EXPECT_LE(whites[p], n / 2) << "player " << p;
      }
    }
  }
}

constexpr const char* CRLF = "\r\n";

// CLUB with group 1 "Groep A" loaded (the common fixture), with players named by first name.
struct Club : test::ClubFixture {
  explicit Club(int players) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(players);
    const char* names[] = {"Anna", "Bert", "Carla", "Dirk", "Eva", "Frits"};
    for (int p = 1; p <= MAXSPEL; ++p)
      b.SPELER[p].NAAM = p <= 6 ? std::string(names[p - 1]) : "Speler " + std::to_string(p);
  }
  std::string printed() { return t.os.memPrinter().bytes; }
  // The round file's bytes, or "none".
  std::string roundFile(int r) {
    std::vector<uint8_t> bytes;
    if (t.os.readFile("CLUB@" + std::to_string(r) + ".1", bytes) != platform::FileStatus::Ok)
      return "none";
    return std::string(bytes.begin(), bytes.end());
  }
};

std::string heading(int r, bool formFeed) {
  return std::string(formFeed ? "\f\r\n" : "") + CRLF + CRLF + "\x0eRonde " + std::to_string(r) +
         "\x14   Groep A" + CRLF + std::string(80, '-') + CRLF;
}
std::string firstRoundLine(const std::string& w, const std::string& b) {
  return w + " - " + b + "   -    " + CRLF;
}
std::string laterLine(const std::string& w, const std::string& b) {
  return w + " - " + b + "  -" + CRLF;
}

// Four players, rounds 1 to 3 with the colours as they come: round 1 is 1-4, 2-3; round 2 is
// 1-2 and 4-3 (4 changes colour after black); round 3 is 3-1 (3 after black) and 2-4.
TEST(Standrooster, PrintsAndStoresEveryRound) {
  Club c(4);
  c.t.term.enter().enter().type("n");  // first 1, last 3 (the defaults), normal colours
  STANDROOSTER(c.app);
  EXPECT_EQ(c.t.term.pending(), 0u);

  const std::string want = heading(1, true) + firstRoundLine(" 1 Anna", " 4 Dirk") +
                           firstRoundLine(" 2 Bert", " 3 Carla") + heading(2, false) +
                           laterLine("  1 Anna", "  2 Bert") + laterLine("  4 Dirk", "  3 Carla") +
                           heading(3, false) + laterLine("  3 Carla", "  1 Anna") +
                           laterLine("  2 Bert", "  4 Dirk");
  EXPECT_EQ(c.printed(), want);
  EXPECT_EQ(c.roundFile(1), std::string("\x01\x04\x02\x03"));
  EXPECT_EQ(c.roundFile(2), std::string("\x01\x02\x04\x03"));
  EXPECT_EQ(c.roundFile(3), std::string("\x03\x01\x02\x04"));
  // The pairing list holds the last printed round.
  EXPECT_EQ(c.b.WEDSTRIJDSUB[1][1], 3);
  EXPECT_EQ(c.b.WEDSTRIJDSUB[2][2], 4);
  EXPECT_EQ(c.b.WEDSTRIJDSUB[3][1], 0);
  // The dialogue on the screen.
  EXPECT_EQ(c.t.term.row(1).substr(0, 15), "Wedstrijdschema");
  EXPECT_EQ(c.t.term.row(3).substr(0, 17), "Eerste ronde: 1  ");
  EXPECT_EQ(c.t.term.row(4).substr(0, 18), "Laatste ronde: 3  ");
}

// First round 3 of six players: rounds 1 and 2 are built without a trace, the printout starts
// with a form feed before round 3 and only rounds 3 to 5 get round files.
TEST(Standrooster, LaterFirstRoundBuildsEarlierRoundsSilently) {
  Club c(6);
  c.t.term.type("3\r").enter().type("n");
  STANDROOSTER(c.app);
  const std::string p = c.printed();
  ASSERT_EQ(p.rfind(heading(3, true) + laterLine("  3 Carla", "  1 Anna"), 0), 0u) << p;
  EXPECT_EQ(std::count(p.begin(), p.end(), '\f'), 1);  // 9 rounds to a page
  EXPECT_EQ(p.find("Ronde 2"), std::string::npos);
  EXPECT_EQ(c.roundFile(1), "none");
  EXPECT_EQ(c.roundFile(2), "none");
  EXPECT_EQ(c.roundFile(3), std::string("\x03\x01\x02\x06\x04\x05"));
  EXPECT_EQ(c.roundFile(5), std::string("\x05\x01\x04\x02\x03\x06"));
}

// Reversed colours start round 1 with the higher numbers in white.
TEST(Standrooster, ReversedColours) {
  Club c(6);
  c.t.term.enter().type("1\r").type("o");
  STANDROOSTER(c.app);
  EXPECT_EQ(c.printed(), heading(1, true) + firstRoundLine(" 6 Frits", " 1 Anna") +
                             firstRoundLine(" 5 Eva", " 2 Bert") +
                             firstRoundLine(" 4 Dirk", " 3 Carla"));
  EXPECT_EQ(c.roundFile(1), std::string("\x06\x01\x05\x02\x04\x03"));
  EXPECT_EQ(c.roundFile(2), "none");
}

// Five players: the partner of player 6 has a bye; the pair is printed with whatever slot 6
// holds and stored like any other.
TEST(Standrooster, OddCountPairsTheByeSlot) {
  Club c(5);
  c.b.SPELER[6].NAAM = "";
  c.t.term.enter().enter().type("n");  // last defaults to 5
  STANDROOSTER(c.app);
  const std::string p = c.printed();
  EXPECT_NE(p.find(firstRoundLine(" 1 Anna", " 6 ")), std::string::npos) << p;
  EXPECT_NE(p.find(heading(5, false)), std::string::npos);
  EXPECT_EQ(c.roundFile(1), std::string("\x01\x06\x02\x05\x03\x04"));
  EXPECT_EQ(c.roundFile(4), std::string("\x01\x04\x02\x03\x06\x05"));
}

// Fifty players: two rounds to a page, so a form feed before rounds 1 and 3.
TEST(Standrooster, FiftyPlayersTwoRoundsToAPage) {
  Club c(50);
  c.t.term.enter().type("4\r").type("n");
  STANDROOSTER(c.app);
  const std::string p = c.printed();
  std::vector<std::size_t> feeds;
  for (std::size_t i = p.find('\f'); i != std::string::npos; i = p.find('\f', i + 1))
    feeds.push_back(i);
  ASSERT_EQ(feeds.size(), 2u);
  EXPECT_EQ(feeds[0], 0u);
  EXPECT_EQ(p.find(heading(3, true)), feeds[1]);
  // A page: 2 x (4 heading lines + 25 pairs) lines after the form feed's own.
  EXPECT_EQ(std::count(p.begin(), p.begin() + static_cast<long>(feeds[1]), '\n'), 1 + 2 * 29);
  EXPECT_EQ(c.roundFile(4).size(), 50u);
  EXPECT_EQ(c.roundFile(5), "none");
}

// The round questions take only 1 <= first <= last < n; any key but Enter leaves, and so does
// Esc in the colour list, with nothing printed or stored.
TEST(Standrooster, RoundQuestionsAndWaysOut) {
  {
    Club c(2);  // first 2 and last 2 are refused; 1 and 1 go
    c.t.term.type("2\r").enter().type("2\r").enter().type("n");
    STANDROOSTER(c.app);
    EXPECT_EQ(c.t.term.pending(), 0u);
    EXPECT_EQ(c.printed(), heading(1, true) + firstRoundLine(" 1 Anna", " 2 Bert"));
    EXPECT_EQ(c.roundFile(1), std::string("\x01\x02"));
  }
  struct Case {
    int players;
    const char* keys;
  };
  for (const Case& k : {Case{0, "\r1\r\r\x1b"}, Case{4, "\r\x1b"}, Case{4, "\r\r\x1b"}}) {
    SCOPED_TRACE(k.keys);
    Club c(k.players);
    c.t.term.type(k.keys);
    STANDROOSTER(c.app);
    EXPECT_EQ(c.t.term.pending(), 0u);
    EXPECT_EQ(c.printed(), "");
    EXPECT_EQ(c.roundFile(1), "none");
    EXPECT_EQ(c.app.ui.io.INVOER.KODE, KODETYPE::NORM);  // VULDEF on the way out
  }
}

// A printer that takes no bytes although it reports ready: one error window ends the printout,
// and the rounds are still stored.
TEST(Standrooster, FailedPrinterWriteEndsOnlyThePrintout) {
  Club c(4);
  c.t.os.memPrinter().failWrites = true;
  c.t.term.enter().enter().type("n").enter();  // the last key closes the printer's error window
  STANDROOSTER(c.app);
  EXPECT_EQ(c.t.term.pending(), 0u);
  EXPECT_EQ(c.printed(), "");
  EXPECT_EQ(c.roundFile(1), std::string("\x01\x04\x02\x03"));
  EXPECT_EQ(c.roundFile(3), std::string("\x03\x01\x02\x04"));
}

// A printer that goes off line once a given text has been printed.
class FailingPrinter : public platform::MemoryPrinter {
 public:
  explicit FailingPrinter(std::string after) : after(std::move(after)) {}
  bool ready() override { return bytes.find(after) == std::string::npos; }

 private:
  std::string after;
};

class FailingOs : public test::TestOs {
 public:
  explicit FailingOs(std::string after) : prn(std::move(after)) {}
  platform::PrinterPort& printer() override { return prn; }
  FailingPrinter prn;
};

// The printer fails between two pairs of round 2: the run stops there and says so; round 1
// keeps its file, round 2 gets none and the pairing list still holds round 1.
TEST(Standrooster, PrinterFailureInsideARoundStopsTheRun) {
  ScriptTerminal term;
  Console con(term);
  FailingOs os(laterLine("  1 Anna", "  2 Bert"));
  App app(con, os);
  ASSERT_EQ(loadLanguageFile(app.VT, test::builtLanguageFile()).status, LanFile::Status::Loaded);
  bool pas = true;
  INIT(app.g.B, pas);
  app.g.A.NAAM_VELDORAN = "CLUB";
  app.g.A.SUBKOMP[1].NAAM = "Groep A";
  app.g.SUBNR = 1;
  app.g.B.AANTAL_SPELERS = 4;
  const char* names[] = {"Anna", "Bert", "Carla", "Dirk"};
  for (int p = 1; p <= 4; ++p) app.g.B.SPELER[p].NAAM = names[p - 1];

  // Dialogue, then one key for the printer's own message; the stop message waits for the next.
  term.enter().enter().type("n").enter();
  EXPECT_THROW(STANDROOSTER(app), ScriptExhausted);
  bool shown = false;
  for (const std::string& row : term.rows())
    shown = shown || row.find("gestopt in ronde 2") != std::string::npos;
  EXPECT_TRUE(shown);

  EXPECT_EQ(os.prn.bytes, heading(1, true) + firstRoundLine(" 1 Anna", " 4 Dirk") +
                              firstRoundLine(" 2 Bert", " 3 Carla") + heading(2, false) +
                              laterLine("  1 Anna", "  2 Bert"));
  std::vector<uint8_t> bytes;
  EXPECT_EQ(os.readFile("CLUB@1.1", bytes), platform::FileStatus::Ok);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 4, 2, 3}));
  EXPECT_FALSE(os.exists("CLUB@2.1"));
  EXPECT_EQ(app.g.B.WEDSTRIJDSUB[1][2], 4);
  EXPECT_EQ(app.g.B.WEDSTRIJDSUB[2][1], 2);
}

}  // namespace
}  // namespace dam
