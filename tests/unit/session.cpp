// Opening a competition, the switch dialogue (switch, new, renumber, copy, leave), closing, and
// saving when the terminal goes.
#include <gtest/gtest.h>

#include "admin/settings.h"
#include "admin_fixture.h"
#include "competition/comp_files.h"
#include "competition/competition_session.h"

namespace dam {
namespace {

using test::AdminFixture;
using test::Bytes;

// Stands in for the settings screen when the dialogue creates a sub-competition.
int created = 0;
void fakeCreate(App& app) { created = app.g.SUBNR; }

TEST(Session, FirstSubInUseSearchesUpwardAndWraps) {
  struct Case {
    int lsub;
    std::vector<int> inUse;
    int opened;
  };
  const Case cases[] = {
      {7, {3, 9}, 9}, {10, {3, 9}, 3},   {0, {3, 9}, 3}, {150, {3, 9}, 3}, {1, {99}, 99},
      {99, {99}, 99}, {99, {5, 99}, 99}, {9, {3, 9}, 9}, {5, {}, 0},
  };
  for (const auto& c : cases) {
    auto a = std::make_unique<DAMHOOFD60>();
    a->LSUB = static_cast<uint8_t>(c.lsub);
    for (int k : c.inUse) a->SUBKOMP[k].INGEBRUIK = true;
    EXPECT_EQ(firstSubInUse(*a), c.opened) << "LSUB " << c.lsub;
  }
}

TEST(Session, LadenOpensTheSubCompetitionFoundFromLsub) {
  struct Case {
    int lsub;
    int opened;
  };
  for (const Case c : {Case{7, 9}, Case{10, 3}}) {
    AdminFixture f;
    f.header("OTHER", {3, 9}, c.lsub);
    f.put("CLUB.K60", encoded(f.g.A));
    f.put("CLUB.3", encoded(*AdminFixture::sub(3)));
    f.put("CLUB.9", encoded(*AdminFixture::sub(9)));
    emptyState(f.app);
    f.term.type("1");  // the only file of the picker
    ASSERT_TRUE(f.run([&] { LADEN(f.app); }));
    EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "CLUB");  // the name comes from the file
    EXPECT_EQ(f.g.SUBNR, c.opened);
    EXPECT_EQ(f.g.B.AANTAL_SPELERS, c.opened);
    EXPECT_TRUE(f.g.PASVORNOTAAN);
  }
}

TEST(Session, LadenWithoutSubCompetitionsLoadsNothing) {
  AdminFixture f;
  f.header("CLUB", {}, 4);
  f.put("CLUB.K60", encoded(f.g.A));
  emptyState(f.app);
  f.g.B.AANTAL_SPELERS = 7;
  f.term.type("1");
  ASSERT_TRUE(f.run([&] { LADEN(f.app); }));
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "CLUB");
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 7);
}

TEST(Session, LadenWithAMissingSubFileLoadsNothing) {
  AdminFixture f;
  f.header("CLUB", {2}, 2);
  f.put("CLUB.K60", encoded(f.g.A));
  emptyState(f.app);
  f.term.type("1").type("x");  // the file, then the key that closes the error window
  ASSERT_TRUE(f.run([&] { LADEN(f.app); }));
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_TRUE(f.g.A.SUBKOMP[2].INGEBRUIK);
}

TEST(Session, EscInThePickerOpensNothing) {
  AdminFixture f;
  f.header("CLUB", {1}, 1);
  f.put("CLUB.K60", encoded(f.g.A));
  emptyState(f.app);
  f.term.esc();
  ASSERT_FALSE(f.run([&] { LADEN(f.app); }));  // waits on the error window
  EXPECT_TRUE(f.shown("File niet gevonden"));
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), f.VT[txt::PLACEHOLDER_NAME]);
  EXPECT_EQ(f.g.SUBNR, 0);
}

TEST(Session, PickerOffersValidStemsAndOneSpellingPerName) {
  AdminFixture f;
  const Bytes h = encoded(f.g.A);
  for (const char* n : {" AB.K60", "(geen).K60", "CLUB.k60", "OK.K60", "TOOLONGNM.K60", "club.K60",
                        "NOEXT", "K60", "MORE.K6"})
    f.put(n, h);
  std::vector<std::string> names;
  for (const auto& e : headerFileChoices(f.app)) names.push_back(e.name);
  // CLUB.k60 and club.K60 name one competition: the one with the extension as written wins.
  EXPECT_EQ(names, (std::vector<std::string>{"club.K60", "OK.K60"}));

  // The picker shows them in that order: the second is OK.K60.
  f.term.type("2");
  ASSERT_TRUE(f.run([&] { LADEN(f.app); }));
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "OK");
}

TEST(Session, SwitchListLines) {
  AdminFixture f;
  f.header("CLUB", {12, 3});
  f.g.A.SUBKOMP[3].NAAM = "Jeugd";
  VULWISSELLIJST(f.app);
  const SelectList& s = f.app.ui.sel;
  const std::vector<std::pair<std::string, std::string>> want = {
      {"Jeugd", " 3"},
      {"Sub 12", "12"},
      {f.VT[txt::SWITCH_NEW], f.VT[txt::SWITCH_NEW_TAG]},
      {f.VT[txt::SWITCH_RENUMBER], f.VT[txt::SWITCH_RENUMBER_TAG]},
      {f.VT[txt::SWITCH_COPY], f.VT[txt::SWITCH_COPY_TAG]},
      {"//", ""}};
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(s.SELEKTRIJ[static_cast<long>(i + 1)].str(), want[i].first) << i + 1;
    if (i + 1 < want.size()) {
      EXPECT_EQ(s.SELEKTTEKEN[static_cast<long>(i + 1)].str(), want[i].second) << i + 1;
    }
  }

  AdminFixture empty;
  VULWISSELLIJST(empty.app);
  const SelectList& e = empty.app.ui.sel;
  EXPECT_EQ(e.SELEKTRIJ[1].str(), empty.VT[txt::SWITCH_NEW]);
  EXPECT_EQ(e.SELEKTRIJ[2].str(), empty.VT[txt::SWITCH_LEAVE]);
  EXPECT_EQ(e.SELEKTTEKEN[2].str(), empty.VT[txt::SWITCH_LEAVE_TAG]);
  EXPECT_EQ(e.SELEKTRIJ[3].str(), "//");
  VULSELEKTKOMP(empty.app);
  EXPECT_EQ(e.SELEKTRIJ[1].str(), "//");
}

TEST(Session, SwitchListWithEveryNumberInUse) {
  AdminFixture f;
  f.header("CLUB", {});
  for (int k = 1; k <= 99; ++k) f.g.A.SUBKOMP[k].INGEBRUIK = true;
  f.g.A.AANTAL_VELDORANS = 99;
  VULWISSELLIJST(f.app);
  EXPECT_EQ(f.app.ui.sel.SELEKTTEKEN[99].str(), "99");
  EXPECT_EQ(f.app.ui.sel.SELEKTRIJ[100].str(), "//");
}

TEST(Session, TagValues) {
  EXPECT_EQ(TEKENWAARDE(" 7"), 7);
  EXPECT_EQ(TEKENWAARDE("12"), 12);
  EXPECT_EQ(TEKENWAARDE("N"), 0);
  EXPECT_EQ(TEKENWAARDE(""), 0);
  EXPECT_EQ(TEKENWAARDE("1a"), 0);
}

TEST(Session, EscInAnEmptyCompetitionLeavesWithNothingLoaded) {
  AdminFixture f;
  f.term.esc();
  ASSERT_TRUE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_EQ(f.filesOnDisk(), 0u);
}

TEST(Session, TheSwitchListOnScreen) {
  AdminFixture f;
  f.header("CLUB", {4});
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  // The heading of the dialogue, and the list framed at column 3, row 3, one line per item.
  EXPECT_EQ(f.cells(1, 1, f.VT[txt::MENU_SWITCH_SUB].size()), f.VT[txt::MENU_SWITCH_SUB]);
  EXPECT_EQ(f.t.con.cell(3, 3).ch, 213);
  EXPECT_EQ(f.cells(3, 4, 4 + 5), "\xB3 4 Sub 4");
  EXPECT_EQ(f.cells(3, 5, 4 + f.VT[txt::SWITCH_NEW].size()), "\xB3N  " + f.VT[txt::SWITCH_NEW]);
  EXPECT_EQ(f.cells(3, 6, 4 + f.VT[txt::SWITCH_RENUMBER].size()),
            "\xB3H  " + f.VT[txt::SWITCH_RENUMBER]);
  EXPECT_EQ(f.cells(3, 7, 4 + f.VT[txt::SWITCH_COPY].size()), "\xB3K  " + f.VT[txt::SWITCH_COPY]);
  EXPECT_EQ(f.t.con.cell(3, 8).ch, 212);
}

TEST(Session, EscWithSubCompetitionsShowsTheErrorAndTheListAgain) {
  AdminFixture f;
  f.header("CLUB", {4});
  f.term.esc();
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_TRUE(f.shown(f.VT[txt::SWITCH_CHOOSE_SUB]));
}

TEST(Session, ChoosingASubCompetitionLoadsIt) {
  AdminFixture f;
  f.header("CLUB", {2, 4});
  f.put("CLUB.4", encoded(*AdminFixture::sub(4)));
  f.g.SUBNR = 2;
  f.g.B.AANTAL_SPELERS = 2;
  f.term.type("4\r");
  ASSERT_TRUE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_EQ(f.g.SUBNR, 4);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 4);
  // The sub-competition that was loaded was written first.
  ASSERT_TRUE(f.onDisk("CLUB.2"));
  EXPECT_EQ(f.get("CLUB.2")[6166], 2);
}

TEST(Session, AMissingSubFileKeepsTheDialogueOpen) {
  AdminFixture f;
  f.header("CLUB", {4});
  f.term.type("4\r").type("x");  // choose 4, close the error window
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_EQ(f.cells(1, 1, f.VT[txt::MENU_SWITCH_SUB].size()),
            f.VT[txt::MENU_SWITCH_SUB]);  // the list again
}

TEST(Session, NewSubCompetition) {
  AdminFixture f;
  f.header("CLUB", {4});
  created = 0;
  f.term.type("n\r").type("7\r");
  ASSERT_TRUE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_EQ(created, 7);
  EXPECT_EQ(f.g.SUBNR, 7);
}

TEST(Session, NewSubCompetitionWithANumberInUse) {
  AdminFixture f;
  f.header("CLUB", {4});
  created = 0;
  f.term.type("n\r").type("4\r");
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_TRUE(f.shown(f.VT[txt::NUMBER_IN_USE]));
  EXPECT_EQ(created, 0);
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_EQ(f.g.A.AANTAL_VELDORANS, 1);
}

// Renumbers or copies o to v through the dialogue (with sub-competitions in the list its tags
// have two positions, so a letter is followed by Enter), then stops at the list shown again.
struct Move : AdminFixture {
  Bytes headerBefore;
  void setUp(int o) {
    header("CLUB", {o});
    g.A.SUBKOMP[o].NAAM = "Jeugd";
    put("CLUB." + std::to_string(o), encoded(*sub(7)));
    put("CLUB.K60", headerBefore = encoded(g.A));
  }
  bool move(char how, int o, int v) {
    // A number of two digits ends its field by itself.
    term.type(std::string(1, how) + "\r").type(std::to_string(o) + "\r");
    term.type(std::to_string(v) + (v < 10 ? "\r" : ""));
    return run([&] { WISSELKOMP(app, fakeCreate); });
  }
};

TEST(Session, RenumberMovesTheEntryAndKeepsTheOldFile) {
  Move f;
  f.setUp(4);
  EXPECT_FALSE(f.move('h', 4, 12));
  const DAMHOOFD60& a = f.g.A;
  EXPECT_TRUE(a.SUBKOMP[12].INGEBRUIK);
  EXPECT_EQ(a.SUBKOMP[12].NAAM.str(), "Jeugd");
  EXPECT_FALSE(a.SUBKOMP[4].INGEBRUIK);
  EXPECT_EQ(a.SUBKOMP[4].NAAM.str(), "");
  EXPECT_EQ(a.AANTAL_VELDORANS, 1);
  EXPECT_EQ(f.g.SUBNR, 12);
  EXPECT_TRUE(f.onDisk("CLUB.4"));
  EXPECT_EQ(f.get("CLUB.12"), f.get("CLUB.4"));
  EXPECT_EQ(f.get("CLUB.K60"), f.headerBefore);  // written at the next header write
  // The list again, now with 12 and without 4.
  EXPECT_EQ(f.cells(3, 4, 4 + 5),
            "\xB3"
            "12 Jeugd");
}

TEST(Session, RenumberingATotalsCompetitionBelowItsRangeClearsTheFlag) {
  struct Case {
    int v;
    bool stillTotals;
  };
  for (const Case c : {Case{3, false}, Case{5, false}, Case{6, true}}) {
    Move f;
    f.setUp(8);
    SUBHOOFD60& e = f.g.A.SUBKOMP[8];
    e.TELKOMP = true;
    e.TELVAN = 1;
    e.TELTOT = 5;
    EXPECT_FALSE(f.move('h', 8, c.v));
    const SUBHOOFD60& moved = f.g.A.SUBKOMP[c.v];
    EXPECT_TRUE(moved.INGEBRUIK);
    EXPECT_EQ(moved.TELKOMP, c.stillTotals) << c.v;
    EXPECT_EQ(moved.TELVAN, 1);
    EXPECT_EQ(moved.TELTOT, 5);
  }
}

TEST(Session, RenumberToANumberInUseChangesNothing) {
  Move f;
  f.setUp(4);
  f.g.A.SUBKOMP[6].INGEBRUIK = true;
  f.g.A.AANTAL_VELDORANS = 2;
  f.term.type("h\r").type("4\r").type("6\r");
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_TRUE(f.shown(f.VT[txt::NUMBER_IN_USE]));
  EXPECT_TRUE(f.g.A.SUBKOMP[4].INGEBRUIK);
  EXPECT_FALSE(f.onDisk("CLUB.6"));
  // Enter on the offered number (the same one) is refused the same way.
  Move s;
  s.setUp(4);
  s.term.type("h\r").type("4\r").type("\r");
  ASSERT_FALSE(s.run([&] { WISSELKOMP(s.app, fakeCreate); }));
  EXPECT_TRUE(s.shown(s.VT[txt::NUMBER_IN_USE]));
}

TEST(Session, CopyRaisesTheCountAndWritesTheHeaderWithTheNewEntry) {
  Move f;
  f.setUp(4);
  EXPECT_FALSE(f.move('k', 4, 12));
  const DAMHOOFD60& a = f.g.A;
  EXPECT_EQ(a.AANTAL_VELDORANS, 2);
  EXPECT_TRUE(a.SUBKOMP[4].INGEBRUIK);
  EXPECT_EQ(a.SUBKOMP[4].NAAM.str(), "Jeugd");
  EXPECT_TRUE(a.SUBKOMP[12].INGEBRUIK);
  EXPECT_EQ(a.SUBKOMP[12].NAAM.str(), "Jeugd");
  EXPECT_EQ(f.get("CLUB.12"), f.get("CLUB.4"));
  // The header on disk: the raised count together with entry 12 (offset 10 + 25 * 11).
  const Bytes h = f.get("CLUB.K60");
  ASSERT_EQ(h.size(), 2586u);
  EXPECT_EQ(h[0], 2);
  EXPECT_EQ(h[285], 5);
  EXPECT_EQ(std::string(h.begin() + 286, h.begin() + 291), "Jeugd");
  EXPECT_EQ(h[285 + 21], 1);
  EXPECT_EQ(h[10 + 25 * 3 + 21], 1);  // entry 4 still in use
  EXPECT_EQ(h[2585], 12);             // LSUB
}

TEST(Session, AFailedLoadNeverStoresTheOldRecordUnderTheNewNumber) {
  AdminFixture f;
  f.header("CLUB", {2, 4});
  f.put("CLUB.K60", encoded(f.g.A));
  // Sub-competition 2 is loaded; the file of 4 is missing.
  f.g.SUBNR = 2;
  f.g.B.AANTAL_SPELERS = 2;
  for (char how : {'h', 'k'}) {
    f.term.type(std::string(1, how) + "\r").type("4\r").type("12").type("x");
    EXPECT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
    EXPECT_FALSE(f.onDisk("CLUB.12")) << how;
    EXPECT_FALSE(f.g.A.SUBKOMP[12].INGEBRUIK) << how;
    EXPECT_TRUE(f.g.A.SUBKOMP[4].INGEBRUIK) << how;
    EXPECT_EQ(f.g.A.AANTAL_VELDORANS, 2) << how;
    EXPECT_EQ(f.g.SUBNR, 2) << how;  // the record in memory is still number 2's
  }
  // Leaving writes number 2 under its own number, and nothing under 4 or 12.
  STOPPEN(f.app);
  EXPECT_FALSE(f.onDisk("CLUB.4"));
  EXPECT_FALSE(f.onDisk("CLUB.12"));
  EXPECT_EQ(f.get("CLUB.2")[6166], 2);
  EXPECT_EQ(f.get("CLUB.K60")[2585], 2);
}

TEST(Session, TheTerminalGoneDuringAFailedLoadLeavesNothingToSaveUnderTheNewNumber) {
  AdminFixture f;
  f.header("CLUB", {2, 4});
  f.g.SUBNR = 2;
  f.g.B.AANTAL_SPELERS = 2;
  commitState(f.g);  // as the menu does before an operation
  // Choose 4, whose file is missing; the terminal goes while the error window waits.
  f.term.type("4\r");
  ASSERT_FALSE(f.run([&] { WISSELKOMP(f.app, fakeCreate); }));
  EXPECT_TRUE(f.shown(f.VT[txt::NOT_FOUND_SUFFIX]));
  EXPECT_EQ(f.g.SUBNR, 2);
  EXPECT_TRUE(saveOnHangup(f.app));
  EXPECT_FALSE(f.onDisk("CLUB.4"));
  EXPECT_EQ(f.get("CLUB.2")[6166], 2);  // written when the dialogue began
}

TEST(Session, OpeningACompetitionThatSharesItsRoundFilesWarnsOnce) {
  AdminFixture f;
  f.header("CLUB26", {1});
  f.put("CLUB26.K60", encoded(f.g.A));
  f.put("CLUB26.1", encoded(*AdminFixture::sub(2)));
  f.header("CLUB27", {1});
  f.put("CLUB27.K60", encoded(f.g.A));
  emptyState(f.app);
  f.term.type("1");                            // CLUB26, the first of the list
  ASSERT_FALSE(f.run([&] { LADEN(f.app); }));  // the warning waits
  EXPECT_TRUE(f.shown(f.VT[txt::ROUND_FILES_SHARED] + "CLUB27"));
  // Acknowledged, the competition opens as always.
  emptyState(f.app);
  f.term.type("1").type(" ");
  ASSERT_TRUE(f.run([&] { LADEN(f.app); }));
  EXPECT_EQ(f.term.pending(), 0u);
  EXPECT_EQ(f.g.SUBNR, 1);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 2);
}

TEST(Session, StoppenWritesBothFiles) {
  AdminFixture f;
  f.header("CLUB", {3});
  f.g.SUBNR = 3;
  f.g.B.AANTAL_SPELERS = 5;
  ASSERT_TRUE(f.run([&] { STOPPEN(f.app); }));
  EXPECT_EQ(f.g.SUBNR, 0);
  EXPECT_EQ(f.get("CLUB.3")[6166], 5);
  EXPECT_EQ(f.get("CLUB.K60")[2585], 3);
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "CLUB");  // the header stays in memory
}

TEST(Session, SaveOnHangupWritesWithoutAskingAnything) {
  AdminFixture f;
  f.header("CLUB", {3});
  f.g.SUBNR = 3;
  f.g.B.AANTAL_SPELERS = 5;
  commitState(f.g);  // as the menu does between operations
  // No key in the script: any question would end the run.
  ASSERT_TRUE(f.run([&] { EXPECT_TRUE(saveOnHangup(f.app)); }));
  EXPECT_EQ(f.g.SUBNR, 0);
  const Bytes sub = f.get("CLUB.3");
  ASSERT_EQ(sub.size(), 10981u);
  EXPECT_EQ(sub[6166], 5);
  const Bytes h = f.get("CLUB.K60");
  ASSERT_EQ(h.size(), 2586u);
  EXPECT_EQ(h[0], 1);
  EXPECT_EQ(h[2585], 3);
  EXPECT_EQ(h[10 + 25 * 2 + 21], 1);
}

TEST(Session, SaveOnHangupWithoutANameWritesNothing) {
  AdminFixture f;  // the placeholder name
  f.g.A.SUBKOMP[1].INGEBRUIK = true;
  f.g.SUBNR = 1;
  commitState(f.g);
  ASSERT_TRUE(f.run([&] { EXPECT_FALSE(saveOnHangup(f.app)); }));
  EXPECT_EQ(f.filesOnDisk(), 0u);
  EXPECT_EQ(f.g.SUBNR, 0);
}

TEST(Session, SaveOnHangupWhilePreviousRankingListIsShownWritesOnlyTheHeader) {
  AdminFixture f;
  f.header("CLUB", {3});
  f.g.SUBNR = 102;
  commitState(f.g);
  ASSERT_TRUE(f.run([&] { EXPECT_TRUE(saveOnHangup(f.app)); }));
  EXPECT_EQ(f.filesOnDisk(), 1u);
  EXPECT_TRUE(f.onDisk("CLUB.K60"));
}

}  // namespace
}  // namespace dam
