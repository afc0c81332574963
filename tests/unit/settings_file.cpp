// The settings file: its lines, junk included, with the key words and values as language texts.
#include <gtest/gtest.h>

#include <string>

#include "shell/settings.h"
#include "support/test_app.h"

namespace dam {
namespace {

Texts words() {
  Texts vt;
  vt.VT[txt::SETTING_ON] = "AAN";
  vt.VT[txt::SETTING_OFF] = "UIT";
  vt.VT[txt::SETTING_DEBUG] = "DEBUG";
  vt.VT[txt::SETTING_LOTING] = "LOTING";
  return vt;
}

TEST(SettingsFile, Lines) {
  const Texts vt = words();
  struct Case {
    const char* text;
    bool debug, loting;
  } cases[] = {
      {"", false, false},
      {"debug = on\n", true, false},
      {"  LOTING=aan\r\n", false, true},
      {"DEBUG=AAN\nLOTING=AAN", true, true},  // the last line without a line end
      {"DEBUG=UIT\n", false, false},
      {"DEBUG=OFF\n", false, false},
      {"DEBUG=JA\n", false, false},
      {"DEBUG=\n", false, false},
      {"DEBUG=AAN\nDEBUG=OFF\n", false, false},  // the last line of a key wins
      {"DEBUG=OFF\nDEBUG=ON\n", true, false},
      {"=AAN\n", false, false},
      {"DEBUG AAN\nLOTING\n", false, false},
      {"DE BUG=AAN\n", false, false},
      {"DEBUG=AAN=AAN\n", false, false},  // the value is everything after the first "="
      {"LOTING==AAN\n", false, false},
      {"\tDEBUG=AAN\n", false, false},  // only blanks are trimmed
      {"# settings\n\n[main]\nLOTING = aan \n", false, true},
      {"\xff\xfe\x01\x02=\x80\nDEBUG=ON\r", true, false},  // bytes of no meaning around it
      {"DEBUG=ON\rLOTING=ON\r", true, true},               // lines ended by a lone CR
      {"DEBUG=ON\n\x1aLOTING=ON\n", true, false},          // the text ends at Ctrl-Z
      {"LOTING=AAN\n\n\n\n", false, true},
  };
  for (const auto& c : cases) {
    KONSTANTTYPE k = readSettings(c.text, vt);
    EXPECT_EQ(k.DEBUG, c.debug) << c.text;
    EXPECT_EQ(k.LOTING, c.loting) << c.text;
  }
}

TEST(SettingsFile, WordsMustBeCapitals) {
  Texts vt = words();
  vt.VT[txt::SETTING_ON] = "aan";  // a lower-case word never matches the upper-cased line
  EXPECT_FALSE(readSettings("DEBUG=AAN\n", vt).DEBUG);
  EXPECT_FALSE(readSettings("DEBUG=aan\n", vt).DEBUG);
  EXPECT_TRUE(readSettings("DEBUG=ON\n", vt).DEBUG);  // "ON" stands for the word itself
}

TEST(SettingsFile, TrimAndUpcase) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"", ""}, {"   ", " "}, {" a b ", "a b"}, {"x", "x"}, {"  x", "x"}, {"x  ", "x"}};
  for (const auto& c : cases) {
    std::string s = c.in;
    TRIM(s);
    EXPECT_EQ(s, c.out) << '"' << c.in << '"';
  }
  std::string s = "debug=aan \x82\x84";
  TOTAAL_UPCASE(s);
  EXPECT_EQ(s, "DEBUG=AAN \x82\x84");  // code page 437 letters stay as they are
}

TEST(SettingsFile, ReadFromTheCurrentFolder) {
  test::TestApp t;
  t.app.VT = words();
  t.app.g.KON.DEBUG = true;
  LEES_INSTELLING(t.app);  // no file: both off, no message
  EXPECT_FALSE(t.app.g.KON.DEBUG);
  EXPECT_FALSE(t.app.g.KON.LOTING);
  std::string text = "loting=on\n";
  ASSERT_EQ(
      t.os.writeFile("torvelin.ini", {reinterpret_cast<const uint8_t*>(text.data()), text.size()}),
      platform::FileStatus::Ok);
  LEES_INSTELLING(t.app);  // found without regard to case
  EXPECT_TRUE(t.app.g.KON.LOTING);
  EXPECT_FALSE(t.app.g.KON.DEBUG);
}

}  // namespace
}  // namespace dam
