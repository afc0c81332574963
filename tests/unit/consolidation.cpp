// Consolidation: finding the totals sub-competition, matching players by name, adding cells and
// counters, the 50-player limit, a missing or damaged totals file, and the season standings
// printed afterwards.
#include "results/consolidation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "conversion_refusing_os.h"
#include "results/previous_list.h"
#include "results/standings_report.h"
#include "store/games.h"

namespace dam {
namespace {

using test::Bytes;
using test::pad;

PString<20> nm(const std::string& s) { return PString<20>(pad(s, 20)); }

struct Consolidation : ::testing::Test, test::AdminFixture {
  // A header "SEIZOEN" with groups 1 and 2 and the season total 3 counting 1..2.
  Consolidation() {
    header("SEIZOEN", {1, 2, 3});
    g.A.SUBKOMP[1].NAAM = "Groep A";
    g.A.SUBKOMP[2].NAAM = "Groep B";
    total(3, 1, 2, "Seizoen");
  }
  void total(int k, int from, int to, const std::string& title) {
    SUBHOOFD60& e = g.A.SUBKOMP[k];
    if (!e.INGEBRUIK) ++g.A.AANTAL_VELDORANS;
    e.INGEBRUIK = true;
    e.TELKOMP = true;
    e.TELVAN = static_cast<uint8_t>(from);
    e.TELTOT = static_cast<uint8_t>(to);
    e.NAAM = title;
  }
  static std::unique_ptr<DAMKOMP60> group(std::initializer_list<const char*> names) {
    auto b = sub(0);
    for (const char* n : names) b->SPELER[++b->AANTAL_SPELERS].NAAM = nm(n);
    return b;
  }
  static void game(DAMKOMP60& b, int p, int q, uint8_t rp, uint8_t rq) {
    b.SPELER[p].RESULT[q] = rp;
    b.SPELER[q].RESULT[p] = rq;
  }
  void store(int k, DAMKOMP60& b) {
    recountGames(b, g.A.SUBKOMP[k].TELKOMP);
    put(subFileName(g, k), encoded(b));
  }
  // Loads k as the operator's current sub-competition.
  void open(int k) {
    g.SUBNR = static_cast<uint8_t>(k);
    ASSERT_TRUE(LAADSUB(app, k));
  }
  std::unique_ptr<DAMKOMP60> onDiskSub(int k) {
    auto b = std::make_unique<DAMKOMP60>();
    EXPECT_TRUE(decode(get(subFileName(g, k)), *b));
    return b;
  }
  // Group A: Anna beat Bert, Bert and Cor drew. Group B: Anna beat Bert again, Dirk beat Anna.
  // The season total counts 3 points a win and keeps no previous places.
  void season() {
    auto a = group({"Anna", "Bert", "Cor"});
    game(*a, 1, 2, 2, 0);
    game(*a, 2, 3, 1, 1);
    a->SPELER[1].KLEURVERH = 12;  // one more white game, white last
    store(1, *a);
    auto b = group({"Anna", "Bert", "Dirk"});
    game(*b, 1, 2, 2, 0);
    game(*b, 3, 1, 2, 0);
    b->SPELER[1].KLEURVERH = -1;  // balanced, black last
    b->SPELER[3].KLEURVERH = 11;
    store(2, *b);
    auto t = sub(0);
    t->PUNTWINST = 3;
    t->DRUKVORNOT = false;
    store(3, *t);
  }
};

TEST_F(Consolidation, TargetIsTheLoadedTotalsOrTheNextThatCoversIt) {
  total(10, 4, 12, "T10");
  total(50, 1, 20, "T50");
  struct Case {
    int s, target;
  } cases[] = {
      {1, 3},    // 3 covers 1 and comes first after it
      {3, 3},    // a totals sub-competition is its own target
      {5, 10},   // 10 covers 4..12
      {11, 50},  // after 11 the search finds 50 before it wraps round to 3 and 10
      {13, 50},  // 50 covers up to 20
      {21, 0},   // nothing covers 21
  };
  for (const Case& c : cases) EXPECT_EQ(totalsTargetFor(g.A, c.s), c.target) << c.s;
  // Searching on from 99 wraps round to 1.
  total(2, 60, 99, "T2");
  EXPECT_EQ(totalsTargetFor(g.A, 70), 2);
}

TEST_F(Consolidation, ASeasonOfTwoGroupsIsAddedUpAndPrinted) {
  season();
  open(1);
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));

  // The totals are loaded, not yet written, not sorted.
  EXPECT_EQ(g.SUBNR, 3);
  EXPECT_FALSE(g.B.GESORTEERD);
  EXPECT_EQ(onDiskSub(3)->AANTAL_SPELERS, 0);
  const DAMKOMP60& tot = g.B;
  ASSERT_EQ(tot.AANTAL_SPELERS, 4);
  EXPECT_EQ(tot.SPELER[1].NAAM, nm("Anna"));
  EXPECT_EQ(tot.SPELER[2].NAAM, nm("Bert"));
  EXPECT_EQ(tot.SPELER[3].NAAM, nm("Cor"));
  EXPECT_EQ(tot.SPELER[4].NAAM, nm("Dirk"));
  for (int p = 1; p <= 4; ++p) EXPECT_EQ(tot.SPELER[p].VOR_PLAATS, 51) << p;
  // Two wins of Anna over Bert make 4 game points; the other pairs met once.
  EXPECT_EQ(tot.SPELER[1].RESULT[2], 4);
  EXPECT_EQ(tot.SPELER[2].RESULT[1], 0);
  EXPECT_EQ(tot.SPELER[2].RESULT[3], 1);
  EXPECT_EQ(tot.SPELER[3].RESULT[2], 1);
  EXPECT_EQ(tot.SPELER[4].RESULT[1], 2);
  EXPECT_EQ(tot.SPELER[1].RESULT[4], 0);
  EXPECT_EQ(tot.SPELER[1].RESULT[3], RES_GEEN);
  EXPECT_EQ(tot.SPELER[4].RESULT[2], RES_GEEN);
  // Counters added, points at the total's 3 a win; colour balances without the last colour.
  EXPECT_EQ(tot.SPELER[1].WEDSTR, 3);
  EXPECT_EQ(tot.SPELER[1].GEW, 2);
  EXPECT_EQ(tot.SPELER[1].VERL, 1);
  EXPECT_EQ(tot.SPELER[1].WEDSTRPNT, 6);
  EXPECT_EQ(tot.SPELER[1].KLEURVERH, 10);
  EXPECT_EQ(tot.SPELER[2].WEDSTR, 3);
  EXPECT_EQ(tot.SPELER[2].REM, 1);
  EXPECT_EQ(tot.SPELER[2].VERL, 2);
  EXPECT_EQ(tot.SPELER[2].WEDSTRPNT, 1);
  EXPECT_EQ(tot.SPELER[4].WEDSTRPNT, 3);
  EXPECT_EQ(tot.SPELER[4].KLEURVERH, 10);

  // The season standings: Anna 6 points, Dirk 3, Cor and Bert 1 (Cor with fewer games). The
  // cells are printed as stored: Dirk's win over Anna is 2, not the 3 points it is worth.
  PRINTERSTAND(app, 1, 80);
  const std::string out = t.os.memPrinter().bytes;
  const std::string title = "*******\r\nSeizoen\r\n*******\r\n\r\n";
  EXPECT_EQ(out.substr(0, title.size()), title);
  const std::string rows = " 1 " + nm("Anna").str() + " *  0  .  4   3  2- 0- 1  6   4\r\n" +  //
                           " 2 " + nm("Dirk").str() + " 2  *  .  .   1  1- 0- 0  3  12\r\n" +  //
                           " 3 " + nm("Cor").str() + " .  .  *  1   1  0- 1- 0  1   1\r\n" +   //
                           " 4 " + nm("Bert").str() + " 0  .  1  *   3  0- 1- 2  1   1\r\n";
  EXPECT_NE(out.find(rows), std::string::npos) << out;

  // Saved like any loaded sub-competition, and the next run starts afresh: nothing doubles.
  ASSERT_TRUE(SCHRIJFSUB(app));
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(g.B.AANTAL_SPELERS, 4);
  EXPECT_EQ(g.B.SPELER[1].RESULT[2], 4);
  EXPECT_EQ(g.B.SPELER[1].WEDSTR, 3);
}

TEST_F(Consolidation, NamesMatchExactlyAndTheLastOfEqualNamesIsTaken) {
  auto t = group({"Anna", "Bert", "Anna"});
  EXPECT_EQ(totalsPlayer(*t, nm("Anna")), 3);
  EXPECT_EQ(totalsPlayer(*t, nm("Bert")), 2);
  EXPECT_EQ(totalsPlayer(*t, nm("anna")), 0);
  EXPECT_EQ(totalsPlayer(*t, PString<20>("Bert")), 0);  // not padded: written differently
  t->AANTAL_SPELERS = 2;
  EXPECT_EQ(totalsPlayer(*t, nm("Anna")), 1);  // players above the count are not looked at
}

TEST_F(Consolidation, WinsBothWaysAddUpAndPostponedOrEmptyCellsAreNotCarried) {
  // X beat Y in one source and Y beat X in the other; a postponed game is not carried.
  auto t = group({"X", "Y", "Z"});
  clearTotals(*t);
  auto s1 = group({"X", "Y", "Z"});
  game(*s1, 1, 2, 2, 0);
  game(*s1, 1, 3, RES_UITGESTELD, RES_UITGESTELD);
  recountGames(*s1, false);
  auto s2 = group({"Y", "X"});
  game(*s2, 1, 2, 2, 0);
  recountGames(*s2, false);
  Arr<uint8_t, 1, MAXSPEL> map1{}, map2{};
  map1[1] = 1, map1[2] = 2, map1[3] = 3;
  map2[1] = 2, map2[2] = 1;
  addSource(*t, *s1, map1);
  addSource(*t, *s2, map2);
  EXPECT_EQ(t->SPELER[1].RESULT[2], 2);
  EXPECT_EQ(t->SPELER[2].RESULT[1], 2);
  EXPECT_EQ(t->SPELER[1].RESULT[3], RES_GEEN);
  for (int p : {1, 2}) {
    EXPECT_EQ(t->SPELER[p].WEDSTR, 2) << p;
    EXPECT_EQ(t->SPELER[p].GEW, 1) << p;
    EXPECT_EQ(t->SPELER[p].VERL, 1) << p;
  }
  EXPECT_TRUE(isGame(*t, 1, 2, true));

  // A source that is itself a total carries its sums; a sum never reaches the codes of a
  // postponed or missing game. Two players of one source under one name keep their own cell
  // empty.
  auto nested = group({"X", "Y"});
  game(*nested, 1, 2, 80, 6);
  Arr<uint8_t, 1, MAXSPEL> same{};
  same[1] = 1, same[2] = 1;
  addSource(*t, *nested, map1);
  addSource(*t, *nested, same);
  EXPECT_EQ(t->SPELER[1].RESULT[2], 82);
  EXPECT_EQ(t->SPELER[2].RESULT[1], 8);
  addSource(*t, *nested, map1);
  EXPECT_EQ(t->SPELER[1].RESULT[2], 89);
  EXPECT_EQ(t->SPELER[1].RESULT[1], RES_GEEN);
}

TEST_F(Consolidation, OwnNumberInTheRangeAndUnusedSourcesAreSkipped) {
  season();
  total(3, 1, 4, "Seizoen");  // its range holds its own number and 4, which is not in use
  put(subFileName(g, 4), encoded(*group({"Eva"})));
  // The stored totals hold an old player with results; they are rebuilt, not added again.
  auto old = onDiskSub(3);
  old->AANTAL_SPELERS = 2;
  old->SPELER[1].NAAM = nm("Anna");
  old->SPELER[2].NAAM = nm("Oud");
  game(*old, 1, 2, 2, 0);
  old->SPELER[1].GEW = old->SPELER[1].WEDSTR = 1;
  put(subFileName(g, 3), encoded(*old));
  open(3);
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(g.SUBNR, 3);
  // Stored players keep their places; Eva of the unused number 4 is not there.
  ASSERT_EQ(g.B.AANTAL_SPELERS, 5);
  EXPECT_EQ(g.B.SPELER[2].NAAM, nm("Oud"));
  EXPECT_EQ(g.B.SPELER[3].NAAM, nm("Bert"));
  EXPECT_EQ(g.B.SPELER[1].RESULT[2], RES_GEEN);
  EXPECT_EQ(g.B.SPELER[1].RESULT[3], 4);
  EXPECT_EQ(g.B.SPELER[1].WEDSTR, 3);
  EXPECT_EQ(g.B.SPELER[2].WEDSTR, 0);
}

TEST_F(Consolidation, NoTotalsForTheGroupSaysSoAndKeepsItLoaded) {
  season();
  g.A.SUBKOMP[3].TELKOMP = false;
  open(1);
  g.B.SPELER[1].NAAM = nm("Anna Changed");
  EXPECT_FALSE(run([&] { KONSOLIDATIE(app); }));  // waits at the error window
  EXPECT_TRUE(shown(VT[txt::NO_TOTALS_FOR_SUB]));
  term.type(" ");
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.B.SPELER[1].NAAM, nm("Anna Changed"));
  EXPECT_EQ(onDiskSub(1)->SPELER[1].NAAM, nm("Anna Changed"));  // written first
}

TEST_F(Consolidation, MissingTotalsFileStartsEmptyWithDefaultSettingsAndSaysSo) {
  season();
  std::filesystem::remove(path(subFileName(g, 3)));
  open(2);
  term.type(" ");  // the window telling the file was not found
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.SUBNR, 3);
  EXPECT_EQ(g.B.AANTAL_SPELERS, 4);
  EXPECT_EQ(g.B.PUNTWINST, 2);  // the default, not the 3 of the lost file
  EXPECT_EQ(g.B.SPELER[1].WEDSTRPNT, 4);
}

TEST_F(Consolidation, MissingScreenTellsWhichFile) {
  season();
  std::filesystem::remove(path(subFileName(g, 3)));
  open(2);
  EXPECT_FALSE(run([&] { KONSOLIDATIE(app); }));  // waits at the window
  EXPECT_TRUE(shown(VT[txt::TOTALS_FILE_NOT_FOUND]));
  EXPECT_EQ(cells(1, 3, VT[txt::TOTALS_FILE_NOT_FOUND].size()), VT[txt::TOTALS_FILE_NOT_FOUND]);
}

TEST_F(Consolidation, ADamagedTotalsFileIsLeftAloneAndNothingChanges) {
  season();
  put(subFileName(g, 3), Bytes(100, 7));
  open(1);
  term.type(" ");
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.B.SPELER[3].NAAM, nm("Cor"));
  EXPECT_EQ(get(subFileName(g, 3)), Bytes(100, 7));
}

TEST_F(Consolidation, ASourceThatCannotBeReadIsReportedAndSkipped) {
  season();
  std::filesystem::remove(path(subFileName(g, 2)));
  open(1);
  term.type(" ");  // the load's error window for group 2
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.SUBNR, 3);
  ASSERT_EQ(g.B.AANTAL_SPELERS, 3);  // group A only
  EXPECT_EQ(g.B.SPELER[1].RESULT[2], 2);
  EXPECT_EQ(g.B.SPELER[1].WEDSTR, 1);
}

TEST_F(Consolidation, MoreThanFiftyPlayersStopsWithTheSourceLoaded) {
  store(1, *sub(30));
  auto b = sub(0);
  for (int i = 1; i <= 25; ++i) b->SPELER[++b->AANTAL_SPELERS].NAAM = "Q" + std::to_string(i);
  store(2, *b);
  store(3, *sub(0));
  const Bytes before = get(subFileName(g, 3));
  open(1);
  EXPECT_FALSE(run([&] { KONSOLIDATIE(app); }));  // waits at the error window
  EXPECT_TRUE(shown(VT[txt::TOO_MANY_TOTALS_PLAYERS]));
  // 20 of group B's 25 fitted: the counters on row 3 show its 21st player and a full total.
  EXPECT_EQ(cells(1, 3, 9), "  21   50");
  // The information window names the group being added, over the "##" of its text.
  std::string adding = VT[txt::ADDING_SUB];
  adding.replace(adding.find("##"), 2, " 2");
  EXPECT_TRUE(shown(adding));
  term.type(" ");
  open(1);
  ASSERT_TRUE(run([&] { KONSOLIDATIE(app); }));
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.SUBNR, 2);
  EXPECT_EQ(g.B.SPELER[1].NAAM, PString<20>("Q1"));
  EXPECT_EQ(get(subFileName(g, 3)), before);
}

TEST_F(Consolidation, RefusedWhileAPreviousRankingListIsShown) {
  season();
  open(1);
  g.SUBNR = 100;
  EXPECT_FALSE(run([&] { KONSOLIDATIE(app); }));  // waits at the window saying why
  EXPECT_TRUE(shown("Niet mogelijk bij een oude ranglijst"));
  EXPECT_EQ(g.SUBNR, 100);
  EXPECT_EQ(g.B.SPELER[1].NAAM, nm("Anna"));
}

TEST(ConsolidationWrites, StopsWhenTheLoadedOneCannotBeWritten) {
  test::RefusingApp r;
  r.g.A.NAAM_VELDORAN = "CLUB";
  r.g.A.SUBKOMP[1].INGEBRUIK = true;
  r.g.A.SUBKOMP[2].INGEBRUIK = r.g.A.SUBKOMP[2].TELKOMP = true;
  r.g.A.SUBKOMP[2].TELVAN = r.g.A.SUBKOMP[2].TELTOT = 1;
  r.g.SUBNR = 1;
  r.g.B.AANTAL_SPELERS = 1;
  r.g.B.SPELER[1].NAAM = "Nog niet bewaard";
  r.os.refused = {"CLUB.1"};
  r.term.type(" ");  // the write's error window
  ASSERT_TRUE(r.run([&] { KONSOLIDATIE(r.app); }));
  EXPECT_EQ(r.term.pending(), 0u);
  EXPECT_EQ(r.g.SUBNR, 1);
  EXPECT_EQ(r.g.B.SPELER[1].NAAM, PString<20>("Nog niet bewaard"));
}

}  // namespace
}  // namespace dam
