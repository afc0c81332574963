// F1 on the group settings screen explains the line under the cursor, and its field once the
// line is chosen; F1 on a question of the program explains that question. Walked in English over
// every line of every scoring system, and in Dutch for a few.
#include <gtest/gtest.h>

#include <string>

#include "admin/settings.h"
#include "base/cp437.h"
#include "pairing/standing_pairing.h"
#include "unit/club_fixture.h"
#include "unit/standing_pairing_fixture.h"

namespace dam {
namespace {

constexpr uint8_t DOWN = 80;

// Whether the screen shows the help window of `first`: its title in the top rule and each of
// its lines.
::testing::AssertionResult showsHelp(const test::ClubFixture& c, int first) {
  auto shown = [&](const std::string& cp437) {
    const std::string u = cp437ToUtf8(cp437);
    for (const auto& r : c.term.rows())
      if (r.find(u) != std::string::npos) return true;
    return false;
  };
  if (c.VT[first].empty()) return ::testing::AssertionFailure() << "no text " << first;
  if (!shown(" " + c.VT[first] + " "))
    return ::testing::AssertionFailure() << "title " << first << " '" << c.VT[first] << "'";
  for (int n = first + 1; n <= first + 5 && !c.VT[n].empty(); ++n)
    if (!shown(c.VT[n])) return ::testing::AssertionFailure() << "line " << n;
  return ::testing::AssertionSuccess();
}

struct Systems {
  int soort, lastLine;
};
constexpr Systems kSystems[] = {{0, 15}, {1, 19}, {2, 15}, {3, 15}};

TEST(SettingsHelp, EveryLineOfEverySystemExplainsItselfInEnglish) {
  for (const Systems& s : kSystems) {
    for (int line = 2; line <= s.lastLine; ++line) {
      SCOPED_TRACE(testing::Message() << "system " << s.soort << " line " << line);
      test::ClubFixture c;
      c.t.loadTexts("en");
      c.setPlayers(4);
      c.b.SOORTKOMP = static_cast<uint8_t>(s.soort);
      for (int i = 1; i < line; ++i) c.term.ext(DOWN);
      c.term.fkey(1);
      EXPECT_FALSE(c.run([&] { MUTSUBKOMP(c.app, 0); }));  // the help window waits
      const int first = settingsHelp(c.app, line);
      ASSERT_NE(first, 0);
      EXPECT_TRUE(showsHelp(c, first));
    }
    // Two lines never share a help.
    test::ClubFixture c;
    c.t.loadTexts("en");
    c.b.SOORTKOMP = static_cast<uint8_t>(s.soort);
    for (int a = 2; a <= s.lastLine; ++a)
      for (int b = a + 1; b <= s.lastLine; ++b)
        EXPECT_NE(settingsHelp(c.app, a), settingsHelp(c.app, b)) << a << " " << b;
    EXPECT_EQ(settingsHelp(c.app, 1), 0);  // back to the menu: the list's own help
  }
}

// In the field of a chosen line (the Keizer base value, the minimum of games) F1 explains the
// line as well; the Dutch texts have the same help.
TEST(SettingsHelp, TheFieldOfALineExplainsItInBothLanguages) {
  for (const char* language : {"en", "nl"}) {
    for (int line : {6, 13}) {
      SCOPED_TRACE(testing::Message() << language << " line " << line);
      test::ClubFixture c;
      c.t.loadTexts(language);
      c.setPlayers(4);
      c.b.SOORTKOMP = 1;  // Keizer: nineteen lines, two-character tags
      for (int i = 1; i < line; ++i) c.term.ext(DOWN);
      c.term.enter().fkey(1);  // the line chosen; F1 in its field
      EXPECT_FALSE(c.run([&] { MUTSUBKOMP(c.app, 0); }));
      EXPECT_TRUE(showsHelp(c, settingsHelp(c.app, line))) << [&] {
        std::string s;
        for (const auto& r : c.term.rows()) s += r + "\n";
        return s;
      }();
    }
  }
}

// A question of the pairing explains its answer: the absent players, the bye, pair anyway.
TEST(QuestionHelp, ThePairingsQuestionsExplainTheirAnswers) {
  struct Case {
    const char* name;
    int players;
    std::function<void(ScriptTerminal&)> keys;
    int help;
  };
  const Case cases[] = {
      {"absent players", 8, [](auto& k) { k.fkey(1); }, txt::HELP_Q_ABSENT},
      {"the bye", 9, [](auto& k) { k.type("N").fkey(1); }, txt::HELP_Q_BYE},
      {"print the pairing", 8, [](auto& k) { k.type("n").fkey(1); }, txt::HELP_Q_PRINT_PAIRING},
  };
  for (const char* language : {"en", "nl"}) {
    for (const Case& q : cases) {
      SCOPED_TRACE(testing::Message() << language << " " << q.name);
      test::PairingClub c(q.players, 1);
      c.t.loadTexts(language);
      q.keys(c.term);
      EXPECT_FALSE(c.run([&] { MAAKROOSTER(c.app, c.players); }));
      EXPECT_TRUE(showsHelp(c, q.help));
    }
  }
}

}  // namespace
}  // namespace dam
