// A whole season's evening in English, keyed from the English texts: a new competition, a Keizer
// group with four players, a pairing by standing, a printed report and leaving by the exit
// prompt. The same session keyed from the Dutch texts writes the very same competition files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "base/cp437.h"
#include "shell/shell.h"
#include "support/test_app.h"
#include "ui/toolkit/pull_menu.h"

namespace dam {
namespace {

struct Evening {
  test::TestApp t;
  Texts vt;  // the texts of the session's language, to key and check it
  ShellExit result;
  std::string language;
  bool sawExitPrompt = false;

  explicit Evening(std::string lang) : language(std::move(lang)) {
    loadLanguageFile(vt, test::builtLanguageFile(language));
  }
  std::string hot(int n) const { return std::string(1, static_cast<char>(hotKey(vt[n]) | 0x20)); }
  bool shown(const std::string& cp437) const {
    const std::string u = cp437ToUtf8(cp437);
    return std::any_of(t.term.rows().begin(), t.term.rows().end(),
                       [&](const std::string& r) { return r.find(u) != std::string::npos; });
  }
  bool run() {
    try {
      StartOptions opt;
      opt.binaryDir = DAM_BINARY_DIR;
      opt.language = language;
      result = runProgram(t.app, opt);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  std::string screen() const {
    std::string s;
    for (const auto& r : t.term.rows()) s += r + "\n";
    return s;
  }
  // The competition's files as the session left them (the printer file aside; the earlier
  // versions in backup/ not looked at).
  std::map<std::string, test::TestApp::Bytes> files() const {
    std::map<std::string, test::TestApp::Bytes> out;
    for (const auto& e : std::filesystem::directory_iterator(t.dir()))
      if (e.is_regular_file())
        out[e.path().filename().string()] = t.get(e.path().filename().string());
    return out;
  }
};

// Keys the evening from its texts, step by step; each step stops where the program waits.
void keyTheEvening(Evening& e) {
  auto& term = e.t.term;
  const Texts& vt = e.vt;
  term.type("x");                                 // the start screen
  term.enter().type(e.hot(13));                   // Competition, New competition
  term.type(vt[145]).type("1\r").type("CLUB\r");  // a new group 1, the competition's name
  term.type("2\r").type("Masters\r");             // the group's name
  term.type("12").type("K");                      // scoring system Keizer
  term.type("13").type("40\r").type("1\r");       // base value 40, back
  for (const char* name : {"Adams", "Brown", "Clark", "Davis"})
    term.type(std::string(name) + "\r").type("Town\r").type(std::string(name, 2) + "\r");
  term.esc();
  term.type(e.hot(30)).type(e.hot(33));  // Schedule, Make pairing
  term.type("1");                        // the standings are stable: go on
  term.type(vt[58]);                     // no players absent
  term.type(vt[57]);                     // print the pairing
  term.type("x");                        // seen
  term.type(e.hot(35)).type(e.hot(39));  // Output, Brief standings
  term.type("Club evening\r").type("Round 1\r");
  // The exit prompt: a letter that is no answer (in English the Dutch stop letter) goes back to
  // the menu; the language's own stop letter leaves.
  term.esc().type(e.language == "en" ? "j" : "q");
  term.esc().type(std::string(1, static_cast<char>(vt[381][0] | 0x20)));
}

TEST(EnglishSession, AnEveningInEnglishKeepsTheFilesOfADutchOne) {
  Evening en("en");
  ASSERT_EQ(en.vt[57], "Y");
  keyTheEvening(en);
  ASSERT_TRUE(en.run()) << en.screen();
  EXPECT_EQ(en.result.status, 0);
  EXPECT_EQ(en.result.languageFile, std::string(DAM_BINARY_DIR) + "/MIRADOLE.EN");

  Evening nl("nl");
  keyTheEvening(nl);
  ASSERT_TRUE(nl.run()) << nl.screen();
  EXPECT_EQ(nl.result.status, 0);

  // The same competition, group and round files, byte for byte.
  const auto files = en.files();
  EXPECT_EQ(files, nl.files());
  for (const char* name : {"CLUB.K60", "CLUB.1", "CLUB@1.1"})
    EXPECT_TRUE(files.count(name)) << name;

  // The printout speaks the session's language: the pairing (text 284 with the round), the
  // report heading's version line (47) and date line (50).
  const std::string& printed = en.t.os.memPrinter().bytes;
  for (int n : {284, 47, 50, 262}) {
    EXPECT_NE(printed.find(en.vt[n]), std::string::npos) << "English text " << n;
    EXPECT_EQ(printed.find(nl.vt[n]), std::string::npos) << "Dutch text " << n;
  }
  EXPECT_NE(nl.t.os.memPrinter().bytes.find(nl.vt[284]), std::string::npos);
}

// The screens on the way: the English exit prompt, and a "j" there is no answer.
TEST(EnglishSession, ExitPromptInEnglish) {
  Evening e("en");
  e.t.term.type("x").esc();
  ASSERT_FALSE(e.run());
  EXPECT_EQ(e.t.term.row(3).substr(0, e.vt[78].size()), e.vt[78]);
  EXPECT_EQ(e.vt[78].substr(0, 9), "Quit (Y),");
}

}  // namespace
}  // namespace dam
