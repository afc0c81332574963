// damclub-tool dump on files of the previous format, run as people run it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>

#include "old_format_bytes.h"
#include "support/test_app.h"
#include "tool_run.h"

namespace dam {
namespace {

using test::ToolRun;

// Writes hand-made files into the test application's directory, runs the tool's dump command on
// them there, and looks at the exit status and at pieces of the printed text. The file must be put
// before it is dumped. Name and size together decide the kind expected.
ToolRun dump(const std::string& dir, const std::string& file) {
  return test::tool(dir, "dump '" + file + "'");
}

// Each test gets a fresh fixture, so files put by one are not seen by the other.
struct OldDump : ::testing::Test {
  test::TestApp t;
  void put(const std::string& name, const test::OldBytes& b) {
    // The stream is a temporary: it closes at the end of this statement, so the file is complete
    // before the tool opens it.
    std::ofstream(t.dir() + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  bool has(const ToolRun& r, const std::string& line) const {
    return r.out.find(line) != std::string::npos;
  }
};

TEST_F(OldDump, HeaderSubCompetitionAndTotalsFile) {
  // In code page 437 byte 0x82 is é and 0xE9 is Θ; read as Latin-1, 0xE9 would be é instead.
  put("CLUB.KHF", test::oldHeaderBytes(2, "CLUB", {"Groep \x82\xE9n", "Jeugd"}));
  test::OldBytes sub = test::oldSubBytes({"Anna", "Bert"});
  test::oldGame(sub, 1, 2, 2, 0);
  test::putOldBytes(sub, test::oldPlayer(1) + 94, test::REAL_1000);
  sub[5250] = 1;
  put("CLUB.1", sub);
  put("club.kon", test::oldSubBytes({"Anna"}));

  const ToolRun h = dump(t.dir(), "CLUB.KHF");
  ASSERT_EQ(h.status, 0);
  EXPECT_TRUE(has(h, "\"kind\": \"old header\""));
  EXPECT_TRUE(has(h, "\"AANTAL_VELDORANS\": 2"));
  EXPECT_TRUE(has(h, "\"NAAM_VELDORAN\": \"CLUB\""));
  EXPECT_TRUE(has(h, "\"Groep éΘn\""));  // code page 437 shown as Unicode
  EXPECT_TRUE(has(h, "\"WEDSTRIJDHOOFD\": [[1, 2]]"));
  EXPECT_TRUE(has(h, "\"LSUB\": 2"));

  const ToolRun s = dump(t.dir(), "CLUB.1");
  ASSERT_EQ(s.status, 0);
  EXPECT_TRUE(has(s, "\"kind\": \"old sub-competition\""));
  EXPECT_TRUE(has(s, "\"NAAM\": \"Bert\""));
  // The row stops at the number of players, here 2, although the record stores 50 cells: own cell
  // 99, then the win.
  EXPECT_TRUE(has(s, "\"RESULT\": [99,2]"));
  EXPECT_TRUE(has(s, "\"KEIZERTOT\": 1000"));
  EXPECT_TRUE(has(s, "\"SOORTKOMP\": 1"));
  EXPECT_FALSE(has(s, "MOYENNE"));

  const ToolRun k = dump(t.dir(), "club.kon");
  ASSERT_EQ(k.status, 0) << "the kind is told without regard to case";
  EXPECT_TRUE(has(k, "\"kind\": \"old totals\""));
  EXPECT_TRUE(has(k, "\"AANTAL_SPELERS\": 1"));
}

TEST_F(OldDump, WrongSizesAreRefusedAndCurrentFilesStayCurrent) {
  put("CLUB.KHF", test::OldBytes(2586, 0));
  put("CLUB.KON", test::OldBytes(10981, 0));
  put("CLUB.2", test::OldBytes(5000, 0));
  // Exactly the size of an old sub-competition, so the length gives no ground for refusing it.
  put("CLUB@1.1", test::OldBytes(5767, 0));
  for (const char* f : {"CLUB.KHF", "CLUB.KON", "CLUB.2"}) {
    const ToolRun r = dump(t.dir(), f);
    EXPECT_EQ(r.status, 1) << f;
    EXPECT_EQ(r.out, "") << f;
  }
  // An odd-sized round file is no old sub-competition, whatever its size.
  EXPECT_EQ(dump(t.dir(), "CLUB@1.1").status, 1);
  test::OldBytes current(10981, 0);
  current[6166] = 0;
  put("CLUB.3", current);
  const ToolRun c = dump(t.dir(), "CLUB.3");
  ASSERT_EQ(c.status, 0);
  // The quote before "sub" matters: without it "old sub-competition" would match too.
  EXPECT_TRUE(has(c, "\"kind\": \"sub-competition\""));
}

}  // namespace
}  // namespace dam
