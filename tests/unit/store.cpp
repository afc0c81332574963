// The store without a screen: file-name rules, every failure of a load or save with the status it
// gives and the state in memory left as it was, the save point a hang-up writes, and one table of
// bad files that the program, the consolidation, publishing and the dump tool all refuse.
#include "store/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "publish/publish.h"
#include "results/consolidation.h"
#include "tool_run.h"

namespace dam {
namespace {

using test::Bytes;

TEST(StoreNames, TheNamesOfACompetitionsFiles) {
  EXPECT_EQ(headerFileName("CLUB92", ".K60"), "CLUB92.K60");
  EXPECT_EQ(subFileName("CLUB92", 7), "CLUB92.7");
  EXPECT_EQ(roundFileName("CLUB92", 12, 7), "CLUB9@12.7");
  EXPECT_EQ(roundFileName("AB", 3, 7), "AB@3.7");
  EXPECT_EQ(roundFileStem("CLUB92"), "CLUB9");

  struct Case {
    const char* file;
    int sub;
    std::optional<int> round;
  };
  for (const Case& c : std::initializer_list<Case>{{"CLUB9@12.7", 7, 12},
                                                   {"club9@3.7", 7, 3},  // from a DOS disk
                                                   {"CLUB9@3.17", 7, std::nullopt},
                                                   {"CLUB9@x.7", 7, std::nullopt},
                                                   {"CLUB9@.7", 7, std::nullopt},
                                                   {"CLUB8@3.7", 7, std::nullopt},
                                                   {"CLUB9@0.7", 7, std::nullopt}})
    EXPECT_EQ(roundOfFileName(c.file, "CLUB92", c.sub), c.round) << c.file;

  EXPECT_EQ(competitionOfFileName("CLUB92.K60"), "CLUB92");
  EXPECT_EQ(competitionOfFileName("LANGENAAM1.K60"), "LANGENAA");
  EXPECT_EQ(competitionOfFileName("A.B.K60"), "A.B");
  EXPECT_EQ(competitionOfFileName(".K60"), std::nullopt);
  EXPECT_EQ(competitionOfFileName("CLUB"), std::nullopt);
}

TEST(StoreNames, CompetitionsSharingTheRoundFileStem) {
  test::TestApp t;
  for (const char* f : {"CLUB26.K60", "club28.k60", "CLUB2.K60", "CLUB.K60", "AB.K60", "CLUB29.1"})
    t.put(f, Bytes(2586, 0));
  using Names = std::vector<std::string>;
  EXPECT_EQ(sharedRoundStem(t.os, "CLUB27", ".K60"), (Names{"CLUB2", "CLUB26", "club28"}));
  EXPECT_EQ(sharedRoundStem(t.os, "CLUB26", ".K60"), (Names{"CLUB2", "club28"}));
  EXPECT_EQ(sharedRoundStem(t.os, "club", ".K60"), Names{});  // CLUB itself; CLUB2 has "CLUB2"
  EXPECT_EQ(sharedRoundStem(t.os, "ABC", ".K60"), Names{});
  EXPECT_EQ(sharedRoundStem(t.os, "CLUB29", ".K60"), (Names{"CLUB2", "CLUB26", "club28"}));
}

TEST(StoreNames, ValidNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  for (const Case& c : std::initializer_list<Case>{{"CLUB92", true},
                                                   {"CLUB92XYZ", true},  // taken as 8 characters
                                                   {"", false},
                                                   {" CLUB", false},
                                                   {"NONAME", false},
                                                   {"NONAMEXYZ", true},
                                                   {"../X", false},
                                                   {"A/B", false},
                                                   {"A\\B", false},
                                                   {"C:X", false},
                                                   {".HIDDEN", false},
                                                   {"A\tB", false}})
    EXPECT_EQ(validCompetitionName(c.name, "NONAME"), c.valid) << c.name;
  EXPECT_TRUE(storableName("NONAME"));  // the placeholder is a question for the dialogues
}

// A competition CLUB with sub-competitions 1 and 2 on disk, 1 loaded and whole.
struct Store : ::testing::Test, test::AdminFixture {
  Store() {
    header("CLUB", {1, 2});
    for (int k : {1, 2}) {
      auto b = sub(static_cast<uint8_t>(k + 2));
      put(subFileName("CLUB", k), encoded(*b));
    }
    put("CLUB.K60", encoded(g.A));
    EXPECT_EQ(loadSub(t.os, g, 1), StoreStatus::Ok);
    commitState(g);
  }
  platform::Os& os() { return t.os; }
  static Bytes withByte(Bytes b, std::size_t off, uint8_t v) {
    b[off] = v;
    return b;
  }
  // A directory in the way makes the replacement of a file fail.
  void blockWrite(const std::string& name) {
    std::filesystem::remove(path(name));
    std::filesystem::create_directory(path(name));
  }
};

// Bad sub-competition files: each one refused with its status.
struct BadFile {
  const char* what;
  Bytes bytes;
  StoreStatus status;
};
std::vector<BadFile> badSubFiles() {
  const Bytes good = encoded(*test::AdminFixture::sub(3));
  auto with = [&](std::size_t off, uint8_t v) {
    Bytes b = good;
    b[off] = v;
    return b;
  };
  return {
      {"empty", {}, StoreStatus::WrongSize},
      {"100 bytes", Bytes(100, 7), StoreStatus::WrongSize},
      {"one byte short", Bytes(good.begin(), good.end() - 1), StoreStatus::WrongSize},
      {"one byte long",
       [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }(),
       StoreStatus::WrongSize},
      {"a header", Bytes(SIZE_DAMHOOFD60, 0), StoreStatus::WrongSize},
      {"51 players", with(6166, 51), StoreStatus::Implausible},
      {"255 players", with(6166, 255), StoreStatus::Implausible},
      {"standings number 51", with(6473 + 2 * 3, 51), StoreStatus::Implausible},
      {"negative standings number", with(6473 + 2 * 3 + 1, 0xFF), StoreStatus::Implausible},
  };
}

TEST_F(Store, EverySubCompetitionFailureGivesItsStatusAndLeavesMemoryAsItWas) {
  g.B.SPELER[1].NAAM = "In memory";  // the operator's work since the load
  const Bytes before = encoded(g.B);
  const Bytes savedBefore = encoded(*g.saved.B);
  auto check = [&](const std::string& what, StoreStatus want) {
    EXPECT_EQ(loadSub(os(), g, 2), want) << what;
    EXPECT_EQ(encoded(g.B), before) << what;
    EXPECT_EQ(g.SUBNR, 1) << what;
    EXPECT_EQ(encoded(*g.saved.B), savedBefore) << what;
    EXPECT_EQ(g.saved.SUBNR, 1) << what;
  };
  for (const BadFile& f : badSubFiles()) {
    put("CLUB.2", f.bytes);
    check(f.what, f.status);
  }
  // The previous format is only read by the conversion.
  put("CLUB.2", Bytes(SIZE_DAMKOMP, 0));
  check("an old-format record", StoreStatus::WrongSize);
  std::filesystem::remove(path("CLUB.2"));
  check("missing", StoreStatus::NotFound);
  EXPECT_EQ(loadSub(os(), g, 0), StoreStatus::NotFound);
  EXPECT_EQ(loadSub(os(), g, 100), StoreStatus::NotFound);
  EXPECT_EQ(g.SUBNR, 1);

  // A caller that named the number before the load gets nothing loaded, never the old record
  // under that number.
  g.SUBNR = 2;
  EXPECT_EQ(loadSub(os(), g, 2), StoreStatus::NotFound);
  EXPECT_EQ(g.SUBNR, 0);
  EXPECT_EQ(encoded(g.B), before);
}

TEST_F(Store, ASuccessfulLoadChangesRecordNumberAndSavePointTogether) {
  g.PASVORNOTAAN = false;
  ASSERT_EQ(loadSub(os(), g, 2), StoreStatus::Ok);
  EXPECT_EQ(g.SUBNR, 2);
  EXPECT_EQ(encoded(g.B), get("CLUB.2"));
  EXPECT_EQ(g.saved.SUBNR, 2);
  EXPECT_EQ(encoded(*g.saved.B), get("CLUB.2"));
}

TEST_F(Store, EveryHeaderFailureGivesItsStatusAndLeavesTheHeaderAsItWas) {
  const Bytes good = encoded(g.A);
  g.A.SUBKOMP[5].NAAM = "In memory";
  const Bytes before = encoded(g.A);
  struct Case {
    const char* what;
    std::string file;
    Bytes bytes;
    StoreStatus status;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"missing", "", {}, StoreStatus::NotFound},
           {"short", "SHORT.K60", Bytes(good.begin(), good.end() - 1), StoreStatus::WrongSize},
           {"long", "LONG.K60",
            [&] {
              Bytes b = good;
              b.push_back(0);
              return b;
            }(),
            StoreStatus::WrongSize},
           {"100 sub-competitions", "MANY.K60", withByte(good, 0, 100), StoreStatus::Implausible},
       }) {
    const std::string file = c.file.empty() ? "NONE.K60" : c.file;
    if (!c.file.empty()) put(file, c.bytes);
    EXPECT_EQ(openHeader(os(), g, file), c.status) << c.what;
    EXPECT_EQ(encoded(g.A), before) << c.what;
    EXPECT_EQ(g.SUBNR, 1) << c.what;
  }
  // A name that leads out of the folder is not looked for.
  std::filesystem::create_directory(path("sub"));
  std::filesystem::copy_file(path("CLUB.K60"), path("sub/CLUB.K60"));
  EXPECT_EQ(openHeader(os(), g, "sub/CLUB.K60"), StoreStatus::NotFound);
  EXPECT_EQ(openHeader(os(), g, "../CLUB.K60"), StoreStatus::NotFound);
  EXPECT_EQ(encoded(g.A), before);
}

TEST_F(Store, OpeningAHeaderNamesItAfterItsFileAndLoadsNothingOfIt) {
  put("OTHER.K60", get("CLUB.K60"));
  ASSERT_EQ(openHeader(os(), g, "OTHER.K60"), StoreStatus::Ok);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "OTHER");
  EXPECT_EQ(g.SUBNR, 0);  // B is still CLUB's record 1
  EXPECT_EQ(g.saved.SUBNR, 0);
  EXPECT_EQ(g.saved.A->NAAM_VELDORAN.str(), "OTHER");
}

TEST_F(Store, WriteFailuresGiveTheirStatusAndAreListedUntilWritten) {
  const Bytes sub1 = get("CLUB.1");
  g.B.SPELER[1].NAAM = "Changed";
  blockWrite("CLUB.1");
  EXPECT_EQ(saveSub(os(), g), StoreStatus::WriteError);
  EXPECT_NE(encoded(*g.saved.B), encoded(g.B));  // the save point stays what is on disk
  blockWrite("CLUB.K60");
  EXPECT_EQ(saveHeader(os(), g), StoreStatus::WriteError);
  EXPECT_EQ(g.unwritten, (std::vector<std::string>{"CLUB.1", "CLUB.K60"}));

  std::filesystem::remove(path("CLUB.1"));
  EXPECT_EQ(saveSub(os(), g), StoreStatus::Ok);
  EXPECT_EQ(g.unwritten, (std::vector<std::string>{"CLUB.K60"}));
  EXPECT_EQ(encoded(*g.saved.B), encoded(g.B));

  // Nothing to write under 0 or a previous ranking list's number; no file without a name.
  for (uint8_t n : {0, 100, 198}) {
    g.SUBNR = n;
    EXPECT_EQ(saveSub(os(), g), StoreStatus::NotStorable) << int(n);
  }
  g.SUBNR = 1;
  g.A.NAAM_VELDORAN = "";
  EXPECT_EQ(saveSub(os(), g), StoreStatus::NoName);
  EXPECT_EQ(saveHeader(os(), g), StoreStatus::NoName);
  g.A.NAAM_VELDORAN = "../X";
  EXPECT_EQ(saveSub(os(), g), StoreStatus::NoName);
  EXPECT_FALSE(std::filesystem::exists(path("../X.1")));
}

TEST_F(Store, RoundFileFailures) {
  auto pairsOf = [&] {
    std::vector<int> v;
    for (long i = 1; i <= 4; ++i)
      v.push_back(g.B.WEDSTRIJDSUB[i][1] * 100 + g.B.WEDSTRIJDSUB[i][2]);
    return v;
  };
  auto setPairs = [&] {
    for (long i = 1; i <= MAXSPEL; ++i) g.B.WEDSTRIJDSUB[i][1] = g.B.WEDSTRIJDSUB[i][2] = 9;
  };
  struct Case {
    const char* what;
    std::optional<Bytes> bytes;
    StoreStatus status;
    std::vector<int> pairs;
  };
  for (const Case& c : std::initializer_list<Case>{
           {"missing", std::nullopt, StoreStatus::NotFound, {0, 0, 0, 0}},
           {"three pairs", Bytes{1, 2, 3, 4, 5, 6}, StoreStatus::Ok, {102, 304, 506, 0}},
           {"empty", Bytes{}, StoreStatus::Ok, {0, 0, 0, 0}},
           {"odd size", Bytes{1, 2, 3}, StoreStatus::WrongSize, {102, 309, 909, 909}},
           {"player 51", Bytes{1, 2, 51, 4, 5, 6}, StoreStatus::Implausible, {102, 0, 0, 0}},
       }) {
    std::filesystem::remove(path("CLUB@3.1"));
    if (c.bytes) put("CLUB@3.1", *c.bytes);
    setPairs();
    EXPECT_EQ(loadRound(os(), g, 3), c.status) << c.what;
    EXPECT_EQ(pairsOf(), c.pairs) << c.what;
  }
  blockWrite("CLUB@4.1");
  EXPECT_EQ(saveRound(os(), g, 4), StoreStatus::WriteError);
  EXPECT_EQ(g.unwritten, (std::vector<std::string>{"CLUB@4.1"}));
}

TEST_F(Store, AHangUpWritesTheSavePointUnderItsOwnNumber) {
  const Bytes sub1 = get("CLUB.1");
  // Half-way through an operation: a field changed and the number switched, not yet finished.
  g.B.SOORTKOMP = 5;
  g.SUBNR = 2;
  g.A.SUBKOMP[7].INGEBRUIK = true;
  EXPECT_EQ(saveOnHangup(os(), g, "NONAME"), StoreStatus::Ok);
  EXPECT_EQ(get("CLUB.1"), sub1);
  EXPECT_EQ(get("CLUB.2"), encoded(*sub(4)));
  auto a = std::make_unique<DAMHOOFD60>();
  ASSERT_TRUE(decode(get("CLUB.K60"), *a));
  EXPECT_FALSE(a->SUBKOMP[7].INGEBRUIK);
  EXPECT_EQ(a->LSUB, 1);
  EXPECT_EQ(g.SUBNR, 0);

  // Once the operation has finished, its state is what a hang-up writes.
  g.SUBNR = 1;
  commitState(g);
  EXPECT_EQ(saveOnHangup(os(), g, "NONAME"), StoreStatus::Ok);
  EXPECT_EQ(get("CLUB.1")[6151], 5);
}

// The same bad files, refused alike by the program, the consolidation, publishing and the dump
// tool, each leaving what it had as it was.
TEST_F(Store, BadFilesAreRefusedAlikeByEveryReader) {
  // Sub-competition 2 is the totals of 1.
  g.A.SUBKOMP[2].TELKOMP = true;
  g.A.SUBKOMP[2].TELVAN = 1;
  g.A.SUBKOMP[2].TELTOT = 1;
  put("CLUB.K60", encoded(g.A));
  for (const BadFile& f : badSubFiles()) {
    put("CLUB.2", f.bytes);
    const std::string what = f.what;

    // The program: LAADSUB keeps the loaded record.
    ASSERT_TRUE(run([&] { ASSERT_EQ(loadSub(t.os, g, 1), StoreStatus::Ok); }));
    const Bytes before = encoded(g.B);
    term.type(" ");
    ASSERT_TRUE(run([&] { EXPECT_FALSE(LAADSUB(app, 2)) << what; })) << what;
    EXPECT_EQ(g.SUBNR, 1) << what;
    EXPECT_EQ(encoded(g.B), before) << what;

    // The consolidation into 2: a damaged totals file is left alone, nothing changes.
    term.type(" ");
    ASSERT_TRUE(run([&] { KONSOLIDATIE(app); })) << what;
    EXPECT_EQ(g.SUBNR, 1) << what;
    EXPECT_EQ(encoded(g.B), before) << what;
    EXPECT_EQ(get("CLUB.2"), f.bytes) << what;

    // Publishing.
    PublishInput in;
    std::string error;
    EXPECT_FALSE(loadForPublishing(t.os, "CLUB", {2}, in, error)) << what;
    ASSERT_EQ(in.warnings.size(), 1u) << what;
    EXPECT_TRUE(in.warnings[0].starts_with("CLUB.2: not a sub-competition file")) << what;

    // The dump tool.
    EXPECT_EQ(test::tool(t.dir(), "dump CLUB.2").status, 1) << what;
  }
  EXPECT_EQ(test::tool(t.dir(), "dump CLUB.1").status, 0);
}

}  // namespace
}  // namespace dam
