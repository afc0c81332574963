// damclub-tool seed and dump, run as the program people use.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "competition/comp_files.h"
#include "core/init.h"
#include "store/codec.h"
#include "store/games.h"
#include "support/test_app.h"
#include "tool_run.h"

namespace dam {
namespace {

using test::tool;
using test::ToolRun;

// The stream is a temporary, so it is flushed and closed when the statement ends, before the tool
// starts and reads the file. Binary mode keeps the byte count exact, and an existing file is cut
// to the new contents.
void put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

TEST(Seed, WritesALoadableDemoOnce) {
  test::TestApp t;
  const std::string dir = t.dir();
  ASSERT_EQ(tool(dir, "seed").status, 0);
  // A sample of the set: the header, both sub-competitions, round 1 of the first and round 3 of
  // the second.
  for (const char* f : {"DEMO.K60", "DEMO.1", "DEMO.2", "DEMO@1.1", "DEMO@3.2"})
    EXPECT_TRUE(std::filesystem::exists(dir + "/" + f)) << f;

  // Read back through the program's own file layer.
  App& app = t.app;
  app.VT.VT[txt::PLACEHOLDER_NAME] = "NONAME";
  ASSERT_TRUE(readHeaderFile(app, "DEMO.K60"));
  EXPECT_EQ(app.g.A.AANTAL_VELDORANS, 2);
  EXPECT_TRUE(app.g.A.SUBKOMP[1].INGEBRUIK);
  EXPECT_TRUE(app.g.A.SUBKOMP[2].INGEBRUIK);
  for (int nr = 1; nr <= 2; ++nr) {
    app.g.SUBNR = static_cast<uint8_t>(nr);
    ASSERT_TRUE(LAADSUB(app, -nr));
    // A reference, not a copy: LEESRONDEFILE below fills WEDSTRIJDSUB in this same record, and the
    // loop reads it through b.
    const DAMKOMP60& b = app.g.B;
    EXPECT_EQ(b.AANTAL_SPELERS, 12);
    // Every game of the round files is in the results, and the counters agree with them.
    int games = 0;
    for (uint8_t r = 1; r <= 3; ++r) {
      ASSERT_TRUE(LEESRONDEFILE(app, r));
      // A first player of 0 ends the list of games; 50 bounds it when no such row comes.
      for (long i = 1; i <= 50 && b.WEDSTRIJDSUB[i][1] != 0; ++i) {
        EXPECT_TRUE(isGame(b, b.WEDSTRIJDSUB[i][1], b.WEDSTRIJDSUB[i][2], false));
        ++games;
      }
    }
    // Twelve players make 6 games a round, and 3 rounds make 18.
    EXPECT_EQ(games, 18);
    // The recount runs on a copy so that b keeps the counters as they came from the file;
    // otherwise the comparison below would set the recount against itself.
    auto copy = std::make_unique<DAMKOMP60>(b);
    recountGames(*copy, false);
    for (int p = 1; p <= 12; ++p) {
      EXPECT_EQ(copy->SPELER[p].WEDSTR, 3);
      EXPECT_EQ(b.SPELER[p].WEDSTR, 3);
      EXPECT_EQ(b.SPELER[p].WEDSTRPNT, copy->SPELER[p].WEDSTRPNT);
    }
  }

  // A second run leaves an existing demo alone.
  put(dir + "/DEMO.1", {1, 2, 3});
  // The three bytes put there stand in for a user's file: seed must still report success, and the
  // size of 3 shows it did not write over it.
  ASSERT_EQ(tool(dir, "seed").status, 0);
  EXPECT_EQ(std::filesystem::file_size(dir + "/DEMO.1"), 3u);
}

TEST(Dump, EachKindByNameAndSize) {
  test::TestApp t;
  const std::string dir = t.dir();

  auto a = std::make_unique<DAMHOOFD60>();
  a->AANTAL_VELDORANS = 1;
  a->NAAM_VELDORAN = "CLUB92";
  a->SUBKOMP[7].NAAM = "Caf\x82 \"de Zon\"";  // code page 437 e-acute, and quotes
  a->SUBKOMP[7].INGEBRUIK = true;
  a->LSUB = 7;
  put(dir + "/CLUB92.K60", encoded(*a));
  const ToolRun h = tool(dir, "dump CLUB92.K60");
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.out.find("\"kind\": \"header\""), std::string::npos) << h.out;
  EXPECT_NE(h.out.find("\"NAAM_VELDORAN\": \"CLUB92\""), std::string::npos) << h.out;
  // The byte 82 must come out as UTF-8, and the quotes with a backslash, as JSON needs.
  EXPECT_NE(h.out.find("{\"nr\": 7, \"NAAM\": \"Caf\u00e9 \\\"de Zon\\\"\", \"INGEBRUIK\": true"),
            std::string::npos)
      << h.out;
  EXPECT_NE(h.out.find("\"LSUB\": 7"), std::string::npos) << h.out;

  auto b = std::make_unique<DAMKOMP60>();
  bool pasvor = false;
  // INIT sets the results to 99, the code for no game, which the expected RESULT below relies on.
  INIT(*b, pasvor);
  b->AANTAL_SPELERS = 2;
  b->SPELER[1].NAAM = "Jansen";
  b->SPELER[1].RESULT[2] = 2;
  b->SPELER[2].RESULT[1] = 0;
  b->SPELER[2].MOYENNE = -2.5;
  put(dir + "/CLUB92.7", encoded(*b));
  const ToolRun s = tool(dir, "dump CLUB92.7");
  EXPECT_EQ(s.status, 0);
  EXPECT_NE(s.out.find("\"kind\": \"sub-competition\""), std::string::npos);
  EXPECT_NE(s.out.find("\"NAAM\": \"Jansen\""), std::string::npos) << s.out;
  // Player 1 has no game against himself, so 99 stays in front of the 2 scored against player 2.
  // The list stops at AANTAL_SPELERS, here two entries.
  EXPECT_NE(s.out.find("\"RESULT\": [99,2]"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("\"MOYENNE\": -2.5"), std::string::npos) << s.out;
  EXPECT_NE(s.out.find("\"AANTAL_SPELERS\": 2"), std::string::npos) << s.out;

  // One byte for each player number, two for each game: four bytes give the pairs 3-4 and 1-2.
  put(dir + "/CLUB9@12.7", {3, 4, 1, 2});
  const ToolRun r = tool(dir, "dump CLUB9@12.7");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("\"pairs\": [[3, 4],[1, 2]]"), std::string::npos) << r.out;

  auto c = std::make_unique<WEDSTRIJDREC>();
  c->NAAM[1] = "Jansen";
  c->KLUB[1] = "Delft";
  c->WEDSTRIJD[1] = {1, 3, 2};
  put(dir + "/CLUB92.wds", encoded(*c));
  const ToolRun e = tool(dir, "dump CLUB92.wds");
  EXPECT_EQ(e.status, 0);
  EXPECT_NE(e.out.find("\"kind\": \"export\""), std::string::npos);
  EXPECT_NE(e.out.find("[1, 3, 2]"), std::string::npos) << e.out;
}

TEST(Dump, RefusesWhatItCannotRead) {
  test::TestApp t;
  const std::string dir = t.dir();
  put(dir + "/SHORT.K60", std::vector<uint8_t>(100, 0));
  // Three bytes leave half a pair over, so this cannot be a whole list of games.
  put(dir + "/ODD@1.2", {1, 2, 3});
  put(dir + "/OLD.khf", std::vector<uint8_t>(500, 0));
  for (const char* f : {"SHORT.K60", "ODD@1.2", "OLD.khf", "MISSING.K60"}) {
    const ToolRun r = tool(dir, std::string("dump ") + f);
    EXPECT_EQ(r.status, 1) << f;
    // Nothing may reach standard output on a refusal, so a redirected dump never holds part of a
    // record.
    EXPECT_TRUE(r.out.empty()) << f;
  }
  // A missing file name is a wrong call and gives 2, apart from the 1 for a file that cannot be
  // read.
  EXPECT_EQ(tool(dir, "dump").status, 2);
}

}  // namespace
}  // namespace dam

namespace dam {
namespace {

// --help lists every command on standard output and succeeds; an unknown command fails.
TEST(ToolHelp, ListsTheCommands) {
  const std::string dir = ::testing::TempDir();
  for (const char* ask : {"--help", "-h"}) {
    const test::ToolRun r = test::tool(dir, ask);
    EXPECT_EQ(r.status, 0) << ask;
    // The program name is part of the search, so the bare word elsewhere in the help does not
    // count.
    for (const char* c : {"dump", "lang", "pdf", "publish", "seed"})
      EXPECT_NE(r.out.find(std::string("damclub-tool ") + c), std::string::npos) << ask << c;
  }
  const test::ToolRun bad = test::tool(dir, "--nothing");
  EXPECT_NE(bad.status, 0);
  EXPECT_EQ(bad.out, "");
}

}  // namespace
}  // namespace dam
