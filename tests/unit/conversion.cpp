// Converting a competition of the previous format: the files written, byte by byte at the
// offsets of the current layouts, every message of the failure table, a second run over files
// already converted, a competition open at the time, and the converted competition opened.
#include "competition/conversion.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "competition/competition_session.h"
#include "conversion_refusing_os.h"
#include "old_format_bytes.h"
#include "platform/files.h"

namespace dam {
namespace {

using test::Bytes;
using test::OldBytes;
using test::oldPlayer;

// The offset of player p in a current sub-competition (123 bytes each).
std::size_t player60(int p) { return 123 * static_cast<std::size_t>(p - 1); }

// Group 1 of CLUB: two players with every field filled in.
OldBytes clubGroup1() {
  OldBytes g1 = test::oldSubBytes({"Anna", "Bert"});
  test::oldGame(g1, 1, 2, 2, 0);
  const std::size_t a = oldPlayer(1);
  test::putOldStr(g1, a + 21, "Lisse", 10, ' ');
  test::putOldStr(g1, a + 32, "AN", 2);
  g1[a + 85] = 1, g1[a + 86] = 1, g1[a + 89] = 2;
  test::putOldInt(g1, a + 90, 3);
  test::putOldInt(g1, a + 92, -2);
  test::putOldBytes(g1, a + 94, test::REAL_1000);
  g1[a + 100] = 40, g1[a + 101] = 2;
  test::putOldInt(g1, a + 102, -12);
  g1[a + 104] = 5;
  g1[oldPlayer(2) + 85] = 1, g1[oldPlayer(2) + 88] = 1;
  test::putOldStr(g1, oldPlayer(3), "Weg", 20);  // behind the player count
  g1[5250] = 1, g1[5251] = 40, g1[5252] = 1, g1[5253] = 7;
  test::putOldBytes(g1, 5255 + 6, test::REAL_1000);
  test::putOldBytes(g1, 5255 + 12, test::REAL_MIN_2_5);
  g1[5663] = 1, g1[5664] = 2;  // a pairing, not converted
  g1[5763] = 1, g1[5764] = 0, g1[5765] = 1, g1[5766] = 1;
  return g1;
}

// CLUB.KHF with three groups of which 2 and 3 have one player each, and a totals file.
void putClub(test::AdminFixture& f, bool withTotals = true) {
  f.put("CLUB.KHF", test::oldHeaderBytes(3, "OUDNAAM", {"Groep A", "Groep B", "Jeugd"}));
  f.put("CLUB.1", clubGroup1());
  f.put("CLUB.2", test::oldSubBytes({"Cor"}));
  f.put("CLUB.3", test::oldSubBytes({"Dirk"}));
  if (withTotals) f.put("CLUB.KON", test::oldSubBytes({"Anna", "Bert", "Cor", "Dirk"}));
}

// CONVERTEREN in f picking the first file of the list, then `keys`; false when it stopped
// waiting for a key the script did not have.
bool convertIn(test::AdminFixture& f, const std::string& keys = "") {
  f.term.type("1\r").type(keys);
  return f.run([&] { CONVERTEREN(f.app); });
}

struct Conversion : ::testing::Test, test::AdminFixture {
  const OldBytes group1 = clubGroup1();
  void club(bool withTotals = true) { putClub(*this, withTotals); }
  // CONVERTEREN picking the first file of the list, then `keys`.
  bool convert(const std::string& keys = "") { return convertIn(*this, keys); }
  // The message on the bottom line while it waits for its key.
  std::string bottom() const { return row(25); }
};

TEST_F(Conversion, ThreeGroupsAndATotalBecomeACurrentCompetition) {
  club();
  ASSERT_TRUE(convert());
  EXPECT_EQ(term.pending(), 0u);

  // The header, written last: name from the file, the three titles in use, the fourth the
  // total of 1 to 3, which was loaded when it was written.
  const Bytes h = get("CLUB.K60");
  ASSERT_EQ(h.size(), 2586u);
  EXPECT_EQ(h[0], 4);
  EXPECT_EQ(Bytes(h.begin() + 1, h.begin() + 6), (Bytes{4, 'C', 'L', 'U', 'B'}));
  const std::string titles[] = {"Groep A", "Groep B", "Jeugd"};
  for (int k = 1; k <= 3; ++k) {
    const std::size_t e = 10 + 25 * static_cast<std::size_t>(k - 1);
    EXPECT_EQ(h[e], titles[k - 1].size()) << k;
    EXPECT_EQ(std::string(h.begin() + e + 1, h.begin() + e + 1 + h[e]), titles[k - 1]);
    EXPECT_EQ(Bytes(h.begin() + e + 21, h.begin() + e + 25), (Bytes{1, 0, 0, 0})) << k;
  }
  const std::size_t t = 10 + 25 * 3;
  EXPECT_EQ(std::string(h.begin() + t + 1, h.begin() + t + 1 + h[t]), "Telbestand");
  EXPECT_EQ(Bytes(h.begin() + t + 21, h.begin() + t + 25), (Bytes{1, 1, 1, 3}));
  EXPECT_EQ(h[10 + 25 * 4 + 21], 0);  // 5 not in use
  EXPECT_EQ(h[2485], 0);              // the old pairing is not taken
  EXPECT_EQ(h[2585], 4);              // LSUB

  // Group 1: each player's first 105 bytes are the old ones; moyenne and reserve 0.
  const Bytes s = get("CLUB.1");
  ASSERT_EQ(s.size(), 10981u);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(Bytes(s.begin() + player60(p), s.begin() + player60(p) + 105),
              Bytes(group1.begin() + oldPlayer(p), group1.begin() + oldPlayer(p) + 105))
        << p;
    EXPECT_EQ(Bytes(s.begin() + player60(p) + 105, s.begin() + player60(p) + 123), Bytes(18, 0));
  }
  // A slot behind the count is empty: 20 blanks, no results.
  EXPECT_EQ(s[player60(3)], 20);
  EXPECT_EQ(s[player60(3) + 1], ' ');
  EXPECT_EQ(s[player60(3) + 35], 99);
  // Settings: sorted 1, system 1, MINWED 0, points 2/1/0, Keizer base 40, calculation 0, step 1,
  // weights 83/50/17/40, moyenne 1/1/false, 2 players.
  EXPECT_EQ(Bytes(s.begin() + 6150, s.begin() + 6167),
            (Bytes{1, 1, 0, 2, 1, 0, 40, 0, 1, 83, 50, 17, 40, 1, 1, 0, 2}));
  EXPECT_EQ(Bytes(s.begin() + 6167, s.begin() + 6173), Bytes(6, 0));  // SORTGET[0]
  EXPECT_EQ(Bytes(s.begin() + 6173, s.begin() + 6179), test::REAL_1000);
  EXPECT_EQ(Bytes(s.begin() + 6179, s.begin() + 6185), test::REAL_MIN_2_5);
  EXPECT_EQ(Bytes(s.begin() + 6473, s.begin() + 6481), (Bytes{0, 0, 1, 0, 2, 0, 3, 0}));
  EXPECT_EQ(Bytes(s.begin() + 6575, s.begin() + 6675), Bytes(100, 0));  // no pairing
  EXPECT_EQ(Bytes(s.begin() + 6675, s.begin() + 6679), (Bytes{1, 0, 1, 1}));
  EXPECT_EQ(Bytes(s.begin() + 6679, s.begin() + 10979), Bytes(4300, 0));  // TABEL
  EXPECT_EQ(Bytes(s.begin() + 10979, s.end()), (Bytes{1, 0}));

  // Groups 2 and 3, and the total with its own Keizer weights 86/50/19/40.
  for (int k = 2; k <= 4; ++k) ASSERT_EQ(get("CLUB." + std::to_string(k)).size(), 10981u) << k;
  const Bytes tot = get("CLUB.4");
  EXPECT_EQ(tot[6166], 4);
  EXPECT_EQ(Bytes(tot.begin() + 6158, tot.begin() + 6163), (Bytes{1, 86, 50, 19, 40}));
  EXPECT_EQ(get("CLUB.2")[6159], 83);

  // The converted competition is open with the total loaded.
  EXPECT_EQ(g.SUBNR, 4);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB");
  EXPECT_EQ(g.B.AANTAL_SPELERS, 4);
  EXPECT_EQ(g.B.SPELER[4].NAAM.str(), "Dirk");

  // And it opens like any competition: the total was last in use.
  emptyState(app);
  term.type("1");
  ASSERT_TRUE(run([&] { LADEN(app); }));
  EXPECT_EQ(g.SUBNR, 4);
  EXPECT_TRUE(g.A.SUBKOMP[4].TELKOMP);
  g.SUBNR = 1;
  ASSERT_TRUE(LAADSUB(app, 1));
  EXPECT_EQ(g.B.SPELER[1].KEIZERTOT, 1000.0);
  EXPECT_EQ(g.B.SPELER[1].KLEURVERH, -12);
  EXPECT_EQ(g.B.SPELER[1].PLAATS.str(), "Lisse");
  EXPECT_EQ(g.B.SPELER[1].MOYENNE, 0.0);
}

TEST_F(Conversion, WithoutTotalsFileTheLastGroupIsLoaded) {
  club(false);
  ASSERT_TRUE(convert());
  EXPECT_EQ(g.SUBNR, 3);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), "Dirk");
  EXPECT_FALSE(onDisk("CLUB.4"));
  const Bytes h = get("CLUB.K60");
  EXPECT_EQ(h[0], 3);
  EXPECT_EQ(h[2585], 0);  // written before any group was
}

TEST_F(Conversion, NoGroupsGivesAHeaderOnly) {
  put("LEEG.khf", test::oldHeaderBytes(0, "LEEG", {}));
  put("LEEG.KON", test::oldSubBytes({"X"}));
  ASSERT_TRUE(convert());
  EXPECT_EQ(get("LEEG.K60").size(), 2586u);
  EXPECT_EQ(get("LEEG.K60")[0], 0);
  EXPECT_EQ(filesOnDisk(), 3u);
  EXPECT_EQ(g.SUBNR, 0);
}

TEST_F(Conversion, MissingAndUnreadableGroupsAreReportedAndTheRestGoesOn) {
  auto lay = [](test::AdminFixture& f) {
    putClub(f);
    std::filesystem::remove(f.path("CLUB.2"));
    f.put("CLUB.3", OldBytes(5000, 0));
  };
  {
    // The missing one: its number at (1,24), then the message, waiting for a key.
    test::AdminFixture f;
    lay(f);
    EXPECT_FALSE(convertIn(f));
    EXPECT_EQ(f.cells(1, 24, 11), "Subnummer:2");
    EXPECT_EQ(f.row(25).substr(0, 30), "Bestand CLUB.2 niet op schijf ");
  }
  {
    // Then the unreadable one.
    test::AdminFixture f;
    lay(f);
    EXPECT_FALSE(convertIn(f, " "));
    EXPECT_EQ(f.row(25).substr(0, 14), "Inleesfout... ");
  }
  lay(*this);
  const Bytes before3 = get("CLUB.3");
  ASSERT_TRUE(convert("  "));  // one key per message
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_FALSE(onDisk("CLUB.2"));
  EXPECT_EQ(get("CLUB.3"), before3);  // nothing written for it
  EXPECT_EQ(get("CLUB.1").size(), 10981u);
  // The total still counts 1 to 3 and is number 4.
  EXPECT_EQ(g.SUBNR, 4);
  EXPECT_EQ(g.A.SUBKOMP[4].TELTOT, 3);
  EXPECT_EQ(g.B.AANTAL_SPELERS, 4);
}

// A second conversion would replace the work done since the first: it is refused before anything
// is written, naming the files of the current format that are there.
TEST_F(Conversion, ASecondRunIsRefusedBeforeAnythingIsWritten) {
  club();
  ASSERT_TRUE(convert());
  // Work done since: a player added to group 3 and the header written again.
  STOPPEN(app);
  auto b3 = std::make_unique<DAMKOMP60>();
  ASSERT_TRUE(decode(get("CLUB.3"), *b3));
  b3->SPELER[++b3->AANTAL_SPELERS].NAAM = "Nieuw";
  put("CLUB.3", encoded(*b3));
  auto files = [&] {
    std::map<std::string, Bytes> out;
    for (const auto& e : std::filesystem::directory_iterator(t.dir()))
      if (e.is_regular_file())
        out[e.path().filename().string()] = get(e.path().filename().string());
    return out;
  };
  const auto before = files();

  ASSERT_FALSE(convert());  // waits at the message
  const std::string message = VT[txt::ALREADY_CONVERTED] + "CLUB.K60 CLUB.1 CLUB.2 CLUB.3 CLUB.4";
  EXPECT_EQ(bottom().substr(0, message.size()), message);
  term.type(" ");
  ASSERT_TRUE(run([&] {}));
  EXPECT_EQ(files(), before);
}

TEST_F(Conversion, ATargetSharingTheRoundFilesOfAnotherCompetitionIsRefused) {
  put("CLUB26.KHF", test::oldHeaderBytes(1, "CLUB26", {"Groep A"}));
  put("CLUB26.1", test::oldSubBytes({"Anna"}));
  header("CLUB27", {1});
  put("CLUB27.K60", encoded(g.A));
  emptyState(app);
  const Bytes old1 = get("CLUB26.1");
  const std::size_t files = t.filesOnDisk();
  ASSERT_FALSE(convert());  // waits at the message
  const std::string message = VT[txt::SAME_FIVE_LETTERS] + "CLUB27";
  EXPECT_EQ(bottom().substr(0, message.size()), message);
  term.type(" ");
  ASSERT_TRUE(run([&] {}));
  EXPECT_EQ(t.filesOnDisk(), files);
  EXPECT_EQ(get("CLUB26.1"), old1);
}

TEST_F(Conversion, AHeaderOfTheCurrentFormatMadeByHandIsNotReplaced) {
  club(false);
  header("CLUB", {7});
  put("CLUB.K60", encoded(g.A));
  const Bytes made = get("CLUB.K60");
  // The old group files are of the old size: only the header counts as converted before.
  ASSERT_FALSE(convert());  // waits at the message
  const std::string message = VT[txt::ALREADY_CONVERTED] + "CLUB.K60";
  EXPECT_EQ(bottom().substr(0, message.size() + 1), message + " ");
  term.type(" ");
  ASSERT_TRUE(run([&] {}));
  EXPECT_EQ(get("CLUB.K60"), made);
  EXPECT_EQ(get("CLUB.1"), group1);
}

TEST_F(Conversion, TheHeaderFailuresStopBeforeAnythingIsConverted) {
  struct Case {
    const char* what;
    Bytes bytes;  // empty: no file at all
    std::string first;
  } cases[] = {
      {"missing", {}, "File niet gevonden"},
      {"short", Bytes(299, 1), "Inleesfout hoofd"},
      {"ten groups", test::oldHeaderBytes(10, "CLUB", {}), "Inleesfout hoofd"},
  };
  const std::string last = "Fout bij converteren...";
  for (const Case& c : cases) {
    auto lay = [&](test::AdminFixture& f) {
      if (!c.bytes.empty()) f.put("CLUB.KHF", c.bytes);
      f.put("CLUB.1", test::oldSubBytes({"Anna"}));
    };
    test::AdminFixture f1, f2, f3;
    lay(f1), lay(f2), lay(f3);
    EXPECT_FALSE(convertIn(f1)) << c.what;
    EXPECT_EQ(f1.row(25).substr(0, c.first.size()), c.first) << c.what;
    EXPECT_FALSE(convertIn(f2, " ")) << c.what;
    EXPECT_EQ(f2.row(25).substr(0, last.size()), last) << c.what;
    ASSERT_TRUE(convertIn(f3, "  ")) << c.what;
    EXPECT_FALSE(f3.onDisk("CLUB.K60")) << c.what;
    EXPECT_EQ(f3.get("CLUB.1"), test::oldSubBytes({"Anna"})) << c.what;
    EXPECT_EQ(f3.g.A.NAAM_VELDORAN.str(), f3.VT[txt::PLACEHOLDER_NAME]) << c.what;
  }
}

TEST_F(Conversion, AnOpenCompetitionIsWrittenAndClosedFirst) {
  club(false);
  header("HUIDIG", {1, 2}, 1);
  g.A.SUBKOMP[2].NAAM = "Oude groep 2";
  auto b = sub(3);
  put("HUIDIG.1", encoded(*b));
  g.SUBNR = 1;
  ASSERT_TRUE(LAADSUB(app, 1));
  g.B.SPELER[2].NAAM = "Veranderd";
  ASSERT_TRUE(convert());
  // The open competition is on disk with its change.
  auto back = std::make_unique<DAMKOMP60>();
  ASSERT_TRUE(decode(get("HUIDIG.1"), *back));
  EXPECT_EQ(back->SPELER[2].NAAM.str(), "Veranderd");
  auto head = std::make_unique<DAMHOOFD60>();
  ASSERT_TRUE(decode(get("HUIDIG.K60"), *head));
  EXPECT_EQ(head->SUBKOMP[2].NAAM.str(), "Oude groep 2");
  // The converted one starts from an empty header: nothing of HUIDIG's entries is left.
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "CLUB");
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 3);
  EXPECT_EQ(g.A.SUBKOMP[2].NAAM.str(), "Groep B");
  EXPECT_FALSE(g.A.SUBKOMP[4].INGEBRUIK);
  EXPECT_EQ(g.SUBNR, 3);
}

TEST_F(Conversion, APickerGivenUpLeavesTheOpenCompetitionAlone) {
  club(false);
  header("HUIDIG", {1}, 1);
  put("HUIDIG.1", encoded(*sub(2)));
  g.SUBNR = 1;
  ASSERT_TRUE(LAADSUB(app, 1));
  term.esc().type("  ");
  ASSERT_TRUE(run([&] { CONVERTEREN(app); }));
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "HUIDIG");
  EXPECT_FALSE(onDisk("CLUB.K60"));
  EXPECT_EQ(get("CLUB.1"), group1);
}

TEST_F(Conversion, AnUnusableNameIsAskedForAndTheOldFilesStillFound) {
  // A file named as the placeholder: the new competition needs a name of its own.
  const std::string stem = PString<8>(VT[txt::PLACEHOLDER_NAME]).str();
  put(stem + ".khf", test::oldHeaderBytes(1, "", {"Enige"}));
  put(stem + ".1", test::oldSubBytes({"Anna"}));
  term.type("1\r").type("NIEUW\r");
  ASSERT_TRUE(run([&] { CONVERTEREN(app); }));
  EXPECT_EQ(g.A.NAAM_VELDORAN.str(), "NIEUW");
  EXPECT_EQ(get("NIEUW.K60").size(), 2586u);
  EXPECT_EQ(get("NIEUW.1").size(), 10981u);
  EXPECT_EQ(get(stem + ".1").size(), 5767u);  // the old file under the old name stays
  EXPECT_EQ(g.SUBNR, 1);
}

// Cut off while the name is asked for (the terminal gone): nothing of the conversion is written,
// and what is saved afterwards (the save point of a hang-up) is written at once.
TEST_F(Conversion, CutOffWhileTheNameIsAskedForWritesNothingOfIt) {
  const std::string stem = PString<8>(VT[txt::PLACEHOLDER_NAME]).str();
  put(stem + ".khf", test::oldHeaderBytes(1, "", {"Enige"}));
  put(stem + ".1", test::oldSubBytes({"Anna"}));
  term.type("1\r");
  ASSERT_FALSE(run([&] { CONVERTEREN(app); }));
  EXPECT_FALSE(onDisk(stem + ".K60"));
  EXPECT_EQ(get(stem + ".1").size(), 5767u);
  ASSERT_EQ(t.os.writeFileWithBackup("LATER.1", Bytes{1, 2}), platform::FileStatus::Ok);
  EXPECT_EQ(get("LATER.1"), (Bytes{1, 2}));
}

TEST_F(Conversion, AnUnreadableTotalsFileIsReportedAndLeftOut) {
  {
    test::AdminFixture f;
    putClub(f, false);
    f.put("CLUB.KON", OldBytes(100, 0));
    EXPECT_FALSE(convertIn(f));
    EXPECT_EQ(f.row(25).substr(0, 14), "Inleesfout... ");
  }
  club(false);
  put("CLUB.KON", OldBytes(100, 0));
  ASSERT_TRUE(convert(" "));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.A.AANTAL_VELDORANS, 3);
  EXPECT_FALSE(g.A.SUBKOMP[4].INGEBRUIK);
  EXPECT_FALSE(onDisk("CLUB.4"));
  EXPECT_EQ(g.SUBNR, 3);
}

TEST(ConversionWrites, AHeaderThatCannotBeWrittenReplacesNoOldFile) {
  test::RefusingApp r;
  r.put("CLUB.KHF", test::oldHeaderBytes(1, "CLUB", {"Groep A"}));
  r.put("CLUB.1", clubGroup1());
  r.os.refused = {"CLUB.K60"};
  // The picker, the header's error window, then "Fout bij converteren..." and that nothing was
  // converted.
  r.term.type("1\r").type("   ");
  ASSERT_TRUE(r.run([&] { CONVERTEREN(r.app); }));
  EXPECT_EQ(r.term.pending(), 0u);
  EXPECT_EQ(r.get("CLUB.1"), clubGroup1());
  EXPECT_FALSE(std::filesystem::exists(r.os.folder() + "/CLUB.K60"));
  EXPECT_EQ(r.g.SUBNR, 0);
  EXPECT_EQ(r.g.A.AANTAL_VELDORANS, 0);
}

// The conversion's files change together: one group that cannot be written leaves every old
// file as it was and nothing loaded, so that it can be converted again. The pages follow only a
// conversion that is in place, once.
TEST(ConversionWrites, AGroupThatCannotBeWrittenConvertsNothing) {
  test::RefusingApp r;
  std::vector<bool> publishedInPlace;  // at each publishing: the header and the last group there
  r.app.afterSave = [&](platform::Os&, const std::string&, bool) {
    publishedInPlace.push_back(std::filesystem::exists(r.os.folder() + "/CLUB.K60") &&
                               r.get("CLUB.2") != test::oldSubBytes({"Cor"}));
    return std::string();
  };
  r.put("CLUB.KHF", test::oldHeaderBytes(2, "CLUB", {"Groep A", "Groep B"}));
  r.put("CLUB.1", clubGroup1());
  r.put("CLUB.2", test::oldSubBytes({"Cor"}));
  r.os.refused = {"CLUB.2"};
  r.term.type("1\r").type("   ");  // the picker, the group's error window, the two messages
  ASSERT_TRUE(r.run([&] { CONVERTEREN(r.app); }));
  EXPECT_EQ(r.term.pending(), 0u);
  EXPECT_EQ(r.g.SUBNR, 0);
  EXPECT_EQ(r.get("CLUB.1"), clubGroup1());
  EXPECT_EQ(r.get("CLUB.2"), test::oldSubBytes({"Cor"}));
  EXPECT_FALSE(std::filesystem::exists(r.os.folder() + "/CLUB.K60"));
  EXPECT_FALSE(std::filesystem::exists(r.os.folder() + "/backup/CLUB.1"));  // no version either
  EXPECT_TRUE(publishedInPlace.empty());
  // Put right, it converts.
  r.os.refused.clear();
  r.term.type("1\r");
  ASSERT_TRUE(r.run([&] { CONVERTEREN(r.app); }));
  EXPECT_EQ(r.g.SUBNR, 2);
  EXPECT_TRUE(std::filesystem::exists(r.os.folder() + "/CLUB.K60"));
  EXPECT_EQ(publishedInPlace, std::vector<bool>{true});
}

TEST(ConversionWrites, AnOpenCompetitionThatCannotBeWrittenStaysOpen) {
  test::RefusingApp r;
  r.put("CLUB.KHF", test::oldHeaderBytes(1, "CLUB", {"Groep A"}));
  r.put("CLUB.1", clubGroup1());
  r.g.A.NAAM_VELDORAN = "HUIDIG";
  r.g.A.AANTAL_VELDORANS = 1;
  r.g.A.SUBKOMP[1].INGEBRUIK = true;
  r.g.SUBNR = 1;
  r.g.B.AANTAL_SPELERS = 1;
  r.os.refused = {"HUIDIG.1"};
  r.term.type("1\r").type("  ");  // the error window, then "Fout bij converteren..."
  ASSERT_TRUE(r.run([&] { CONVERTEREN(r.app); }));
  EXPECT_EQ(r.term.pending(), 0u);
  EXPECT_EQ(r.g.SUBNR, 1);
  EXPECT_EQ(r.g.A.NAAM_VELDORAN.str(), "HUIDIG");
  EXPECT_EQ(r.g.B.AANTAL_SPELERS, 1);
  EXPECT_EQ(r.get("CLUB.1"), clubGroup1());
}

// The competition's files of a folder (hidden ones, temporaries and backup/ left out).
std::map<std::string, Bytes> competitionFiles(const std::string& dir) {
  std::map<std::string, Bytes> out;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string n = e.path().filename().string();
    if (!e.is_regular_file() || n[0] == '.' || platform::isTemporaryName(n)) continue;
    std::ifstream in(e.path(), std::ios::binary);
    out[n] = Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return out;
}

// A conversion killed at any moment: the next start leaves the old competition, to convert
// again, or the whole converted one, which opens with every group.
TEST(ConversionKilled, TheNextStartLeavesTheOldFilesOrTheWholeConversion) {
  test::AdminFixture whole;
  putClub(whole);
  const auto before = competitionFiles(whole.t.dir());
  const auto t0 = std::chrono::steady_clock::now();
  ASSERT_TRUE(convertIn(whole));
  const long wholeUs = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - t0)
                           .count();
  const auto after = competitionFiles(whole.t.dir());
  ASSERT_TRUE(after.count("CLUB.K60"));
  std::mt19937 rng(21);
  int old = 0, converted = 0;
  for (int run = 0; run < 60; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    test::AdminFixture f;
    putClub(f);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      convertIn(f);
      ::_exit(0);
    }
    // Up to twice as long: the child also has to start.
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<long>(0, 2 * wholeUs)(rng)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    // The next start in the folder, and the competition's lock taken as opening it does.
    platform::PosixOs next(f.t.dir());
    ASSERT_TRUE(next.lockFile(lockFileName("CLUB")));
    const auto now = competitionFiles(f.t.dir());
    for (const auto& e : std::filesystem::directory_iterator(f.t.dir()))
      EXPECT_EQ(e.path().filename().string().find(".jnl"), std::string::npos) << e.path();
    if (now == before) {
      ++old;
      auto oldHeader = std::make_unique<DAMHOOFD>();
      ASSERT_EQ(readRecord(next, "CLUB.KHF", *oldHeader), StoreStatus::Ok);
      EXPECT_TRUE(convertedBefore(next, "CLUB.KHF", *oldHeader).empty());
      continue;
    }
    ASSERT_EQ(now, after) << "neither the old files nor the whole conversion";
    ++converted;
    auto g = std::make_unique<Globals>();
    ASSERT_EQ(openHeader(next, *g, "CLUB.K60"), StoreStatus::Ok);
    for (int k = 1; k <= g->A.AANTAL_VELDORANS; ++k) EXPECT_EQ(loadSub(next, *g, k), StoreStatus::Ok) << k;
  }
  std::printf("conversion kill sweep: %d old, %d converted\n", old, converted);
  EXPECT_GT(old + converted, 0);
}

TEST(ConversionMapping, NameFromTheFileName) {
  const char* cases[][2] = {
      {"CLUB.KHF", "CLUB"}, {"club.khf", "club"}, {"SEIZOEN92.khf", "SEIZOEN9"},
      {"A.B.khf", "A.B"},   {".khf", ""},         {"GEENPUNT", ""}};
  for (const auto& c : cases) EXPECT_EQ(oldCompetitionName(c[0]), c[1]) << c[0];
}

}  // namespace
}  // namespace dam
