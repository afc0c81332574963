// F1 on every kind of screen: a window with that screen's keys from the language texts; any key
// closes it and the screen is back as it was, the half-done input included.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/players.h"
#include "admin/settings.h"
#include "base/cp437.h"
#include "frame/heading.h"
#include "pairing/schedule_editor.h"
#include "reports/cross_table.h"
#include "results/matrix_entry.h"
#include "results/result_entry.h"
#include "shell/shell.h"
#include "ui/field_editor.h"
#include "ui/select.h"
#include "ui/windows.h"
#include "unit/club_fixture.h"

namespace dam {
namespace {

constexpr uint8_t DOWN = scan::DOWN;

// What the operator sees and where the cursor stands.
struct Seen {
  std::vector<std::string> rows, attrs;
  int x = 0, y = 0;
  bool cursor = false;
  bool operator==(const Seen&) const = default;
};

struct ScreenKind {
  const char* name;
  int firstText;  // the help's title; its lines follow
  std::function<void(test::ClubFixture&)> prepare;
  std::function<void(ScriptTerminal&)> reach;  // keys that bring the screen to a half-done state
  std::function<void(App&, const std::string& language)> run;
};

// Runs the screen with the keys given; returns what was shown when it waited for more.
Seen runUntilWaiting(const ScreenKind& kind, const std::string& language,
                     const std::function<void(ScriptTerminal&)>& more) {
  test::ClubFixture c;
  c.t.loadTexts(language);
  kind.prepare(c);
  kind.reach(c.term);
  more(c.term);
  EXPECT_FALSE(c.run([&] { kind.run(c.app, language); })) << kind.name;
  return {c.term.rows(), c.term.attrRows(), c.term.cursorX(), c.term.cursorY(),
          c.term.cursorShown()};
}

void startProgram(App& app, const std::string& language) {
  StartOptions opt("", DAM_BINARY_DIR);
  opt.language = language;
  runProgram(app, opt);
}

void players(test::ClubFixture& c) {
  c.setPlayers(4);
  c.b.GESORTEERD = true;
}

const std::vector<ScreenKind>& screenKinds() {
  static const std::vector<ScreenKind> kinds = {
      {"menu", 410, players, [](ScriptTerminal& k) { k.type("x"); }, startProgram},
      {"menu with a pull-down open", 410, players, [](ScriptTerminal& k) { k.type("x").enter(); },
       startProgram},
      {"field", 420, players, [](ScriptTerminal& k) { k.type("Jan"); },
       [](App& app, const std::string&) {
         app.ui.con.GOTOXY(1, 5);
         app.ui.con.write("Naam: ");
         VULDEF(app.ui);
         INPUT(app.ui, 0, 0, 20, 0, 0);
       }},
      {"list", 430, players, [](ScriptTerminal& k) { k.ext(DOWN); },
       [](App& app, const std::string&) {
         SelectList& sel = app.ui.sel;
         sel.SELEKTRIJ[1] = "Eerste";
         sel.SELEKTRIJ[2] = "Tweede";
         sel.SELEKTRIJ[3] = std::string(SELEKT_EINDE);
         sel.SELEKTTEKEN[1] = std::string(SELEKT_NUMMERS);
         DUWMENU(app.ui, 5, 5, 0, 0);
       }},
      {"result entry", 440, players, [](ScriptTerminal& k) { k.type("1\r"); },
       [](App& app, const std::string&) {
         INVWED(app, EntryServices{&HAALNAAM, &INVOERKOMP});
       }},
      {"schedule editor", 450, players, [](ScriptTerminal& k) { k.enter(); },
       [](App& app, const std::string&) { MUTEERROOSTER(app); }},
      {"cross table", 460, players, [](ScriptTerminal&) {},
       [](App& app, const std::string&) { BEELDPRINT(app, true, 66); }},
      {"results matrix", txt::HELP_MATRIX, players, [](ScriptTerminal& k) { k.type("2"); },
       [](App& app, const std::string&) { VOERMATRIX(app); }},
  };
  return kinds;
}

bool shows(const Seen& s, const std::string& cp437) {
  const std::string u = cp437ToUtf8(cp437);
  for (const auto& r : s.rows)
    if (r.find(u) != std::string::npos) return true;
  return false;
}

TEST(HelpWindow, EveryScreenKindShowsItsKeysAndComesBackAsItWas) {
  for (const char* language : {"nl", "en"}) {
    Texts vt;
    loadLanguageFile(vt, test::builtLanguageFile(language));
    for (const ScreenKind& kind : screenKinds()) {
      SCOPED_TRACE(std::string(kind.name) + " in " + language);
      const Seen before = runUntilWaiting(kind, language, [](ScriptTerminal&) {});
      const Seen help = runUntilWaiting(kind, language, [](ScriptTerminal& k) { k.fkey(1); });
      // The window: its title, every line of this screen kind, and the key to close it.
      EXPECT_TRUE(shows(help, " " + vt[kind.firstText] + " "));
      int lines = 0;
      for (int n = kind.firstText + 1; !vt[n].empty(); ++n, ++lines)
        EXPECT_TRUE(shows(help, vt[n])) << "text " << n;
      EXPECT_GE(lines, 5);
      EXPECT_TRUE(shows(help, vt[285]));
      EXPECT_FALSE(help.cursor);
      // Esc closes the window only: the screen is the same, cells, colours and cursor.
      const Seen after =
          runUntilWaiting(kind, language, [](ScriptTerminal& k) { k.fkey(1).esc(); });
      EXPECT_TRUE(after == before);
      EXPECT_EQ(after.rows, before.rows);
    }
  }
}

// The field goes on where it was: the typed text is kept and F1 itself is no answer.
TEST(HelpWindow, TheFieldGoesOnWithWhatWasTyped) {
  test::ClubFixture c;
  c.term.type("Ja").fkey(1).type("x").type("n\r");
  c.app.ui.con.GOTOXY(1, 5);
  VULDEF(c.app.ui);
  INPUT(c.app.ui, 0, 0, 10, 0, 0);
  EXPECT_EQ(c.app.ui.io.INVOER.KODE, KODETYPE::NORM);
  EXPECT_EQ(c.app.ui.io.INVOER.TEKST.str(), "Jan       ");
}

// A language file without the help texts leaves F1 a function key as before: it ends the field.
TEST(HelpWindow, WithoutHelpTextsF1EndsTheField) {
  test::ClubFixture c;
  for (int n = 410; n <= 469; ++n) c.app.VT.VT[n] = TEKSTSTRING();
  applyLanguage(c.app);
  c.term.fkey(1);
  VULDEF(c.app.ui);
  INPUT(c.app.ui, 5, 1, 10, 0, 0);
  EXPECT_EQ(c.app.ui.io.INVOER.KODE, KODETYPE::F1);
}

// A window that waits for any key is no screen with keys of its own: F1 is that key.
TEST(HelpWindow, F1AnswersAWindowThatWaitsForAnyKey) {
  test::ClubFixture c;
  c.term.fkey(1).type("x");
  WFOUT(c.app.ui, "Fout");
  EXPECT_EQ(c.term.pending(), 1u);  // F1 closed the window, "x" is left
}

// The status bar names the help key at its right end, in the language of the texts.
TEST(HelpWindow, StatusBarNamesTheHelpKey) {
  for (const char* language : {"nl", "en"}) {
    test::ClubFixture c;
    c.t.loadTexts(language);
    KOP(c.app, "Kop");
    const std::string hint = c.VT[txt::HELP_KEY];
    ASSERT_FALSE(hint.empty());
    EXPECT_EQ(c.cells(80 - static_cast<int>(hint.size()), 24, hint.size() + 1), hint + " ")
        << language;
  }
  EXPECT_EQ(test::ClubFixture().VT[txt::HELP_KEY], "F1 Hulp");
}

// F10 in the menu asks the exit prompt, from the bar and from an open pull-down.
TEST(HelpWindow, F10InTheMenuAsksTheExitPrompt) {
  for (bool pullDown : {false, true}) {
    test::ClubFixture c;
    c.term.type("x");
    if (pullDown) c.term.enter();
    c.term.fkey(10);
    EXPECT_FALSE(c.run([&] { runProgram(c.app, {"", DAM_BINARY_DIR}); }));
    EXPECT_EQ(c.term.row(3).substr(0, c.VT[txt::EXIT_PROMPT].size()),
              cp437ToUtf8(c.VT[txt::EXIT_PROMPT]))
        << pullDown;
  }
}

}  // namespace
}  // namespace dam
