// The two file pickers over a temporary folder with files of known sizes and times.
#include "ui/file_picker.h"

#include <gtest/gtest.h>
#include <sys/time.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "windows_helpers.h"

namespace dam {
namespace {

// Runs both pickers on real files and compares the name they return and the screen they draw. A
// test first creates its files, then queues the keys on the scripted terminal, and only then calls
// pick, which hands the mask to one of the pickers and returns what the picker left in it: a file
// name, NIET GEVONDEN, or the mask unchanged. When the keys run out while a picker still waits,
// ScriptExhausted ends the call with the list still on the screen, and the layout tests use that
// to read it.
class Picker : public test::UiFixture {
 protected:
  // A file of `size` bytes last changed at the given local time.
  void file(const std::string& name, std::size_t size, int day = 8, int month = 6, int year = 1992,
            int hour = 9, int minute = 5, int second = 7) {
    const std::string path = t.dir() + "/" + name;
    // The temporary stream is closed at the end of this statement. That must happen before utimes,
    // because a later write would set the time of change to now.
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    std::tm tm{};
    // A tm counts years from 1900 and months from 0, so June 1992 becomes 92 and 5.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // With -1 mktime finds out itself whether summer time applies; a fixed 0 would shift the June
    // times by an hour in zones that have it.
    tm.tm_isdst = -1;
    const std::time_t when = std::mktime(&tm);
    timeval tv[2] = {{when, 0}, {when, 0}};
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(::utimes(path.c_str(), tv), 0);
  }
  void files(int n) {
    for (int i = 1; i <= n; ++i) {
      char name[16];
      // The leading zeros make the order by name equal to the order by number, so the n-th file
      // listed is also n bytes long.
      std::snprintf(name, sizeof name, "F%03d.K60", i);
      file(name, static_cast<std::size_t>(i));
    }
  }
  std::string pick(std::string mask, bool inList = false) {
    if (inList)
      WDIRECTORY(ui, mask);
    else
      DIRECTORY(ui, mask);
    return mask;
  }
};

TEST_F(Picker, FullScreenListShowsNameSizeDateAndTime) {
  file("CLUB92.K60", 1234);
  file("jeugd.k60", 56, 25, 12, 2003, 18, 30, 0);  // found without regard to case
  // This file and the next two must stay out of the list: another extension, a name that starts
  // with a dot, and a folder whose name does fit the mask.
  file("OTHER.TXT", 1);
  file(".HIDDEN.K60", 1);
  std::filesystem::create_directory(t.dir() + "/MAP.K60");
  // No Enter follows, so the two-position number field stays open and shows "2_" in the prompt
  // checked below.
  term.type("2");
  EXPECT_THROW(pick("*.K60"), ScriptExhausted);
  EXPECT_EQ(at(1, 1, 10), "Directory ");
  EXPECT_EQ(term.attrAt(1, 1), 0x71);
  EXPECT_EQ(term.attrAt(10, 1), 0x1E);
  std::string rule;
  for (int i = 0; i < 80; ++i) rule += "═";
  EXPECT_EQ(term.row(2), rule);
  EXPECT_EQ(at(1, 3, 43), " 1 ║ CLUB92   K60   1234  8- 6-1992   9:05 ");
  EXPECT_EQ(at(1, 4, 43), " 2 ║ jeugd    k60     56 25-12-2003  18:30 ");
  EXPECT_EQ(term.row(5), std::string(80, ' '));
  EXPECT_EQ(term.attrAt(1, 3), 0x1D);  // the number high, the rest normal
  EXPECT_EQ(term.attrAt(4, 3), 0x1E);
  EXPECT_EQ(at(1, 23, 39), "Geef nummer of <ESC>                 2_");
}

TEST_F(Picker, FullScreenChoicesOnTheLastPage) {
  struct Case {
    std::string keys, result;
  };
  // The last case has no Enter: two characters fill the field, which ends it.
  const Case cases[] = {
      {"2\r", "B.K60"}, {"\x1b", "NIET GEVONDEN"},
      {"4\r", "*.K60"},  // no such number: the mask comes back
      {"\r", "*.K60"},  {"-1", "*.K60"},
  };
  file("A.K60", 1);
  file("B.K60", 2);
  file("C.K60", 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    term.type(c.keys);
    EXPECT_EQ(pick("*.K60"), c.result);
    EXPECT_EQ(term.pending(), 0u);
  }
}

TEST_F(Picker, FullScreenPagesOfNineteen) {
  // Page 1 holds F001 to F019 and page 2 the remaining three, so number 3 there is file 19 + 3 =
  // 22.
  files(22);
  // Page 1 of 19: a number beyond the page, or Enter alone, asks for the next page; on page 2
  // the numbers count from 1 again.
  term.type("25").type("3\r");
  EXPECT_EQ(pick("*.K60"), "F022.K60");
  term.type("\r").type("1\r");
  EXPECT_EQ(pick("*.K60"), "F020.K60");
  term.type("19");
  EXPECT_EQ(pick("*.K60"), "F019.K60");
  term.type("\x1b");
  EXPECT_EQ(pick("*.K60"), "NIET GEVONDEN");

  term.type("\r");
  EXPECT_THROW(pick("*.K60"), ScriptExhausted);
  EXPECT_EQ(at(1, 3, 20), " 1 ║ F020     K60   ");
  EXPECT_EQ(at(1, 5, 20), " 3 ║ F022     K60   ");
  // Rows 6 and 21 held files on page 1 and must be blank now that the page has only three.
  EXPECT_EQ(term.row(6), std::string(80, ' '));
  EXPECT_EQ(term.row(21), std::string(80, ' '));
  EXPECT_EQ(at(1, 23, 21), "Geef nummer of <ESC> ");
}

TEST_F(Picker, FullScreenExactlyNineteenFiles) {
  files(19);
  EXPECT_THROW(pick("*.K60"), ScriptExhausted);
  EXPECT_EQ(at(1, 3, 20), " 1 ║ F001     K60   ");
  EXPECT_EQ(at(1, 21, 20), "19 ║ F019     K60   ");
  // A full page offers more even when no file is left, as the picker's next page then shows.
  EXPECT_EQ(at(1, 23, 37), "Geef nummer,<ENTER> voor meer, <ESC> ");
  // The pick above was broken off by the exception, so what it left in SCHERMPTR is cleared before
  // a picker runs again on the same ui.
  ui.popup.SCHERMPTR.clear();

  // After the full page comes an empty one where no number is valid.
  term.type("\r").type("1\r");
  EXPECT_EQ(pick("*.K60"), "*.K60");
}

TEST_F(Picker, NameWithoutDotAndNoMatch) {
  file("README", 10);
  term.type("1\r");
  EXPECT_EQ(pick("*"), "README");
  con.flush();
  // Without a dot the name column stays blank and the first three letters land in the extension
  // column, yet the full name is returned.
  EXPECT_EQ(at(1, 3, 24), " 1 ║          REA     10");

  term.type("\x1b");
  EXPECT_EQ(pick("*.K60"), "NIET GEVONDEN");
}

TEST_F(Picker, SelectionListOfFiles) {
  file("CLUB92.K60", 1234);
  file("JEUGD.K60", 56, 25, 12, 2003, 18, 30, 0);
  EXPECT_THROW(pick("*.K60", true), ScriptExhausted);
  EXPECT_EQ(at(1, 1, 9), "Directory");
  // The list at column 10, row 8: the longest item (41) and 3 for the tag.
  const std::string item1 = "CLUB92   K60   1234  8- 6-1992    9:05:06";
  const std::string item2 = "JEUGD    K60     56 25-12-2003   18:30:00";
  ASSERT_EQ(item1.size(), 41u);
  // The width of 46 is the item of 41, the 3 for the tag and the two borders.
  EXPECT_EQ(at(10, 9, 46), "│1  " + item1 + "│");
  EXPECT_EQ(at(10, 10, 46), "│2  " + item2 + "│");
  EXPECT_EQ(at(10, 11, 2), "╘═");
  ui.popup.SCHERMPTR.clear();

  // With two items one digit is enough and no Enter is needed, unlike in the full-screen list.
  term.type("2");
  EXPECT_EQ(pick("*.K60", true), "JEUGD.K60");
  term.ext(80).enter();
  EXPECT_EQ(pick("*.K60", true), "JEUGD.K60");
  term.esc();
  EXPECT_EQ(pick("*.K60", true), "NIET GEVONDEN");
  term.enter();
  EXPECT_EQ(pick("*.NONE", true), "NIET GEVONDEN");
}

TEST_F(Picker, SelectionListTakesTheFirstNinetyNine) {
  files(105);
  term.type("99");
  EXPECT_EQ(pick("*.K60", true), "F099.K60");
  // The last six of the 105 files are dropped, and there is no further page to reach them.
  EXPECT_EQ(ui.sel.SELEKTTELLER, 99);
}

}  // namespace
}  // namespace dam
