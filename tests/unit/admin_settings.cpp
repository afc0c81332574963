// The settings screen of a sub-competition: its lines under each scoring system, the choices of
// the lines, and the creation of a new sub-competition.
#include <gtest/gtest.h>

#include "admin/settings.h"
#include "admin_fixture.h"

namespace dam {
namespace {

using test::AdminFixture;

// Tests build this by value instead of using TEST_F, so one test can hold two independent screens,
// such as f and back. SUBNR and the named header entry are both 3; SUBKOMP[3] is therefore the
// entry that the settings lines read and change.
struct Settings : AdminFixture {
  Settings() {
    header("CLUB", {1, 2, 3});
    g.SUBNR = 3;
    g.A.SUBKOMP[3].NAAM = "Senioren";
  }
  // Reads the stored list text, not the screen; cells and row are used where the drawing itself
  // matters.
  std::string line(int n) const { return app.ui.sel.SELEKTRIJ[n].str(); }
  // The lines of the list up to its end mark.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    // The bound of 30 ends the loop even if no end mark was stored. The mark itself is not
    // returned, so size() equals the number of the last line.
    for (int i = 1; i <= 30 && line(i) != "//"; ++i) out.push_back(line(i));
    return out;
  }
};

TEST(SettingsScreen, LinesOfEachScoringSystem) {
  Settings f;
  const Texts& VT = f.VT;
  // The lines that do not depend on the system, with the defaults of a new sub-competition.
  const std::vector<std::string> common = {VT[txt::SETTINGS_BACK_TO_MENU],
                                           VT[txt::SETTINGS_NAME] + "Senioren",
                                           VT[txt::SETTINGS_KIND] + VT[txt::KIND_ORDINARY],
                                           "   ",
                                           "   ",
                                           VT[txt::SETTINGS_MIN_GAMES] + "  0",
                                           VT[txt::SETTINGS_SORTED] + VT[txt::NO],
                                           VT[txt::SETTINGS_PRINT_PLACE] + VT[txt::NO],
                                           VT[txt::SETTINGS_PRINT_PREVIOUS_PLACE] + VT[txt::YES],
                                           VT[txt::SETTINGS_SORT_VALUES] + VT[txt::ROUNDED],
                                           VT[txt::SETTINGS_MUTUAL_RESULT] + VT[txt::NO]};
  struct Case {
    int system;
    std::vector<std::string> rest;  // line 12 and after
  };
  const Case cases[] = {
      {0,
       {VT[txt::SETTINGS_SYSTEM] + VT[txt::SYSTEM_POINTS], VT[txt::SETTINGS_POINTS_WIN] + "  2",
        VT[txt::SETTINGS_POINTS_DRAW] + "  1", VT[txt::SETTINGS_POINTS_LOSS] + "  0"}},
      {1,
       {VT[txt::SETTINGS_SYSTEM] + VT[txt::SYSTEM_KEIZER], VT[txt::SETTINGS_KEIZER_BASE] + "  0",
        VT[txt::SETTINGS_KEIZER_FACTOR] + "  0", VT[txt::SETTINGS_KEIZER_DROP] + "  1",
        VT[txt::SETTINGS_KEIZER_WIN_PERCENT] + "100", VT[txt::SETTINGS_KEIZER_DRAW_PERCENT] + " 50",
        VT[txt::SETTINGS_KEIZER_LOSS_PERCENT] + "  0",
        VT[txt::SETTINGS_KEIZER_UNPLAYED_PERCENT] + " 33"}},
      {2,
       {VT[txt::SETTINGS_SYSTEM] + VT[txt::SYSTEM_SWISS], VT[txt::SETTINGS_POINTS_WIN] + "  2",
        VT[txt::SETTINGS_POINTS_DRAW] + "  1", VT[txt::SETTINGS_POINTS_LOSS] + "  0"}},
      {3,
       {VT[txt::SETTINGS_SYSTEM] + VT[txt::SYSTEM_AVERAGE],
        VT[txt::SETTINGS_OWN_AVERAGE_WEIGHT] + "  1",
        VT[txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHT] + "  1",
        VT[txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHTED] + VT[txt::NO]}},
  };
  // One fixture goes through all systems, so the 19 Keizer lines (11 common and 8 of its own) are
  // followed by lists of 15. Lines left over from Keizer would make the comparison fail.
  for (const auto& c : cases) {
    f.g.B.SOORTKOMP = static_cast<uint8_t>(c.system);
    for (int l = 1; l <= 19; ++l) VULINSTELREGEL(f.app, l);
    VULINSTELREGEL(f.app, 99);
    std::vector<std::string> want = common;
    want.insert(want.end(), c.rest.begin(), c.rest.end());
    EXPECT_EQ(f.lines(), want) << "system " << c.system;
    EXPECT_EQ(f.app.ui.sel.SELEKTTEKEN[1].str(), "-1");
  }
}

TEST(SettingsScreen, TotalsLinesAndPreviousRankingList) {
  Settings f;
  // A reference into the live header, so the last check of this test sees whatever the calls did
  // to the entry.
  SUBHOOFD60& e = f.g.A.SUBKOMP[3];
  e.TELKOMP = true;
  e.TELVAN = 1;
  e.TELTOT = 12;
  EXPECT_EQ(settingsLine(f.app, 3), f.VT[txt::SETTINGS_KIND] + f.VT[txt::KIND_TOTALS]);
  EXPECT_EQ(settingsLine(f.app, 4), f.VT[txt::SETTINGS_COUNTS_FROM] + "  1");
  EXPECT_EQ(settingsLine(f.app, 5), f.VT[txt::SETTINGS_COUNTS_TO] + " 12");
  // A previous ranking list has no header entry: no totals, no name to change.
  f.g.SUBNR = 103;
  // Entry 3 still has TELKOMP set here. The ordinary kind must therefore follow from SUBNR being
  // 103, not from a cleared flag.
  EXPECT_EQ(settingsLine(f.app, 3), f.VT[txt::SETTINGS_KIND] + f.VT[txt::KIND_ORDINARY]);
  EXPECT_EQ(settingsLine(f.app, 4), "   ");
  for (int line : {2, 3, 4}) {  // nothing asked: an error window says why
    // In these tests a false result from run goes with a call that is still waiting for a key; no
    // keys were typed here, so the error window stays up to be read.
    EXPECT_FALSE(f.run([&] { MUTINSTELLING(f.app, line); })) << line;
    EXPECT_NE(f.term.row(22).find("Niet mogelijk bij een oude ranglijst"), std::string::npos)
        << line;
  }
  EXPECT_TRUE(e.TELKOMP);
}

TEST(SettingsScreen, SwitchingTheSystemRebuildsTheList) {
  Settings f;
  // Line 12, the Keizer system, and the list again.
  f.term.type("12").type("k");
  ASSERT_FALSE(f.run([&] { MUTSUBKOMP(f.app, 0); }));
  EXPECT_EQ(f.g.B.SOORTKOMP, 1);
  EXPECT_EQ(f.lines().size(), 19u);
  // The list on screen: column 10, lines from row 4, the last one (19) on row 22.
  EXPECT_EQ(f.cells(10, 22, 4 + f.VT[txt::SETTINGS_KEIZER_UNPLAYED_PERCENT].size()),
            "\xB3"
            "19 " +
                f.VT[txt::SETTINGS_KEIZER_UNPLAYED_PERCENT]);
  EXPECT_EQ(f.t.con.cell(10, 23).ch, 212);

  // The opposite change starts from Keizer in a fresh fixture, so the list must shrink from 19
  // lines to 15 on a screen with no earlier input.
  Settings back;
  back.g.B.SOORTKOMP = 1;
  back.term.type("12").type("p");
  ASSERT_FALSE(back.run([&] { MUTSUBKOMP(back.app, 0); }));
  EXPECT_EQ(back.g.B.SOORTKOMP, 0);
  EXPECT_EQ(back.lines().size(), 15u);
  EXPECT_EQ(back.cells(10, 18, 4 + back.VT[txt::SETTINGS_POINTS_LOSS].size()),
            "\xB3"
            "15 " +
                back.VT[txt::SETTINGS_POINTS_LOSS]);
  EXPECT_EQ(back.t.con.cell(10, 19).ch, 212);
}

TEST(SettingsScreen, EscInTheSystemListKeepsTheSystemButNotTheStandings) {
  Settings f;
  f.g.B.SOORTKOMP = 2;
  // Set beforehand so that the final check proves the call cleared it, even though the system
  // stayed at 2.
  f.g.B.GESORTEERD = true;
  f.term.esc();
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 12); }));
  EXPECT_EQ(f.g.B.SOORTKOMP, 2);
  EXPECT_FALSE(f.g.B.GESORTEERD);
}

TEST(SettingsScreen, KeizerBaseProposedFromThePlayers) {
  Settings f;
  DAMKOMP60& b = f.g.B;
  b.SOORTKOMP = 1;
  b.AANTAL_SPELERS = 20;
  b.KEIZERDAAL = 2;
  b.KEIZERBASIS = 0;
  // Without input the question stays open. The three extra cells compared below hold the two
  // digits of the proposal and the cursor mark.
  ASSERT_FALSE(f.run([&] { MUTINSTELLING(f.app, 13); }));
  // The question at (1,8) with 2 * 20 + 10 offered.
  EXPECT_EQ(f.cells(1, 8, f.VT[txt::SETTINGS_KEIZER_BASE].size() + 3),
            f.VT[txt::SETTINGS_KEIZER_BASE] + "50_");
  f.term.enter();
  // The question is asked afresh here, and Enter alone accepts the proposal without any digit
  // being typed.
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 13); }));
  EXPECT_EQ(b.KEIZERBASIS, 50);
}

TEST(SettingsScreen, NumbersAreStoredAsBytesWhateverEndsTheField) {
  Settings f;
  DAMKOMP60& b = f.g.B;
  b.SOORTKOMP = 1;
  b.GESORTEERD = true;
  f.term.type("300");
  // The third digit ends the field without Enter. The value is cut to a byte: 300 - 256 = 44.
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 16); }));
  EXPECT_EQ(b.KEIZERWRDWINST, 44);
  EXPECT_FALSE(b.GESORTEERD);
  EXPECT_EQ(f.line(7), f.VT[txt::SETTINGS_SORTED] + f.VT[txt::NO]);
  EXPECT_EQ(f.line(16), f.VT[txt::SETTINGS_KEIZER_WIN_PERCENT] + " 44");

  // Typed, then left with Esc: still stored.
  f.term.type("7").esc();
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 17); }));
  // The default is 50, so the 7 can only come from the field that was left with Esc.
  EXPECT_EQ(b.KEIZERWRDREMISE, 7);
  // Under the points system one digit ends the field; Esc on the default keeps the value.
  b.SOORTKOMP = 0;
  f.term.type("5");
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 13); }));
  EXPECT_EQ(b.PUNTWINST, 5);
  f.term.esc();
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 14); }));
  EXPECT_EQ(b.PUNTREMISE, 1);

  // The minimum of games needs Enter.
  f.term.type("7").esc();
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 6); }));
  // Unlike the percentages above, a number left with Esc is discarded here and the old 0 stays.
  EXPECT_EQ(b.MINWED, 0);
  f.term.type("7\r");
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 6); }));
  EXPECT_EQ(b.MINWED, 7);
  EXPECT_EQ(f.line(6), f.VT[txt::SETTINGS_MIN_GAMES] + "  7");
}

TEST(SettingsScreen, Toggles) {
  Settings f;
  DAMKOMP60& b = f.g.B;
  b.GESORTEERD = true;
  // The toggles are called without run because they read no keys.
  MUTINSTELLING(f.app, 7);
  EXPECT_FALSE(b.GESORTEERD);
  EXPECT_EQ(f.line(7), f.VT[txt::SETTINGS_SORTED] + f.VT[txt::NO]);

  // Rounding off: places printed, previous places not, mutual result on.
  MUTINSTELLING(f.app, 10);
  // All three flags checked next start at the opposite value, so each one is really set by
  // switching rounding off.
  EXPECT_FALSE(b.AFRONDING);
  EXPECT_TRUE(b.DRUKPLAATS);
  EXPECT_FALSE(b.DRUKVORNOT);
  EXPECT_TRUE(b.ONDRES);
  EXPECT_EQ(f.line(8), f.VT[txt::SETTINGS_PRINT_PLACE] + f.VT[txt::YES]);
  EXPECT_EQ(f.line(9), f.VT[txt::SETTINGS_PRINT_PREVIOUS_PLACE] + f.VT[txt::NO]);
  EXPECT_EQ(f.line(10), f.VT[txt::SETTINGS_SORT_VALUES] + f.VT[txt::NOT_ROUNDED]);
  EXPECT_EQ(f.line(11), f.VT[txt::SETTINGS_MUTUAL_RESULT] + f.VT[txt::YES]);
  // On again: nothing else changes.
  MUTINSTELLING(f.app, 10);
  // The coupling works one way: switching rounding on again does not bring back the earlier values
  // of the other three.
  EXPECT_TRUE(b.AFRONDING);
  EXPECT_TRUE(b.DRUKPLAATS);
  EXPECT_FALSE(b.DRUKVORNOT);
  EXPECT_TRUE(b.ONDRES);

  // Sorted again first, to show that the mutual result also makes the standings unsorted.
  b.GESORTEERD = true;
  MUTINSTELLING(f.app, 11);
  EXPECT_FALSE(b.ONDRES);
  EXPECT_FALSE(b.GESORTEERD);

  b.SOORTKOMP = 3;
  MUTINSTELLING(f.app, 15);
  EXPECT_TRUE(b.MOYTEGWEGEN);
  EXPECT_EQ(f.line(15), f.VT[txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHTED] + f.VT[txt::YES]);
}

TEST(SettingsScreen, NameOfTheSubCompetition) {
  Settings f;
  f.term.type("Jeugd\r");
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 2); }));
  EXPECT_EQ(f.g.A.SUBKOMP[3].NAAM.str(), test::pad("Jeugd", 20));
  // Esc drops the typed name as a whole, so the earlier one stays, padded to 20 characters.
  f.term.type("Weg").esc();
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 2); }));
  EXPECT_EQ(f.g.A.SUBKOMP[3].NAAM.str(), test::pad("Jeugd", 20));
}

TEST(SettingsScreen, TotalsRangeIsAskedUntilTheLastIsNotBeforeTheFirst) {
  Settings f;
  // First 2, last 1: refused with text 139; then first 1, last 2.
  f.term.type("2\r").type("1\r").type("x").type("1\r").type("2\r");
  // The "x" answers the refusal message; only after it do the next digits reach the range
  // questions.
  ASSERT_TRUE(f.run([&] { MUTINSTELLING(f.app, 3); }));
  const SUBHOOFD60& e = f.g.A.SUBKOMP[3];
  EXPECT_TRUE(e.TELKOMP);
  EXPECT_EQ(e.TELVAN, 1);
  EXPECT_EQ(e.TELTOT, 2);
  EXPECT_EQ(f.line(3), f.VT[txt::SETTINGS_KIND] + f.VT[txt::KIND_TOTALS]);
  EXPECT_EQ(f.line(4), f.VT[txt::SETTINGS_COUNTS_FROM] + "  1");
  EXPECT_EQ(f.line(5), f.VT[txt::SETTINGS_COUNTS_TO] + "  2");

  // The same wrong range without a key after it, so the call stops at the message and its text can
  // be checked.
  Settings err;
  err.term.type("2\r").type("1\r");
  ASSERT_FALSE(err.run([&] { MUTINSTELLING(err.app, 3); }));
  EXPECT_TRUE(err.shown(err.VT[txt::LAST_SUB_BEFORE_FIRST]));

  // Off again: the range lines are blank.
  MUTINSTELLING(f.app, 3);
  EXPECT_FALSE(e.TELKOMP);
  EXPECT_EQ(f.line(4), "   ");
  EXPECT_EQ(f.line(5), "   ");
}

TEST(SettingsScreen, ACountedSubCompetitionMustBeChosen) {
  Settings f;
  f.term.esc();
  // Esc does not get out of the choice: a message follows and the call keeps waiting.
  ASSERT_FALSE(f.run([&] { MUTINSTELLING(f.app, 4); }));
  EXPECT_TRUE(f.shown(f.VT[txt::SETTINGS_CHOOSE_SUB]));

  Settings none;
  for (auto& s : none.g.A.SUBKOMP) s.INGEBRUIK = false;
  ASSERT_FALSE(none.run([&] { MUTINSTELLING(none.app, 4); }));
  EXPECT_TRUE(none.shown(none.VT[txt::NO_SUBS_YET]));
  ASSERT_TRUE(none.run([&] { MUTINSTELLING(none.app, 5); }));  // nothing happens
}

TEST(SettingsScreen, NewSubCompetitionStartsWithDefaultsAndOpensPlayerEntry) {
  AdminFixture f;
  f.header("CLUB", {2});
  f.g.SUBNR = 5;
  // Leftovers of a previously loaded sub-competition; creating number 5 must reset them, as the
  // zeros below check.
  f.g.B.AANTAL_SPELERS = 9;
  f.g.B.SOORTKOMP = 3;
  f.term.type("1\r");  // leave the settings
  ASSERT_FALSE(f.run([&] { INVOERKOMP(f.app); }));
  // Player entry waits on the first line.
  EXPECT_EQ(f.cells(1, 1, f.VT[txt::ENTER_PLAYERS_TITLE].size()), f.VT[txt::ENTER_PLAYERS_TITLE]);
  const SUBHOOFD60& e = f.g.A.SUBKOMP[5];
  EXPECT_TRUE(e.INGEBRUIK);
  EXPECT_EQ(e.NAAM.str(), f.VT[txt::PLACEHOLDER_NAME]);
  // One entry came from the header (2) and one is new, so the count becomes 2, also in the first
  // byte on disk.
  EXPECT_EQ(f.g.A.AANTAL_VELDORANS, 2);
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 0);
  EXPECT_EQ(f.g.B.SOORTKOMP, 0);
  EXPECT_EQ(f.g.B.SPELER[1].NAAM.str(), std::string(20, ' '));
  // Header and the empty record are on disk.
  const auto h = f.get("CLUB.K60");
  ASSERT_EQ(h.size(), 2586u);
  EXPECT_EQ(h[0], 2);
  // Entries take 25 bytes after the first 10, so entry 5 starts at 10 + 25 * 4 = 110. Its in-use
  // flag is byte 21 of the entry, at offset 131.
  EXPECT_EQ(h[10 + 25 * 4 + 21], 1);
  EXPECT_EQ(f.get("CLUB.5").size(), 10981u);
}

TEST(SettingsScreen, NewTotalsCompetitionOpensNoPlayerEntry) {
  AdminFixture f;
  f.header("CLUB", {});
  f.g.SUBNR = 5;
  // Line 3: totals, counting 5 to 5; then leave.
  f.term.type("3\r").type("5\r").type("5\r").type("1\r");
  // A range whose first and last are equal is accepted, and the new sub-competition may count
  // itself. The call finishes because no player entry follows to wait for keys.
  ASSERT_TRUE(f.run([&] { INVOERKOMP(f.app); }));
  EXPECT_TRUE(f.g.A.SUBKOMP[5].TELKOMP);
  // The totals flag directly follows the in-use flag within the entry: offset 110 + 22 = 132.
  EXPECT_EQ(f.get("CLUB.K60")[10 + 25 * 4 + 22], 1);
}

TEST(SettingsScreen, AnUnnamedCompetitionIsNamedWhenItsFirstSubIsCreated) {
  AdminFixture f;
  f.g.SUBNR = 1;
  // No header was set up, so the name is asked first; "1" then leaves the settings and Esc leaves
  // player entry.
  f.term.type("CLUB92\r").type("1\r").esc();
  ASSERT_TRUE(f.run([&] { INVOERKOMP(f.app); }));
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), "CLUB92");
  EXPECT_TRUE(f.onDisk("CLUB92.K60"));
  EXPECT_TRUE(f.onDisk("CLUB92.1"));
}

TEST(SettingsScreen, EscAtTheNameOfANewCompetitionCreatesNothing) {
  AdminFixture f;
  f.g.SUBNR = 1;
  // Kept for comparison, so the test does not depend on what an unnamed competition's name field
  // contains.
  const std::string unnamed = f.g.A.NAAM_VELDORAN.str();
  f.term.type(" X\r");  // refused: asked again
  f.term.esc();
  ASSERT_TRUE(f.run([&] { INVOERKOMP(f.app); }));
  EXPECT_EQ(f.g.SUBNR, 0);  // nothing loaded
  EXPECT_EQ(f.g.A.AANTAL_VELDORANS, 0);
  EXPECT_FALSE(f.g.A.SUBKOMP[1].INGEBRUIK);
  EXPECT_EQ(f.g.A.NAAM_VELDORAN.str(), unnamed);
  // Neither the header nor a group file may be written before a name has been accepted.
  EXPECT_EQ(f.filesOnDisk(), 0u);
}

}  // namespace
}  // namespace dam
