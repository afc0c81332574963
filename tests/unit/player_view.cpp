// The player view on the scripted console: the values of one player at their columns, the
// colour balance, the opponents' list in three columns, and the loop over players.
#include "reports/player_view.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/players.h"
#include "core/init.h"
#include "windows_helpers.h"

namespace dam {
namespace {

// The expected counts follow from two equations: white + black = games, and white - black = k / 10
// with the fraction dropped. So 32 after 5 games gives 4 and 1, and -12 after 3 games gives 1 and
// 2.
TEST(ColourBalance, FromTheColourHistory) {
  struct Case {
    int16_t k;
    int games;
    int white, black;
    bool lastWhite;
  };
  const Case cases[] = {
      {32, 5, 4, 1, true},    // balance +3, last digit 2: last game with white
      {-11, 3, 1, 2, true},   // k <= 0 and last digit 1
      {-12, 3, 1, 2, false},  // k <= 0 and last digit 2
      {12, 1, 1, 0, true},    // one white game
      {1, 2, 1, 1, false},    // white, then black
      {0, 0, 0, 0, true},     // no games: k <= 0 with last digit 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    const ColourBalance cb = colourBalance(c.k, c.games);
    EXPECT_EQ(cb.white, c.white);
    EXPECT_EQ(cb.black, c.black);
    EXPECT_EQ(cb.lastWhite, c.lastWhite);
  }
}

// An expected screen row of plain characters, put together column by column.
struct Row {
  std::string s = std::string(80, ' ');
  // Columns count from 1, so put(41, "  5") overwrites indexes 40 to 42. The text replaces as many
  // blanks as it is long, which keeps the row at 80 characters as long as it ends by column 80.
  Row& put(int x, std::string_view t) {
    s.replace(static_cast<std::size_t>(x - 1), t.size(), t);
    return *this;
  }
};

class PlayerView : public test::UiFixture {
 protected:
  // INIT comes first, so that the group settings made after it stand. The short texts set here fix
  // the headings and answers that the tests expect on the screen.
  PlayerView() {
    bool pas = true;
    INIT(b, pas);
    Texts& VT = t.app.VT;
    VT.VT[txt::YES] = "Ja";
    VT.VT[txt::NO] = "Nee";
    VT.VT[txt::PLAYER_VIEW_TITLE] = "Speler bekijken";
    VT.VT[txt::PLAYER_VIEW_PROMPT] = "Welke speler? ";
    VT.VT[txt::PLAYER_VIEW_NAME_HEADING] = "Naam";
    VT.VT[txt::PLAYER_VIEW_SCORE_HEADING] = "+Partijen";
    VT.VT[txt::PLAYER_VIEW_AVERAGE_HEADING] = "Moy";
    VT.VT[txt::PLAYER_VIEW_COLOUR_HEADING] = "+Kleuren";
    VT.VT[txt::COLOUR_WHITE] = "wit";
    VT.VT[txt::COLOUR_BLACK] = "zwart";
    g.SUBNR = 1;
    g.A.SUBKOMP[1].INGEBRUIK = true;
  }
  // Both references are bound before the constructor body runs, although they are declared below
  // it, so INIT(b, pas) already works on the app's own data.
  Globals& g = t.app.g;
  DAMKOMP60& b = t.app.g.B;

  // Player p gets number p, position p in the standings and a two-character code: "Ax" for 1, "Bx"
  // for 2. Results are left to the test.
  void players(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    for (int p = 1; p <= n; ++p) {
      b.SPELER[p].NAAM = "Speler " + std::to_string(p);
      b.SPELER[p].KORT = std::string(1, static_cast<char>('A' + p - 1)) + "x";
      b.SORTNR[p] = static_cast<int16_t>(p);
    }
  }
  // Returns only when the view itself ends. Tests whose keys run out while a player is on show
  // wrap it in untilWaiting.
  void run() { BEKIJKSPELER(t.app, &HAALNAAM); }
};

TEST_F(PlayerView, ShowsThePlayer) {
  players(6);
  SPELERREC60& s = b.SPELER[2];
  s.NAAM = "Bert";
  s.PLAATS = "Zwolle";
  s.KORT = "BB";
  s.WEDSTR = 5;
  s.GEW = 3;
  s.REM = 1;
  s.VERL = 1;
  s.WEDSTRPNT = 7;
  s.SB = 12;
  s.WP = 30;
  s.KEIZERTOT = 123.3;
  s.KEIZERPNT = 8;
  s.MOYENNE = 1.7;
  s.TEGMOYENNE = 0.9;
  s.VOR_PLAATS = 3;
  // With the 5 games above, 32 means 4 white, 1 black and white last, shown as " 4/ 1 wit" in row
  // 6.
  s.KLEURVERH = 32;
  s.BARRAGE = 2;
  b.SORTGET[2] = 7.5;
  s.RESULT[1] = 2;
  s.RESULT[3] = 1;
  s.RESULT[4] = 0;
  s.RESULT[5] = 98;  // postponed: not a game
  s.RESULT[6] = 99;  // no game
  term.type("2").enter();
  untilWaiting([&] { run(); });

  EXPECT_EQ(at(1, 1, 15), "Speler bekijken");
  // The second heading follows the first without a gap: "Naam" fills columns 1 to 4, so
  // "+Partijen" starts at 5.
  EXPECT_EQ(at(1, 3, 13), "Naam+Partijen");
  EXPECT_EQ(at(1, 5, 11), "Moy+Kleuren");
  EXPECT_EQ(term.attrAt(1, 3), 0x1D);
  EXPECT_EQ(term.attrAt(1, 5), 0x1D);
  EXPECT_EQ(term.attrAt(1, 4), 0x1E);
  // The whole row is compared, so a stray character between the fields fails too.
  EXPECT_EQ(term.row(4), Row()
                             .put(1, "Bert")
                             .put(22, "Zwolle")
                             .put(35, "BB")
                             .put(41, "  5")
                             .put(45, " 3")
                             .put(48, " 1")
                             .put(51, " 1")
                             .put(54, "  7")
                             .put(58, " 12")
                             .put(62, "  30")
                             .put(67, " 123.3     8")
                             .s);
  EXPECT_EQ(term.row(6), Row()
                             .put(1, "  1.7")
                             .put(8, "  0.9")
                             .put(30, "  3")
                             .put(41, " 4/ 1 wit")
                             .put(53, "      2")
                             .put(62, "      7.5000")
                             .s);
  EXPECT_EQ(at(1, 8, 10), "Speler 1 2");
  EXPECT_EQ(at(1, 9, 10), "Speler 3 1");
  EXPECT_EQ(at(1, 10, 10), "Speler 4 0");
  // Results 98 and 99 take no line: the list ends after opponents 1, 3 and 4.
  EXPECT_EQ(term.row(11), std::string(80, ' '));
}

TEST_F(PlayerView, PlayerOutsideTheStandingsShowsTheLastPosition) {
  players(3);
  // No position holds player 1 now, so the search ends at position 50 and shows its 3.25. The 9 at
  // position 1 would appear if the player's number were taken as the position.
  b.SORTNR.fill(0);
  b.SORTGET[50] = 3.25;
  b.SORTGET[1] = 9;
  term.type("1").enter();
  untilWaiting([&] { run(); });
  EXPECT_EQ(at(62, 6, 12), "      3.2500");
}

TEST_F(PlayerView, OpponentsFillThreeColumnsOfSeventeen) {
  players(40);
  for (int j = 2; j <= 40; ++j) b.SPELER[1].RESULT[j] = 1;
  term.type("1").enter();
  untilWaiting([&] { run(); });
  // The 39 opponents, 2 to 40, run down rows 8 to 24 before moving 25 columns right: 2 to 18, 19
  // to 35, then the last 5 in rows 8 to 12.
  EXPECT_EQ(at(1, 8, 10), "Speler 2 1");
  EXPECT_EQ(at(1, 24, 11), "Speler 18 1");
  EXPECT_EQ(at(26, 8, 11), "Speler 19 1");
  EXPECT_EQ(at(26, 24, 11), "Speler 35 1");
  EXPECT_EQ(at(51, 8, 11), "Speler 36 1");
  EXPECT_EQ(at(51, 12, 11), "Speler 40 1");
  EXPECT_EQ(at(51, 13, 11), std::string(11, ' '));
}

TEST_F(PlayerView, NoGamesAnEmptyList) {
  players(3);
  term.type("3").enter();
  untilWaiting([&] { run(); });
  EXPECT_EQ(at(1, 4, 8), "Speler 3");
  for (int y = 8; y <= 23; ++y) EXPECT_EQ(term.row(y), std::string(80, ' ')) << y;
}

TEST_F(PlayerView, OnePlayerAfterAnotherUntilNone) {
  players(3);
  b.SPELER[1].RESULT[2] = 2;
  b.SPELER[2].RESULT[1] = 0;
  // Player 1, a key, player by code "Bx", a key, then a code nobody has.
  term.type("1").enter().type(" ").type("Bx").type(" ").type("Zz");
  // Called without untilWaiting because the unknown code "Zz" ends the loop; no keys may be left
  // over.
  run();
  EXPECT_EQ(term.pending(), 0u);
  EXPECT_EQ(g.NRSPELER, 0);
  // Back on the question screen, nothing changed.
  EXPECT_EQ(at(1, 3, 14), "Welke speler? ");
  EXPECT_EQ(b.SPELER[1].RESULT[2], 2);

  term.type("2").enter();
  untilWaiting([&] { run(); });
  EXPECT_EQ(at(1, 8, 10), "Speler 1 0");  // player 2 lost to player 1

  // Esc at the question, with no player chosen, also ends the view.
  term.esc();
  run();
  EXPECT_EQ(term.pending(), 0u);
}

TEST_F(PlayerView, ShowBoolWritesYesOrNo) {
  con.GOTOXY(5, 7);
  SHOWBOOL(t.app, true);
  SHOWBOOL(t.app, false);
  con.flush();
  // The second call goes on where the first left the cursor: "Ja" at columns 5 and 6, "Nee" from
  // 7.
  EXPECT_EQ(at(5, 7, 5), "JaNee");
}

}  // namespace
}  // namespace dam
