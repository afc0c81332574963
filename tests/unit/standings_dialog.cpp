// SORTVOORB on the scripted console: the previous-places question, the Keizer progress box and
// the question after each pass.
#include "results/standings_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "core/init.h"
#include "support/test_app.h"

namespace dam {
namespace {

struct Session {
  test::TestApp t;
  DAMKOMP60& b = t.app.g.B;

  Session() {
    Texts& VT = t.app.VT;
    VT.VT[txt::YES] = "Ja";
    VT.VT[txt::NO] = "Nee";
    VT.VT[txt::COUNTING_RESULTS_TITLE] = "Tellen";
    VT.VT[txt::COMPUTING_STANDINGS_TITLE] = "Stand";
    VT.VT[txt::KEEP_PREVIOUS_PLACES_PROMPT] = "Vorige plaatsen bijwerken?";
    VT.VT[txt::STABLE_AFTER_PASS] = "Stabiel na ronde";
    VT.VT[txt::PRESS_ENTER] = "Verder";
    VT.VT[txt::UNSTABLE_AFTER_PASS] = "Niet stabiel na ronde";
    VT.VT[txt::ONE_MORE_PASS] = "Nog een ronde";
    VT.VT[txt::STOP_PASSES] = "Stoppen";
    bool pas = true;
    INIT(b, pas);
    t.app.g.SUBNR = 1;
    t.app.g.A.SUBKOMP[1].INGEBRUIK = true;
    t.app.g.A.SUBKOMP[1].NAAM = "Groep A";
  }
  void players(int n) {
    b.AANTAL_SPELERS = static_cast<uint8_t>(n);
    for (int p = 1; p <= n; ++p) b.SPELER[p].NAAM = "Speler " + std::to_string(p);
  }
  void win(int p, int q) {
    b.SPELER[p].RESULT[q] = 2;
    b.SPELER[q].RESULT[p] = 0;
  }
  void draw(int p, int q) {
    b.SPELER[p].RESULT[q] = 1;
    b.SPELER[q].RESULT[p] = 1;
  }
};

// A name in its 20 positions.
std::string name20(std::string n) {
  n.resize(20, ' ');
  return n;
}

// Previous standings 2, 1 (keys 20, 10) and a new player 3: the answer decides whether they
// are carried into VOR_PLAATS.
TEST(StandingsDialog, AsksAboutPreviousPlaces) {
  struct Case {
    const char* keys;
    bool record;
  };
  for (const Case& k : {Case{"j", true}, Case{"N", false}, Case{"\x1bJ", true}}) {
    SCOPED_TRACE(k.keys);
    Session s;
    s.players(3);
    s.b.SORTGET[0] = 100000000;
    s.b.SORTNR[1] = 2, s.b.SORTGET[1] = 20;
    s.b.SORTNR[2] = 1, s.b.SORTGET[2] = 10;
    s.b.SPELER[3].VOR_PLAATS = 51;
    s.t.term.type(k.keys);
    SORTVOORB(s.t.app, 1);
    EXPECT_EQ(s.t.app.g.PASVORNOTAAN, k.record);
    EXPECT_EQ(s.t.term.pending(), 0u);
    EXPECT_TRUE(s.b.GESORTEERD);
    const int want[] = {k.record ? 2 : 0, k.record ? 1 : 0, k.record ? 0 : 51};
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(s.b.SPELER[p].VOR_PLAATS, want[p - 1]) << p;
  }
}

TEST(StandingsDialog, NoQuestionWhenNotAllowed) {
  for (int variant = 0; variant < 2; ++variant) {
    Session s;
    s.players(2);
    s.win(1, 2);
    s.t.app.g.PASVORNOTAAN = false;
    uint8_t a = 1;
    if (variant == 0)
      a = 0;  // as the pairings call it
    else
      s.b.DRUKVORNOT = false;
    SORTVOORB(s.t.app, a);  // no keys: a question would end the script
    EXPECT_TRUE(s.t.app.g.PASVORNOTAAN);
    EXPECT_EQ(s.b.SORTNR[1], 1);
    EXPECT_EQ(s.b.SORTGET[1], 1990);  // 2000 - 10 + 0/1000, rounded
  }
}

// The Keizer season of the computation tests: 1 beats 2 and 3, 3 draws 4; base raised to 5.
// Previous standings 4, 3, 2, 1, so the previous places of players 1..4 are 4, 3, 2, 1.
// After pass 1: 1: 15 (from 5, +10), 4: 9.15 (+4.15), 3: 7.5 (+2.5), 2: 6.65 (+1.65), written
// with no decimals as 15/10, 9/4, 8/3, 7/2.
void keizerSeason(Session& s) {
  s.players(4);
  s.b.SOORTKOMP = 1;
  s.b.AFRONDING = false;
  s.win(1, 2);
  s.draw(3, 4);
  s.win(1, 3);
  s.b.SORTGET[0] = 100000000;
  for (int i = 1; i <= 4; ++i) {
    s.b.SORTNR[i] = static_cast<int16_t>(5 - i);
    s.b.SORTGET[i] = 5 - i;
  }
}

TEST(StandingsDialog, KeizerProgressBoxAndStop) {
  Session s;
  keizerSeason(s);
  s.t.term.type("2");  // not stable after pass 1: stop
  SORTVOORB(s.t.app, 0);
  EXPECT_EQ(s.t.term.pending(), 0u);
  EXPECT_DOUBLE_EQ(s.b.SPELER[1].KEIZERTOT, 15);

  const std::string pad(42, ' ');
  const std::string blank = "│" + std::string(36, ' ') + "│" + pad;
  EXPECT_EQ(s.t.term.row(3), "┌──┬──┬────────────────────┬────┬────┐" + pad);
  EXPECT_EQ(s.t.term.row(4), "│ 1│ 4│" + name20("Speler 1") + "│  15│  10│" + pad);
  EXPECT_EQ(s.t.term.row(5), "│ 2│ 1│" + name20("Speler 4") + "│   9│   4│" + pad);
  EXPECT_EQ(s.t.term.row(6), "│ 3│ 2│" + name20("Speler 3") + "│   8│   3│" + pad);
  EXPECT_EQ(s.t.term.row(7), "│ 4│ 3│" + name20("Speler 2") + "│   7│   2│" + pad);
  for (int y = 8; y <= 13; ++y) EXPECT_EQ(s.t.term.row(y), blank) << y;
  EXPECT_EQ(s.t.term.row(14), "└──┴──┴────────────────────┴────┴────┘" + pad);
  // The question as it stood when "2" was typed: the information window with the pass count
  // and the two numbered items below it.
  EXPECT_NE(s.t.term.row(19).find("Niet stabiel na ronde  1"), std::string::npos);
  EXPECT_NE(s.t.term.row(20).find("1  Nog een ronde"), std::string::npos);
  EXPECT_NE(s.t.term.row(21).find("2  Stoppen"), std::string::npos);
}

// Another pass twice, then the stable question has one item. Esc at the first question stops.
TEST(StandingsDialog, KeizerAnotherPassUntilStable) {
  Session s;
  keizerSeason(s);
  s.t.term.type("1").type("1").type("1");
  SORTVOORB(s.t.app, 0);
  EXPECT_EQ(s.t.term.pending(), 0u);
  EXPECT_DOUBLE_EQ(s.b.SPELER[1].KEIZERTOT, 10);
  EXPECT_NEAR(s.b.SPELER[4].KEIZERTOT, 6.82, 1e-9);
  // Pass 3 changed nothing: every total moved by 0.
  EXPECT_EQ(s.t.term.row(4), "│ 1│ 4│" + name20("Speler 1") + "│  10│   0│" + std::string(42, ' '));
  EXPECT_NE(s.t.term.row(19).find("Stabiel na ronde  3"), std::string::npos);
  EXPECT_NE(s.t.term.row(20).find("1  Verder"), std::string::npos);

  Session e;
  keizerSeason(e);
  e.t.term.esc();
  SORTVOORB(e.t.app, 0);
  EXPECT_DOUBLE_EQ(e.b.SPELER[1].KEIZERTOT, 15);
}

}  // namespace
}  // namespace dam
