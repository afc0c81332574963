// The competition files: names, bytes written at the stored offsets, and every failure of a read
// or write with a bad file on disk, leaving the records in memory as they were.
#include "competition/comp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/init.h"
#include "store/codec.h"
#include "support/script_terminal.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

using Bytes = std::vector<uint8_t>;

// GoogleTest builds this fixture anew for each test, so files and records never carry over from
// one test to the next. The constructor sets only the texts these tests meet; a test that looks
// for a text on the screen compares with the strings given here.
struct Files : ::testing::Test {
  test::TestApp t;
  App& app = t.app;
  Globals& g = app.g;

  Files() {
    initIolib(app.ui);
    auto& VT = app.VT.VT;
    VT[txt::MENU_CLOSE_COMPETITION] = "Wegschrijven sub";
    VT[txt::PLACEHOLDER_NAME] = "NONAME";
    VT[txt::SUB_WRITE_ERROR] = "Fout bij schrijven sub";
    VT[txt::COMPETITION_NAME_TITLE] = "Competitienaam";
    VT[txt::COMPETITION_NAME_PROMPT] = "Naam: ";
    VT[txt::READING_SUB_TITLE] = "Inlezen sub";
    VT[txt::READING_SUB] = "Niet gevonden: ";
    VT[txt::FILE_PREFIX] = "Bestand ";
    VT[txt::NOT_FOUND_SUFFIX] = " ontbreekt";
    VT[txt::READ_ERROR_IN_FILE] = "Leesfout ";
    bool pasvor = true;
    INIT(g.B, pasvor);
    g.A.NAAM_VELDORAN = "CLUB92";
  }

  std::string path(const std::string& name) const { return t.path(name); }
  void put(const std::string& name, const Bytes& bytes) { t.put(name, bytes); }
  Bytes get(const std::string& name) const { return t.get(name); }
  bool onDisk(const std::string& name) const { return t.onDisk(name); }
  std::size_t filesOnDisk() const { return t.filesOnDisk(); }
  // A directory in the way makes the replacement of a file fail.
  void blockWrite(const std::string& name) { std::filesystem::create_directory(path(name)); }
  // Searches row by row, so a text broken over two rows would not be found.
  bool shown(const std::string& text) {
    for (const auto& r : t.term.rows())
      if (r.find(text) != std::string::npos) return true;
    return false;
  }
  // A record with something in every part, as bytes.
  static Bytes subBytes(uint8_t players) {
    // The result is a complete, valid file image. Tests that need a bad file damage a copy of it,
    // so that the damage is the sole reason for a refusal.
    auto b = std::make_unique<DAMKOMP60>();
    bool p = false;
    INIT(*b, p);
    b->AANTAL_SPELERS = players;
    b->SPELER[1].NAAM = "Jansen";
    b->SPELER[1].RESULT[2] = 2;
    b->SORTGET[1] = 12.5;
    b->TABEL[3].WIT = "Wit";
    return encoded(*b);
  }
};

TEST_F(Files, NamesOfTheFiles) {
  g.SUBNR = 7;
  EXPECT_EQ(subFileName(g, 7), "CLUB92.7");
  EXPECT_EQ(roundFileName(g, 12), "CLUB9@12.7");
  std::string name;
  BEPAALRONDEFILE(g, 12, name);
  EXPECT_EQ(name, "CLUB9@12.7");
  g.A.NAAM_VELDORAN = "AB";
  EXPECT_EQ(roundFileName(g, 3), "AB@3.7");
  g.A.NAAM_VELDORAN = "CLUB92";
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  EXPECT_TRUE(onDisk("CLUB92.K60"));
}

// A SUBNR above 99 stands for a previous ranking list, and 99 is taken off to find the
// sub-competition: 106 - 99 = 7. Both the round file name and the last byte of the header must use
// the reduced number.
TEST_F(Files, APreviousRankingListUsesItsSubCompetitionsRoundFilesAndNumber) {
  g.SUBNR = 99 + 7;  // the standings of sub-competition 7 after an earlier round
  EXPECT_EQ(roundFileName(g, 3), "CLUB9@3.7");
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  const Bytes b = get("CLUB92.K60");
  ASSERT_EQ(b.size(), 2586u);
  EXPECT_EQ(b[2585], 7);  // LSUB names the sub-competition, so it opens again next time
}

// Refused are an empty name, one that begins with a blank or a dot, one with a slash, backslash,
// colon or control character, and the placeholder itself. A blank inside is allowed, and so is a
// longer name that merely starts with the placeholder.
TEST_F(Files, ValidNames) {
  struct Case {
    const char* name;
    bool valid;
  };
  const Case cases[] = {{"CLUB92", true},    {"ABCDEFGHIJ", true}, {"A B", true},
                        {"", false},         {" CLUB", false},     {"NONAME", false},
                        {"NONAMEXYZ", true}, {"a/b", false},       {"a\\b", false},
                        {"C:CLUB", false},   {".CLUB", false},     {"..", false},
                        {"CL\x01UB", false}, {"CL\x7FUB", false}};
  for (const auto& c : cases) EXPECT_EQ(VALIDE(c.name, app.VT), c.valid) << c.name;
  // The placeholder is compared as the header holds it: cut to 8 characters.
  app.VT.VT[txt::PLACEHOLDER_NAME] = "GEEN NAAM";
  EXPECT_FALSE(VALIDE("GEEN NAAM", app.VT));
  EXPECT_FALSE(VALIDE("GEEN NAA", app.VT));
}

// Three refusals, then a valid name. No extra key is scripted between them, so an invalid name
// simply brings the question back; the empty script at the end proves that no window took a key. A
// name already in use does open one, as the tests further down show.
TEST_F(Files, AskingForANameRepeatsUntilOneIsValid) {
  g.A.NAAM_VELDORAN = "NONAME";
  t.term.type("   ").enter();  // blanks
  t.term.type("NONAME").enter();
  t.term.type("a/b").enter();
  t.term.type("CLUB").enter();
  MUTEERHOOFD(app);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB");
  EXPECT_EQ(t.term.pending(), 0u);
}

TEST_F(Files, EscLeavesTheNameQuestionAndNothingIsWritten) {
  g.A.NAAM_VELDORAN = "NONAME";
  t.term.type(" CLUB").enter();  // refused, and not shown as the competition's name
  t.term.esc();
  EXPECT_FALSE(MUTEERHOOFD(app));
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "NONAME");
  EXPECT_EQ(t.term.row(24).find("CLUB"), std::string::npos) << t.term.row(24);

  // Saving an unnamed competition or its sub-competition: Esc at the name writes no file.
  g.SUBNR = 2;
  // Each call gets its own Esc. If one of the three did not ask for the name, its Esc would be
  // left over and the pending count at the end would not be zero.
  t.term.esc();
  EXPECT_FALSE(SCHRIJFHOOFD(app, true));
  t.term.esc();
  EXPECT_FALSE(SCHRIJFSUB(app));
  t.term.esc();
  EXPECT_FALSE(LAADSUB(app, 2));
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "NONAME");
  EXPECT_EQ(filesOnDisk(), 0u);
  EXPECT_EQ(t.term.pending(), 0u);
}

// The comparison with the files in the folder ignores case: CLUB clashes with club.k60 even where
// the file system would keep both. The error window takes one Enter, after which the name is asked
// again.
TEST_F(Files, TheNameOfACompetitionInTheFolderIsRefused) {
  app.VT.VT[txt::COMPETITION_EXISTS] = "Bestaat al";
  put("club.k60", Bytes(2586, 0));  // another competition, its file spelled in lower case
  g.A.NAAM_VELDORAN = "NONAME";
  t.term.type("CLUB").enter();
  t.term.enter();  // the error window
  t.term.type("CLUB2").enter();
  MUTEERHOOFD(app);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB2");
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(get("club.k60"), Bytes(2586, 0));  // untouched
}

TEST_F(Files, ANameSharingTheRoundFilesOfAnotherCompetitionIsRefused) {
  put("CLUB26.K60", Bytes(2586, 0));
  g.A.NAAM_VELDORAN = "NONAME";
  t.term.type("club27").enter();
  // The script runs out while the error window is open, and the exception ends the call there,
  // with the message still on the screen to be checked. The keys typed next go to a new call of
  // MUTEERHOOFD.
  EXPECT_THROW(MUTEERHOOFD(app), ScriptExhausted);  // the error window waits
  EXPECT_TRUE(shown("Zelfde 5 letters als competitie CLUB26"));
  t.term.enter().type("CLUB3").enter();
  MUTEERHOOFD(app);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB3");
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(filesOnDisk(), 1u);
}

// The layout adds up to the file size: 10 bytes for the count and the name, 99 sub-competitions of
// 25 bytes up to 2485, 50 pairs of one byte each side up to 2585, and LSUB as the last byte, 2586
// in all. A string is a length byte followed by its characters.
TEST_F(Files, HeaderWrittenAtItsOffsets) {
  g.A.AANTAL_VELDORANS = 2;
  g.A.SUBKOMP[4].NAAM = "Groep";
  g.A.SUBKOMP[4].INGEBRUIK = true;
  g.A.SUBKOMP[4].TELTOT = 9;
  g.A.WEDSTRIJDHOOFD[50][1] = 17;
  g.SUBNR = 4;
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  const Bytes b = get("CLUB92.K60");
  ASSERT_EQ(b.size(), 2586u);
  EXPECT_EQ(b[0], 2);
  EXPECT_EQ(b[1], 6);
  EXPECT_EQ(std::string(b.begin() + 2, b.begin() + 8), "CLUB92");
  EXPECT_EQ(b[85], 5);  // SUBKOMP[4] at 10 + 25*3
  EXPECT_EQ(std::string(b.begin() + 86, b.begin() + 91), "Groep");
  EXPECT_EQ(b[106], 1);
  EXPECT_EQ(b[109], 9);
  // Pair 50 starts 2 * 49 = 98 bytes into the list of pairs.
  EXPECT_EQ(b[2485 + 98], 17);
  EXPECT_EQ(b[2585], 4);  // LSUB := SUBNR
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB92");
}

// With false the header in memory is emptied, but only after the write: the file still has the
// count of 2. The empty name left behind is what makes the next write ask for a new one.
TEST_F(Files, HeaderWrittenWithoutKeepAsksANameNextTime) {
  g.A.AANTAL_VELDORANS = 2;
  ASSERT_TRUE(SCHRIJFHOOFD(app, false));
  EXPECT_EQ(get("CLUB92.K60")[0], 2);
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 0);
  EXPECT_TRUE(g.A.NAAM_VELDORAN.empty());
  t.term.type("NIEUW").enter();
  ASSERT_TRUE(SCHRIJFHOOFD(app, true));
  EXPECT_EQ(get("NIEUW.K60").size(), 2586u);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "NIEUW");
}

// Called with false, which would empty the header after a successful write. After a failed one it
// must stay, or the only copy of the data would be lost.
TEST_F(Files, FailedHeaderWriteIsReportedAndKeepsTheHeader) {
  g.A.AANTAL_VELDORANS = 2;
  blockWrite("CLUB92.K60");
  t.term.type("x");  // closes the error window
  EXPECT_FALSE(SCHRIJFHOOFD(app, false));
  EXPECT_TRUE(shown("Fout bij wegschrijven hoofdbestand"));
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 2);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB92");
}

// The name stored in the file, ANDERS, is ignored in favour of the file's own name, in the case it
// was given. The names of the sub-competition and round files are built from this field, so it has
// to follow the file on disk.
TEST_F(Files, HeaderReadNamesTheCompetitionAfterTheFile) {
  auto other = std::make_unique<DAMHOOFD60>();
  other->AANTAL_VELDORANS = 5;
  other->NAAM_VELDORAN = "ANDERS";
  other->SUBKOMP[2].INGEBRUIK = true;
  put("club92.k60", encoded(*other));
  ASSERT_TRUE(readHeaderFile(app, "club92.k60"));
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "club92");
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 5);
  EXPECT_TRUE(g.A.SUBKOMP[2].INGEBRUIK);
}

TEST_F(Files, BadHeaderFilesLeaveTheHeaderAsItWas) {
  g.A.AANTAL_VELDORANS = 1;
  g.A.SUBKOMP[1].INGEBRUIK = true;
  // The whole record is compared as bytes, so a refused file that had changed even one field would
  // show.
  const Bytes before = encoded(g.A);

  Bytes good(2586, 0);
  Bytes outOfRange = good;
  outOfRange[0] = 100;  // more sub-competitions than there are numbers
  // This one has the right size and is refused for its content: the count byte 0xC3 is 195, above
  // the limit of 99.
  Bytes garbage(2586, 0xC3);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {{"truncated", Bytes(good.begin(), good.end() - 1)},
                        {"oversized",
                         [&] {
                           Bytes b = good;
                           b.push_back(0);
                           return b;
                         }()},
                        {"empty", Bytes()},
                        {"count out of range", outOfRange},
                        {"garbage", garbage}};
  for (const auto& c : cases) {
    put("BAD.K60", c.bytes);
    t.term.type("x");
    EXPECT_FALSE(readHeaderFile(app, "BAD.K60")) << c.what;
    EXPECT_TRUE(shown("Inleesfout hoofd")) << c.what;
    EXPECT_EQ(encoded(g.A), before) << c.what;
  }
  t.term.type("x");
  EXPECT_FALSE(readHeaderFile(app, "MISSING.K60"));
  EXPECT_TRUE(shown("File niet gevonden"));
  EXPECT_EQ(encoded(g.A), before);
}

// The stored header has no name, so CLUB92 can only come from the file picked. The flag is still
// true from the first call when the second one starts, which shows that LAADHOOFD clears it itself
// when nothing is picked.
TEST_F(Files, HeaderPickedFromTheList) {
  auto h = std::make_unique<DAMHOOFD60>();
  h->AANTAL_VELDORANS = 3;
  put("CLUB92.K60", encoded(*h));
  g.A.NAAM_VELDORAN = "NONAME";
  t.term.enter();  // the first (only) file of the list
  bool ok = false;
  LAADHOOFD(app, ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB92");
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 3);

  t.term.esc().type("x");  // nothing picked, then the error window
  LAADHOOFD(app, ok);
  EXPECT_FALSE(ok);
  EXPECT_TRUE(shown("File niet gevonden"));
}

// PASVORNOTAAN starts as false so that the check shows the load setting it. The console is flushed
// before the title row is read from the terminal.
TEST_F(Files, SubCompetitionLoaded) {
  put("CLUB92.3", subBytes(12));
  g.SUBNR = 3;
  g.PASVORNOTAAN = false;
  ASSERT_TRUE(LAADSUB(app, 3));
  EXPECT_EQ(g.B.AANTAL_SPELERS, 12);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), "Jansen");
  EXPECT_EQ(g.B.SORTGET[1], 12.5);
  EXPECT_EQ(g.SUBNR, 3);
  EXPECT_TRUE(g.PASVORNOTAAN);
  t.con.flush();
  EXPECT_EQ(t.term.row(1).substr(0, 11), "Inlezen sub");
}

// A negative number loads the same sub-competition, here 3, without writing the title on the
// screen.
TEST_F(Files, SubCompetitionLoadedQuietly) {
  put("CLUB92.3", subBytes(4));
  g.SUBNR = 3;
  ASSERT_TRUE(LAADSUB(app, -3));
  EXPECT_EQ(g.B.AANTAL_SPELERS, 4);
  t.con.flush();
  EXPECT_EQ(t.term.row(1).find("Inlezen sub"), std::string::npos);
}

// The name has to be asked before the file is opened, because the file name is built from the
// answer. CLUB92 is accepted although CLUB92.3 exists: there is no header file of that name.
TEST_F(Files, SubCompetitionOfAnUnnamedCompetitionAsksTheName) {
  put("CLUB92.3", subBytes(5));
  g.A.NAAM_VELDORAN = "NONAME";
  g.SUBNR = 3;
  t.term.type("CLUB92").enter();
  ASSERT_TRUE(LAADSUB(app, 3));
  EXPECT_EQ(g.B.AANTAL_SPELERS, 5);
}

// After a failed load the old record stays in memory, but SUBNR becomes 0 and PASVORNOTAAN is set
// just as after a successful one. SCHRIJFSUB then refuses without opening a window, since no key
// is scripted for it.
TEST_F(Files, MissingSubCompetitionKeepsTheRecordAndUnloadsIt) {
  g.B.AANTAL_SPELERS = 7;
  g.B.SPELER[2].NAAM = "Oud";
  const Bytes before = encoded(g.B);
  g.SUBNR = 3;
  g.PASVORNOTAAN = false;
  t.term.type("x");
  EXPECT_FALSE(LAADSUB(app, 3));
  EXPECT_EQ(t.term.row(24).substr(0, 16), "Niet gevonden: 3");
  EXPECT_TRUE(shown("Bestand CLUB92.3 ontbreekt"));
  EXPECT_EQ(encoded(g.B), before);
  EXPECT_EQ(g.SUBNR, 0);  // the old record is never saved as number 3
  EXPECT_TRUE(g.PASVORNOTAAN);
  EXPECT_FALSE(SCHRIJFSUB(app));
  EXPECT_FALSE(onDisk("CLUB92.3"));
}

TEST_F(Files, BadSubCompetitionFilesKeepTheRecord) {
  g.B.AANTAL_SPELERS = 7;
  g.B.SPELER[2].NAAM = "Oud";
  const Bytes before = encoded(g.B);
  const Bytes good = subBytes(12);
  // Overwrites bytes in a copy of the valid file, from the given offset on. The size stays right,
  // so only the range checks can refuse the result.
  auto with = [&](std::size_t off, std::initializer_list<uint8_t> v) {
    Bytes b = good;
    for (auto x : v) b[off++] = x;
    return b;
  };
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // SORTNR entries are two bytes, low byte first: 51, 0 is 51 and 0xFF, 0xFF is -1. They are
  // player numbers, so anything outside 0 to 50 would index past the players. The truncated file
  // is one byte short of 10981, and the garbage has 167 as its number of players.
  const Case cases[] = {
      {"truncated", Bytes(good.begin(), good.begin() + 10980)},
      {"oversized",
       [&] {
         Bytes b = good;
         b.insert(b.end(), 10, 0);
         return b;
       }()},
      {"header-sized", Bytes(2586, 0)},
      {"51 players", with(6166, {51})},
      {"SORTNR 51", with(6473 + 2 * 5, {51, 0})},
      {"SORTNR -1", with(6473 + 2 * 50, {0xFF, 0xFF})},
      {"garbage", Bytes(10981, 0xA7)},
  };
  for (const auto& c : cases) {
    put("CLUB92.3", c.bytes);
    // Needed on each pass, because the failed load before it set SUBNR to 0.
    g.SUBNR = 3;
    t.term.type("x");
    EXPECT_FALSE(LAADSUB(app, 3)) << c.what;
    EXPECT_TRUE(shown("Leesfout CLUB92.3")) << c.what;
    EXPECT_EQ(encoded(g.B), before) << c.what;
    EXPECT_EQ(g.SUBNR, 0) << c.what;
  }
  // 50 players and SORTNR 50 are still in range.
  put("CLUB92.3", with(6166, {50}));
  g.SUBNR = 3;
  EXPECT_TRUE(LAADSUB(app, 3));
  EXPECT_EQ(g.B.AANTAL_SPELERS, 50);
}

// Numbers of two bytes are stored low byte first: 300 is 0x012C, so byte 213 holds 44 and byte 214
// holds 1.
TEST_F(Files, SubCompetitionWrittenAtItsOffsets) {
  g.B.AANTAL_SPELERS = 2;
  g.B.SPELER[2].NAAM = "Bakker";
  g.B.SPELER[2].SB = 300;
  g.B.TABEL[100].RES = 9;
  g.SUBNR = 3;
  ASSERT_TRUE(SCHRIJFSUB(app));
  const Bytes b = get("CLUB92.3");
  ASSERT_EQ(b.size(), 10981u);
  EXPECT_EQ(b[6166], 2);
  EXPECT_EQ(b[123], 6);
  EXPECT_EQ(std::string(b.begin() + 124, b.begin() + 130), "Bakker");
  EXPECT_EQ(b[123 + 90], 300 & 0xFF);
  EXPECT_EQ(b[123 + 91], 300 >> 8);
  EXPECT_EQ(b[10978], 9);
  EXPECT_EQ(b[10979], 1);
}

// 0 means that nothing is loaded, and numbers above 99 are previous ranking lists. Unlike the
// round file name and the header, SCHRIJFSUB does not turn 106 back into 7 but refuses, so an
// earlier ranking never replaces the sub-competition's own file. The refusal is silent: no key is
// scripted.
TEST_F(Files, NothingWrittenWithoutANumberedSubCompetition) {
  for (uint8_t nr : {0, 100, 106, 198}) {
    g.SUBNR = nr;
    EXPECT_FALSE(SCHRIJFSUB(app)) << int(nr);
  }
  EXPECT_EQ(filesOnDisk(), 0u);
}

TEST_F(Files, FailedSubCompetitionWriteIsReported) {
  g.SUBNR = 3;
  blockWrite("CLUB92.3");
  t.term.type("x");
  EXPECT_FALSE(SCHRIJFSUB(app));
  EXPECT_TRUE(shown("Fout bij schrijven sub"));
}

TEST_F(Files, SubCompetitionOfAnUnnamedCompetitionAsksTheNameBeforeWriting) {
  g.A.NAAM_VELDORAN = "NONAME";
  g.SUBNR = 2;
  t.term.type("ZOMER").enter();
  ASSERT_TRUE(SCHRIJFSUB(app));
  EXPECT_EQ(get("ZOMER.2").size(), 10981u);
}

// The fixed seed makes a failure repeatable. Odd passes write files of exactly the right size, so
// random content gets past the size check and reaches the range checks; even passes mostly vary
// the length.
TEST_F(Files, AnyBytesOnDiskAreReadSafely) {
  std::mt19937 rng(5);
  auto randomBytes = [&](std::size_t n) {
    Bytes b(n);
    for (auto& x : b) x = static_cast<uint8_t>(rng());
    return b;
  };
  for (int i = 0; i < 200; ++i) t.term.type("x");  // one key for each error window
  for (int i = 0; i < 40; ++i) {
    put("R.K60", randomBytes(i % 2 ? 2586 : rng() % 3000));
    readHeaderFile(app, "R.K60");
    EXPECT_LE(g.A.AANTAL_VELDORANS, 99);
    // A header that happened to be accepted has renamed the competition to R, and the files below
    // would no longer be found.
    g.A.NAAM_VELDORAN = "CLUB92";
    put("CLUB92.4", randomBytes(i % 2 ? 10981 : rng() % 12000));
    g.SUBNR = 4;
    if (LAADSUB(app, -4)) {
      EXPECT_LE(g.B.AANTAL_SPELERS, 50);
    }
    put("CLUB9@1.4", randomBytes(rng() % 130));
    // A refused load has set SUBNR to 0, and the round file would then be looked for under the
    // wrong number.
    g.SUBNR = 4;
    LEESRONDEFILE(app, 1);
    for (long k = 1; k <= 50; ++k) {
      EXPECT_LE(g.B.WEDSTRIJDSUB[k][1], 50);
      EXPECT_LE(g.B.WEDSTRIJDSUB[k][2], 50);
    }
  }
}

// --- round files -----------------------------------------------------------------------------

struct Rounds : Files {
  Rounds() { g.SUBNR = 7; }
  // Fills both lists with a value other than zero, so that a test can tell a pair that was cleared
  // from one that was never touched.
  void fillLists(uint8_t v) {
    for (long i = 1; i <= 50; ++i)
      for (long j = 1; j <= 2; ++j) g.B.WEDSTRIJDSUB[i][j] = g.A.WEDSTRIJDHOOFD[i][j] = v;
  }
  // Pair i of both lists.
  std::pair<int, int> sub(long i) { return {g.B.WEDSTRIJDSUB[i][1], g.B.WEDSTRIJDSUB[i][2]}; }
  std::pair<int, int> hoofd(long i) { return {g.A.WEDSTRIJDHOOFD[i][1], g.A.WEDSTRIJDHOOFD[i][2]}; }
};

// Pair 4 has white 0 and ends the list, although its black is 5 and pairs of nines follow it. With
// a zero in the first pair the file is still created, with no bytes in it, and that counts as
// success; reading such a file succeeds too.
TEST_F(Rounds, WrittenAsBytePairsUpToTheFirstWhiteZero) {
  fillLists(9);
  g.B.WEDSTRIJDSUB[1] = {{{3, 4}}};
  g.B.WEDSTRIJDSUB[2] = {{{1, 12}}};
  g.B.WEDSTRIJDSUB[3] = {{{6, 2}}};
  g.B.WEDSTRIJDSUB[4] = {{{0, 5}}};
  ASSERT_TRUE(SCHRIJFRONDEFILE(app, 12));
  EXPECT_EQ(get("CLUB9@12.7"), (Bytes{3, 4, 1, 12, 6, 2}));

  g.B.WEDSTRIJDSUB[1][1] = 0;
  ASSERT_TRUE(SCHRIJFRONDEFILE(app, 13));
  EXPECT_TRUE(onDisk("CLUB9@13.7"));
  EXPECT_TRUE(get("CLUB9@13.7").empty());
}

TEST_F(Rounds, ReadIntoBothListsClearingTheRest) {
  put("CLUB9@2.7", {3, 4, 1, 12, 6, 2});
  fillLists(9);
  ASSERT_TRUE(LEESRONDEFILE(app, 2));
  EXPECT_EQ(sub(1), std::make_pair(3, 4));
  EXPECT_EQ(sub(3), std::make_pair(6, 2));
  EXPECT_EQ(hoofd(2), std::make_pair(1, 12));
  for (long i = 4; i <= 50; ++i) {
    EXPECT_EQ(sub(i), std::make_pair(0, 0)) << i;
    EXPECT_EQ(hoofd(i), std::make_pair(0, 0)) << i;
  }
  put("CLUB9@3.7", {});
  EXPECT_TRUE(LEESRONDEFILE(app, 3));
  EXPECT_EQ(sub(1), std::make_pair(0, 0));
}

// A round without a file returns false but opens no window, as no key is scripted. The lists must
// be cleared all the same, or the pairs of the round read before would pass for this one.
TEST_F(Rounds, MissingFileClearsBothLists) {
  fillLists(9);
  EXPECT_FALSE(LEESRONDEFILE(app, 4));
  for (long i = 1; i <= 50; ++i) {
    EXPECT_EQ(sub(i), std::make_pair(0, 0)) << i;
    EXPECT_EQ(hoofd(i), std::make_pair(0, 0)) << i;
  }
}

// Five bytes are two pairs and a lone white. Unlike with a missing file or a bad player number,
// the rest of the lists is not cleared here, so after a false result the old pairs can still stand
// behind the new ones.
TEST_F(Rounds, OddLengthKeepsWhatWasRead) {
  put("CLUB9@5.7", {3, 4, 1, 12, 6});
  fillLists(9);
  EXPECT_FALSE(LEESRONDEFILE(app, 5));
  EXPECT_EQ(sub(2), std::make_pair(1, 12));
  EXPECT_EQ(hoofd(3), std::make_pair(6, 9));  // the lone byte, then what was there
  EXPECT_EQ(sub(3), std::make_pair(6, 9));
  EXPECT_EQ(sub(4), std::make_pair(9, 9));
}

// The first file has 60 pairs for lists of 50. Reading stops at the last place, whose white is 1 +
// 49 % 50 = 50, and returns false.
TEST_F(Rounds, DamagedRoundFilesNeverOverrunTheLists) {
  Bytes tooLong;
  for (int i = 0; i < 60; ++i) {
    tooLong.push_back(static_cast<uint8_t>(1 + i % 50));
    tooLong.push_back(2);
  }
  put("CLUB9@6.7", tooLong);
  EXPECT_FALSE(LEESRONDEFILE(app, 6));
  EXPECT_EQ(sub(50), std::make_pair(50, 2));

  // 51 is no player number, so the list is cut at the second pair. The valid pair 5, 6 behind it
  // is dropped as well, because a zero pair ends a list.
  put("CLUB9@7.7", {3, 4, 51, 2, 5, 6});
  fillLists(9);
  EXPECT_FALSE(LEESRONDEFILE(app, 7));
  EXPECT_EQ(sub(1), std::make_pair(3, 4));
  EXPECT_EQ(sub(2), std::make_pair(0, 0));  // the list ends before the bad pair
  EXPECT_EQ(hoofd(3), std::make_pair(0, 0));
}

// The directory in the way makes the write fail; the scripted key closes the error window, and the
// caller gets false.
TEST_F(Rounds, FailedWriteIsReported) {
  g.B.WEDSTRIJDSUB[1] = {{{1, 2}}};
  blockWrite("CLUB9@8.7");
  t.term.type("x");
  EXPECT_FALSE(SCHRIJFRONDEFILE(app, 8));
  EXPECT_TRUE(shown("Fout bij wegschrijven rondebestand"));
}

}  // namespace
}  // namespace dam
