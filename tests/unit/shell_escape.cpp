// The shell escape with the fake shell of the test system.
#include "ui/shell_escape.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "windows_helpers.h"

namespace dam {
namespace {

using platform::ShellResult;

// Runs MSDOSSHELL against a fake shell whose result each test sets or leaves at its default, then
// reads the scripted screen back cell by cell. Reported failures wait for a key that no test
// supplies, so the call ends in ScriptExhausted with the message still on row 25.
class Shell : public test::UiFixture {};

TEST_F(Shell, RunsTheShellWithTheTerminalSteppedAside) {
  pattern();
  MSDOSSHELL(ui);
  EXPECT_EQ(t.os.shellRuns, 1);
  EXPECT_EQ(term.suspendCount(), 1);
  EXPECT_EQ(at(1, 1, 13), "MS-DOS Shell ");
  EXPECT_EQ(term.attrAt(1, 1), 0x71);
  // The title fills columns 1 to 12, so column 13 is the first cell outside its 0x71 bar.
  EXPECT_EQ(term.attrAt(13, 1), 0x1E);
  EXPECT_EQ(at(1, 2, 2), "══");
  EXPECT_EQ(at(80, 2, 1), "═");
  EXPECT_EQ(at(1, 3, 46), "Geef EXIT om terug te keren naar programma .. ");
  EXPECT_EQ(term.row(4), std::string(80, ' '));
  EXPECT_EQ(term.row(25), std::string(80, ' '));  // nothing to report
  EXPECT_EQ(term.bells(), 0);
  EXPECT_FALSE(ui.io.INVERSE);
}

TEST_F(Shell, FailuresAreReportedOnTheBottomLine) {
  struct Case {
    ShellResult result;
    std::string message;
  };
  const Case cases[] = {
      {ShellResult::NotFound, "COMMAND.COM onvindbaar"},
      {ShellResult::NoMemory, "Niet genoeg geheugen"},
      {ShellResult::Failed, "Ongeldig formaat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    t.os.shellResult = c.result;
    EXPECT_THROW(MSDOSSHELL(ui), ScriptExhausted);  // the message waits for a key
    // The padding proves the rest of the field is blank: 22 characters leave 8 spaces. A message
    // over 30 would wrap the unsigned subtraction.
    EXPECT_EQ(at(1, 25, 30), c.message + std::string(30 - c.message.size(), ' '));
    EXPECT_EQ(term.attrAt(1, 25), 0x1D);
  }
  // Other is the silent failure: no message and no wait, so the call returns normally.
  t.os.shellResult = ShellResult::Other;
  MSDOSSHELL(ui);
  EXPECT_EQ(term.row(25), std::string(80, ' '));
  // The counter runs across the whole test: three reported failures plus Other.
  EXPECT_EQ(t.os.shellRuns, 4);
}

// The same in either language file: the shell's line and its failures from the language texts.
TEST_F(Shell, SpeaksTheLanguageOfTheTexts) {
  const std::pair<const char*, std::pair<std::string, std::string>> cases[] = {
      {"nl", {"Geef EXIT om terug te keren naar programma ..", "Niet genoeg geheugen"}},
      {"en", {"Type EXIT to return to the program ..", "Not enough memory"}},
  };
  for (const auto& [language, seen] : cases) {
    t.loadTexts(language);
    t.os.shellResult = ShellResult::NoMemory;
    EXPECT_THROW(MSDOSSHELL(ui), ScriptExhausted);
    // One cell beyond the text is read too, so a longer line would fail.
    EXPECT_EQ(at(1, 3, seen.first.size() + 1), seen.first + " ") << language;
    EXPECT_EQ(at(1, 25, seen.second.size() + 1), seen.second + " ") << language;
  }
}

}  // namespace
}  // namespace dam
