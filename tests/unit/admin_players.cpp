// Players: the name entry form and its pages, the player list, lookup by number or short code,
// inserting and deleting.
#include <gtest/gtest.h>

#include "admin/players.h"
#include "admin_fixture.h"
#include "base/cp437.h"
#include "competition/comp_files.h"

namespace dam {
namespace {

using test::AdminFixture;
using test::pad;

constexpr uint8_t kUp = 72, kDown = 80, kPgUp = 73, kPgDn = 81;
constexpr uint8_t kInverse = 0x71, kInverseHigh = 0x74, kNormal = 0x1E, kHigh = 0x1D;

// A screen row built from code page 437 pieces placed at their columns.
struct Row {
  std::string bytes = std::string(80, ' ');
  Row& at(int x, const std::string& s) {
    for (std::size_t i = 0; i < s.size() && x - 1 + i < 80; ++i) bytes[x - 1 + i] = s[i];
    return *this;
  }
  std::string utf8() const { return cp437ToUtf8(bytes); }
};

// A row of the name entry form between the headings and the status bar: its lines only.
Row formRow() {
  Row r;
  for (int col : {4, 25, 36, 43, 64, 75}) r.at(col, "\xB3");
  return r.at(39, "\xBA");
}

// A player line of the form in the half starting at column `base` (1 or 40).
Row& player(Row& r, int base, const std::string& nr, const std::string& name,
            const std::string& place, const std::string& code) {
  return r.at(base, nr)
      .at(base + 4, pad(name, 20))
      .at(base + 25, pad(place, 10))
      .at(base + 36, code);
}

struct Players : AdminFixture {
  explicit Players(int n = 0) {
    header("CLUB", {1});
    g.SUBNR = 1;
    auto b = sub(n);
    g.B = *b;
  }
  SPELERREC60& p(int i) { return g.B.SPELER[i]; }
};

TEST(NameEntry, FirstPlayerOnAnEmptySubCompetition) {
  Players f;
  f.term.type("Jan\r").type("Utrecht\r").type("JA\r");
  ASSERT_FALSE(f.run([&] { VOERNAAM(f.app, 1, 1); }));
  const DAMKOMP60& b = f.g.B;
  EXPECT_EQ(b.AANTAL_SPELERS, 1);
  EXPECT_EQ(b.SPELER[1].NAAM.str(), pad("Jan", 20));
  EXPECT_EQ(b.SPELER[1].PLAATS.str(), pad("Utrecht", 10));
  EXPECT_EQ(b.SPELER[1].KORT.str(), "JA");
  EXPECT_EQ(b.SPELER[1].VOR_PLAATS, 51);
  EXPECT_FALSE(b.GESORTEERD);

  // The form: heading, column marks on the double line, column headings, the player, and the
  // cursor on the empty line of player 2.
  EXPECT_EQ(f.cells(1, 1, f.VT[txt::ENTER_PLAYERS_TITLE].size()), f.VT[txt::ENTER_PLAYERS_TITLE]);
  Row marks;
  marks.bytes = std::string(80, '\xCD');
  for (int col : {4, 25, 36, 43, 64, 75}) marks.at(col, "\xD1");
  EXPECT_EQ(f.row(2), marks.utf8());
  Row headings = formRow();
  for (int base : {1, 40})
    headings.at(base, f.VT[txt::COLUMN_NUMBER])
        .at(base + 4, f.VT[txt::COLUMN_NAME])
        .at(base + 25, f.VT[txt::COLUMN_PLACE])
        .at(base + 36, f.VT[txt::COLUMN_CODE]);
  EXPECT_EQ(f.row(3), headings.utf8());
  EXPECT_EQ(f.term.attrAt(1, 3), kInverseHigh);
  EXPECT_EQ(f.term.attrAt(4, 3), kNormal);
  Row first = formRow();
  EXPECT_EQ(f.row(4), player(first, 1, "  1", "Jan", "Utrecht", "JA").utf8());
  EXPECT_EQ(f.term.attrAt(1, 4), kHigh);
  EXPECT_EQ(f.term.attrAt(5, 4), kNormal);
  EXPECT_EQ(f.cells(1, 5, 3), "  2");
  EXPECT_EQ(f.term.attrAt(1, 5), kInverse);
  EXPECT_EQ(f.row(23), formRow().utf8());
}

// Name, place and code typed with letters code page 437 lacks are kept as their nearest letters,
// in the record and in the stored file.
TEST(NameEntry, LettersOutsideTheCodePageAreKeptAsTheirNearestLetter) {
  Players f;
  test::typeUtf8(f.term,
                 "Geertje \xc3\x98"
                 "deg\xc3\xa5rd\r");
  test::typeUtf8(f.term, "Troms\xc3\xb8\r");
  test::typeUtf8(f.term,
                 "\xc3\x98"
                 "d\r");
  test::typeUtf8(f.term,
                 "\xc5\x81ukasz\rW\xc5\x82oc\xc5\x82"
                 "awek\rL\xc3\xb3\r");
  // Ĳ and Þ are typed as their two letters, in the name and in the two-letter code.
  test::typeUtf8(f.term, "\xc4\xb2sbrand \xc3\x9e\xc3\xb3rsson\rEde\r\xc4\xb2\r");
  ASSERT_FALSE(f.run([&] { VOERNAAM(f.app, 1, 1); }));
  EXPECT_EQ(f.term.bells(), 0);
  EXPECT_EQ(f.p(1).NAAM.str(), pad("Geertje Odeg\x86rd", 20));
  EXPECT_EQ(f.p(1).PLAATS.str(), pad("Tromso", 10));
  EXPECT_EQ(f.p(1).KORT.str(), "Od");
  EXPECT_EQ(f.p(2).NAAM.str(), pad("Lukasz", 20));
  EXPECT_EQ(f.p(2).PLAATS.str(), pad("Wloclawek", 10));
  EXPECT_EQ(f.p(2).KORT.str(), "L\xA2");
  EXPECT_EQ(f.p(3).NAAM.str(), pad("IJsbrand Th\xA2rsson", 20));
  EXPECT_EQ(f.p(3).KORT.str(), "IJ");
  Row second = formRow();
  EXPECT_EQ(f.row(5), player(second, 1, "  2", "Lukasz", "Wloclawek", "L\xA2").utf8());

  // The sub-competition file holds the same bytes: player 1's name from offset 0, its length
  // byte first.
  f.g.SUBNR = 1;
  ASSERT_TRUE(SCHRIJFSUB(f.app));
  const auto bytes = f.get("CLUB.1");
  ASSERT_GE(bytes.size(), 124u + 20);
  EXPECT_EQ(bytes[0], 20);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 21), pad("Geertje Odeg\x86rd", 20));
  EXPECT_EQ(bytes[123], 20);
  EXPECT_EQ(std::string(bytes.begin() + 124, bytes.begin() + 130), "Lukasz");
}

TEST(NameEntry, AnEmptyNameStillAddsAPlayerAndEscInThePlaceGoesOn) {
  Players f;
  f.term.enter().esc().esc();  // name, place, then Esc on the name of player 2
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 1, 1); }));
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 1);
  EXPECT_EQ(f.p(1).NAAM.str(), std::string(20, ' '));
  EXPECT_EQ(f.app.ui.io.INVOER.KODE, KODETYPE::NORM);  // the field-input default is cleared
}

TEST(NameEntry, CorrectionsAndANewPlayerFurtherDown) {
  Players f(4);
  DAMKOMP60& b = f.g.B;
  b.KEIZERBASIS = 60;
  b.KEIZERDAAL = 2;
  b.GESORTEERD = true;
  f.p(2).PLAATS = "Zeist";
  f.p(2).KORT = "ZE";
  // Player 2: keep the name, type a place and leave it with Esc.
  f.term.enter().type("Ede").esc();
  // Player 3 unchanged (a correction keeps the standings), then down to the empty line 5.
  f.term.ext(kDown).ext(kDown);
  f.term.type("Piet\r").esc();
  f.term.esc();
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 2, 1); }));
  EXPECT_EQ(f.p(2).NAAM.str(), pad("P2", 20));  // as the field gives it back
  EXPECT_EQ(f.p(2).PLAATS.str(), "Zeist");
  EXPECT_EQ(f.p(2).KORT.str(), "ZE");
  EXPECT_EQ(b.AANTAL_SPELERS, 5);
  EXPECT_EQ(f.p(5).NAAM.str(), pad("Piet", 20));
  EXPECT_EQ(f.p(5).KEIZERPNT, 52);
  EXPECT_EQ(f.p(5).VOR_PLAATS, 51);
  EXPECT_FALSE(b.GESORTEERD);

  Players c(3);
  c.g.B.GESORTEERD = true;
  c.term.type("Anna\r").type("Ede\r").type("AN\r").esc();
  ASSERT_TRUE(c.run([&] { VOERNAAM(c.app, 1, 1); }));
  EXPECT_EQ(c.p(1).NAAM.str(), pad("Anna", 20));
  EXPECT_TRUE(c.g.B.GESORTEERD);
}

TEST(NameEntry, PagesOfFortyWith45Players) {
  Players f(45);
  f.term.ext(kPgDn);
  ASSERT_FALSE(f.run([&] { VOERNAAM(f.app, 1, 1); }));
  // Page 2: players 41 to 45, the cursor on 41, the empty line 46 left empty.
  EXPECT_EQ(f.cells(1, 4, 3), " 41");
  EXPECT_EQ(f.term.attrAt(1, 4), kInverse);
  Row last = formRow();
  EXPECT_EQ(f.row(8), player(last, 1, " 45", "P45", "", "Sb").utf8());
  EXPECT_EQ(f.row(9), formRow().utf8());

  Players back(45);
  back.term.ext(kPgDn).ext(kPgUp);
  ASSERT_FALSE(back.run([&] { VOERNAAM(back.app, 1, 1); }));
  // Page 1 again, the cursor on player 40 at the bottom of the right half.
  EXPECT_EQ(back.cells(40, 23, 3), " 40");
  EXPECT_EQ(back.term.attrAt(40, 23), kInverse);
  EXPECT_EQ(back.cells(1, 4, 3), "  1");

  // Down past the empty line 46 wraps to the top of the page: the name goes to player 41.
  Players wrap(45);
  wrap.term.ext(kPgDn);
  for (int i = 0; i < 6; ++i) wrap.term.ext(kDown);
  wrap.term.type("X\r\r\r").esc();
  ASSERT_TRUE(wrap.run([&] { VOERNAAM(wrap.app, 1, 1); }));
  EXPECT_EQ(wrap.p(41).NAAM.str(), pad("X", 20));
  EXPECT_EQ(wrap.g.B.AANTAL_SPELERS, 45);
}

TEST(NameEntry, FiftyPlayersHaveNoEmptyLine) {
  Players f(50);
  f.term.ext(kDown).type("Y\r\r\r").esc();
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 50, 41); }));
  EXPECT_EQ(f.p(41).NAAM.str(), pad("Y", 20));
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 50);
}

TEST(NameEntry, UpOnTheFirstLineOfAnEmptyFormStaysInTheForm) {
  Players f;
  f.term.ext(kUp).type("A\r\r\r").esc();
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 1, 1); }));
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 1);
  EXPECT_EQ(f.p(1).NAAM.str(), pad("A", 20));
}

TEST(NameEntry, AStartOutsideThePageReturnsAtOnce) {
  Players f(5);
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 1, 41); }));
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 45, 1); }));
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 0, 0); }));
  ASSERT_TRUE(f.run([&] { VOERNAAM(f.app, 60, 60); }));
}

TEST(PlayerList, FreeNumbersAfterTheLastPlayer) {
  Players f(45);
  f.p(41).PLAATS = "Ede";
  DRUKSPELERSAF(f.app, 41, 80);
  f.t.con.flush();
  EXPECT_EQ(f.cells(1, 1, f.VT[txt::ENTER_PLAYERS_TITLE].size()), f.VT[txt::ENTER_PLAYERS_TITLE]);
  Row r4 = formRow();
  r4.at(1, " 41\xB3" + pad("P41", 20) + "\xB3" + pad("Ede", 10) + "\xB3" + "Ob");
  r4.at(40, " 61\xB3");
  EXPECT_EQ(f.row(4), r4.utf8());
  Row r9 = formRow();
  r9.at(1, " 46\xB3").at(40, " 66\xB3");
  EXPECT_EQ(f.row(9), r9.utf8());
  Row r23 = formRow();
  r23.at(1, " 60\xB3").at(40, " 80\xB3");
  EXPECT_EQ(f.row(23), r23.utf8());

  // Nothing when the range is empty: only the frame.
  DRUKSPELERSAF(f.app, 5, 4);
  f.t.con.flush();
  EXPECT_EQ(f.row(4), formRow().utf8());
}

struct Lookup : Players {
  Lookup() : Players(5) {
    const char* codes[] = {"AB", "CD", "AB", "  ", "ef"};
    for (int i = 1; i <= 5; ++i) p(i).KORT = codes[i - 1];
  }
  // The player found for the keys, and how the input ended.
  std::pair<int, KODETYPE> find(const std::string& keys) {
    term.type(keys);
    EXPECT_TRUE(run([&] { HAALNAAM(app, 10, 20); })) << keys;
    return {g.NRSPELER, app.ui.io.INVOER.KODE};
  }
};

TEST(PlayerLookup, ByNumberOrCode) {
  Lookup f;
  struct Case {
    std::string keys;
    int player;
  };
  const Case cases[] = {
      {"3\r", 3},              // a number
      {"7\r", 0},              // above the number of players: a code, and none has it
      {"CD", 2},               // a code
      {"cd", 0},               // codes are compared case included
      {"ef", 5},  {"e\r", 0},  // "e" and a blank
      {"\r", 4},               // two blanks: the player without a code
  };
  for (const auto& c : cases) {
    const auto [player, kode] = f.find(c.keys);
    EXPECT_EQ(player, c.player) << c.keys;
    EXPECT_EQ(kode, KODETYPE::NORM) << c.keys;
  }
  f.term.ext(kPgDn);
  ASSERT_TRUE(f.run([&] { HAALNAAM(f.app, 10, 20); }));
  EXPECT_EQ(f.g.NRSPELER, 0);
  EXPECT_EQ(f.app.ui.io.INVOER.KODE, KODETYPE::PAGEDOWN);
}

TEST(PlayerLookup, ASharedCodeIsResolvedWithTheList) {
  Lookup f;
  f.term.type("AB");
  ASSERT_FALSE(f.run([&] { HAALNAAM(f.app, 10, 20); }));
  EXPECT_TRUE(f.shown(f.VT[txt::CODE_NOT_UNIQUE]));
  EXPECT_TRUE(f.shown("1  P1"));
  EXPECT_TRUE(f.shown("2  P3"));

  Lookup chosen;
  EXPECT_EQ(chosen.find("AB2"), std::make_pair(3, KODETYPE::NORM));
  Lookup none;
  EXPECT_EQ(none.find("AB\x1b"), std::make_pair(0, KODETYPE::NORM));
}

// Ten players with games both ways around players 3 and 10.
struct Deletion : Players {
  Deletion() : Players(10) {
    game(1, 2, 2);
    game(3, 1, 2);
    game(10, 2, 2);
    game(10, 3, 1);
    game(5, 10, 2);
    p(4).RESULT[10] = p(10).RESULT[4] = RES_UITGESTELD;
    recountGames(g.B, false);
    const int order[] = {10, 3, 1, 2, 4, 5, 6, 7, 8, 9};
    for (int i = 1; i <= 10; ++i) {
      g.B.SORTNR[i] = static_cast<int16_t>(order[i - 1]);
      g.B.SORTGET[i] = 110 - 10 * i;
    }
    g.B.WEDSTRIJDSUB[1] = {{3, 10}};
    g.B.WEDSTRIJDSUB[2] = {{1, 2}};
    p(10).KLEURVERH = 21;
    p(10).BARRAGE = 3;
    p(10).MOYENNE = 1.5;
    p(10).RESERVE = 7;
    p(3).RESERVE = 4;
  }
  void game(int w, int z, int r) {
    p(w).RESULT[z] = static_cast<uint8_t>(r);
    p(z).RESULT[w] = static_cast<uint8_t>(2 - r);
  }
};

TEST(DeletePlayer, ThreeOfTen) {
  Deletion f;
  f.term.type("3\r").type("J");
  ASSERT_FALSE(f.run([&] { DELNAAM(f.app); }));  // waits on the information window
  EXPECT_TRUE(f.shown(f.VT[txt::DELETED_PLAYER_PREFIX] + "P3" + f.VT[txt::DELETED_SUFFIX]));
  DAMKOMP60& b = f.g.B;
  EXPECT_EQ(b.AANTAL_SPELERS, 9);
  EXPECT_EQ(f.g.DELNR, 1);
  // Old player 10 is player 3 now, with its results on both sides.
  EXPECT_EQ(f.p(3).NAAM.str(), "P10");
  EXPECT_EQ(f.p(3).KORT.str(), "Ja");
  EXPECT_EQ(f.p(3).KLEURVERH, 21);
  EXPECT_EQ(f.p(3).BARRAGE, 3);
  EXPECT_EQ(f.p(3).MOYENNE, 1.5);
  EXPECT_EQ(f.p(3).RESERVE, 4);
  EXPECT_EQ(f.p(3).RESULT[2], 2);
  EXPECT_EQ(f.p(2).RESULT[3], 0);
  EXPECT_EQ(f.p(3).RESULT[5], 0);
  EXPECT_EQ(f.p(5).RESULT[3], 2);
  EXPECT_EQ(f.p(3).RESULT[4], RES_UITGESTELD);
  EXPECT_EQ(f.p(4).RESULT[3], RES_UITGESTELD);
  EXPECT_EQ(f.p(3).RESULT[3], RES_GEEN);
  // Old 3's results are gone: 3 beat 1 no longer stands; 1 and old 10 never played.
  EXPECT_EQ(f.p(3).RESULT[1], RES_GEEN);
  EXPECT_EQ(f.p(1).RESULT[3], RES_GEEN);
  EXPECT_EQ(f.p(1).RESULT[2], 2);
  // Number 10 is empty, its row and column all "no game".
  EXPECT_EQ(f.p(10).NAAM.str(), std::string(20, ' '));
  EXPECT_EQ(f.p(10).KORT.str(), "  ");
  EXPECT_EQ(f.p(10).KLEURVERH, 0);
  EXPECT_EQ(f.p(10).RESERVE, 7);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(f.p(10).RESULT[i], RES_GEEN) << i;
    EXPECT_EQ(f.p(i).RESULT[10], RES_GEEN) << i;
  }
  // The counters are recounted without the deleted player's games.
  EXPECT_EQ(f.p(1).GEW, 1);
  EXPECT_EQ(f.p(1).VERL, 0);
  EXPECT_EQ(f.p(1).WEDSTR, 1);
  EXPECT_EQ(f.p(2).VERL, 2);
  EXPECT_EQ(f.p(3).GEW, 1);
  EXPECT_EQ(f.p(3).VERL, 1);
  EXPECT_EQ(f.p(3).REM, 0);
  EXPECT_EQ(f.p(3).WEDSTR, 2);
  EXPECT_FALSE(b.GESORTEERD);
  // The place of 10 now names its new number 3, the place of 3 the out-of-range 10; the keys
  // stay with their places, so the places of the last standings stay as they were. The
  // pairing list is kept.
  const int order[] = {3, 10, 1, 2, 4, 5, 6, 7, 8, 9};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(b.SORTNR[i], order[i - 1]) << i;
  EXPECT_EQ(b.SORTGET[1], 100);
  EXPECT_EQ(b.SORTGET[2], 90);
  EXPECT_EQ(b.WEDSTRIJDSUB[1][1], 3);
  EXPECT_EQ(b.WEDSTRIJDSUB[1][2], 10);
}

TEST(DeletePlayer, ASecondDeletionFindsTheEntriesBeyondTheCount) {
  Deletion f;
  DAMKOMP60& b = f.g.B;
  deletePlayer(b, 3, 0);  // places now name 3, 10, 1, 2, 4, ..., 9 for 9 players
  // Player 5 leaves and 9 takes its number; 9 stands at place 10, past the 9 players.
  deletePlayer(b, 5, 1);
  const int order[] = {3, 10, 1, 2, 4, 9, 6, 7, 8, 5};
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(b.SORTNR[i], order[i - 1]) << i;
  EXPECT_EQ(b.SORTNR[0], 0);  // the sentinel place is never used
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(b.SORTGET[i], 110 - 10 * i) << i;
  EXPECT_EQ(b.AANTAL_SPELERS, 8);
}

TEST(DeletePlayer, TheLastPlayer) {
  Deletion f;
  f.term.type("10").type("j").type("x");
  ASSERT_TRUE(f.run([&] { DELNAAM(f.app); }));
  DAMKOMP60& b = f.g.B;
  EXPECT_EQ(b.AANTAL_SPELERS, 9);
  for (int i = 1; i <= 9; ++i) EXPECT_EQ(f.p(i).NAAM.str(), "P" + std::to_string(i));
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(f.p(10).RESULT[i], RES_GEEN) << i;
    EXPECT_EQ(f.p(i).RESULT[10], RES_GEEN) << i;
  }
  EXPECT_EQ(f.p(3).RESULT[1], 2);
  EXPECT_EQ(f.p(3).REM, 0);
  EXPECT_EQ(f.p(5).GEW, 0);
  // Nobody takes a new number: the place of 10 keeps naming 10, now out of range, and the
  // sentinel place 0 is left alone.
  EXPECT_EQ(b.SORTNR[1], 10);
  EXPECT_EQ(b.SORTNR[0], 0);
  EXPECT_EQ(b.SORTNR[2], 3);
}

TEST(DeletePlayer, OnlyTheYesLetterDeletes) {
  // The question names the player; N, Esc, Enter (its default is N) and any other letter leave
  // the group as it was, and Esc does not lead on to the exit question.
  for (const std::string answer : {"N", "n", "\x1b", "\r", "x"}) {
    Deletion f;
    const DAMKOMP60 before = f.g.B;
    f.term.type("3\r").type(answer);
    ASSERT_TRUE(f.run([&] { DELNAAM(f.app); })) << answer;
    EXPECT_EQ(f.term.pending(), 0u) << answer;
    EXPECT_EQ(f.g.B.AANTAL_SPELERS, 10) << answer;
    EXPECT_EQ(f.g.DELNR, 0) << answer;
    EXPECT_EQ(f.p(3).NAAM.str(), "P3") << answer;
    EXPECT_EQ(f.p(10).NAAM.str(), "P10") << answer;
    for (int i = 1; i <= 10; ++i)
      for (int k = 1; k <= 10; ++k) ASSERT_EQ(f.p(i).RESULT[k], before.SPELER[i].RESULT[k]);
    EXPECT_EQ(f.p(1).GEW, before.SPELER[1].GEW) << answer;
    EXPECT_EQ(f.app.ui.io.INVOER.KODE, KODETYPE::NORM) << answer;
  }

  Deletion asked;
  asked.term.type("3\r");
  ASSERT_FALSE(asked.run([&] { DELNAAM(asked.app); }));
  const std::string q = asked.VT[txt::PLAYER_WORD] + " 3 P3" + asked.VT[txt::DELETE_WITH_RESULTS] +
                        " (" + asked.VT[txt::YES_LETTER] + "/" + asked.VT[txt::NO_LETTER] + ")? " +
                        asked.VT[txt::NO_LETTER];
  EXPECT_EQ(asked.cells(1, 25, q.size()), q);
  EXPECT_EQ(asked.g.B.AANTAL_SPELERS, 10);
}

TEST(DeletePlayer, NobodyChosenChangesNothing) {
  Deletion f;
  f.term.type("zz");
  ASSERT_FALSE(f.run([&] { DELNAAM(f.app); }));
  EXPECT_TRUE(f.shown(f.VT[txt::NO_PLAYER_CHOSEN]));
  EXPECT_EQ(f.g.B.AANTAL_SPELERS, 10);
  EXPECT_EQ(f.g.DELNR, 0);
  EXPECT_EQ(f.p(3).NAAM.str(), "P3");
}

TEST(DeletePlayer, TheQuestionAndItsPages) {
  Players f(30);
  f.term.ext(kPgDn);
  ASSERT_FALSE(f.run([&] { DELNAAM(f.app); }));
  // PageDown with 30 players shows 1 to 40 again, and the question waits on row 25.
  EXPECT_EQ(f.cells(1, 4, 6), "  1\xB3P1");
  EXPECT_EQ(f.cells(40, 23, 4), " 40\xB3");
  EXPECT_EQ(f.cells(1, 25, f.VT[txt::DELETE_WHICH_PLAYER_PROMPT].size()),
            f.VT[txt::DELETE_WHICH_PLAYER_PROMPT]);
  EXPECT_EQ(f.term.cursorY(), 25);
  EXPECT_EQ(f.term.cursorX(), 45);
}

TEST(InsertPlayer, OpensTheFormOnTheNewNumber) {
  Players f(25);
  ASSERT_FALSE(f.run([&] { INVOEGNAAM(f.app); }));
  // The page starts at 21; the cursor on the empty line 26.
  EXPECT_EQ(f.cells(1, 4, 3), " 21");
  EXPECT_EQ(f.cells(1, 9, 3), " 26");
  EXPECT_EQ(f.term.attrAt(1, 9), kInverse);

  Players full(50);
  ASSERT_TRUE(full.run([&] { INVOEGNAAM(full.app); }));
  EXPECT_EQ(full.g.B.AANTAL_SPELERS, 50);
  EXPECT_EQ(full.row(1), std::string(80, ' '));
}

}  // namespace
}  // namespace dam
