// Inputs found by the fuzz targets, each replayed through the same loader and the same screens
// (fuzz/replay.h). A fault shows as a crash or a sanitizer report of this program. The first
// tests make sure the replays really reach the screens with sound files, so that a target that
// silently stopped loading anything cannot pass for a clean run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "../../fuzz/replay.h"
#include "support/test_app.h"

namespace dam::fuzz {
namespace {

using Buf = std::vector<uint8_t>;

TEST(FuzzReplay, SoundSubCompetitionReachesStatusScreenAndPrintouts) {
  const Buf bytes = encoded(*goodSub(12, 0));
  const Outcome o = replaySub(bytes);
  ASSERT_TRUE(o.loaded);
  EXPECT_NE(o.status.find("Groep A"), std::string::npos) << o.status;
  EXPECT_NE(o.printed.find("Speler 12"), std::string::npos);
  // Consolidated into the totals: the same players with the same games.
  ASSERT_TRUE(o.totals);
  EXPECT_EQ(o.totals->AANTAL_SPELERS, 12);
  EXPECT_EQ(o.totals->SPELER[3].WEDSTR, goodSub(12, 0)->SPELER[3].WEDSTR);
  // Cut short it is refused, and nothing is drawn from it.
  EXPECT_FALSE(replaySub(Buf(bytes.begin(), bytes.end() - 1)).loaded);
}

TEST(FuzzReplay, SoundHeaderOpensItsSubCompetition) {
  auto a = std::make_unique<DAMHOOFD60>();
  goodHeader(*a, builtTexts());
  const Outcome o = replayHeader(encoded(*a));
  ASSERT_TRUE(o.loaded);
  EXPECT_NE(o.status.find("Groep A"), std::string::npos) << o.status;
  EXPECT_NE(o.printed.find("Speler 1"), std::string::npos);
}

TEST(FuzzReplay, RoundFileIsPrintedWithNamesAndItsResultsEntered) {
  // 1-2 and 5-7 have no game yet in the sound sub-competition; the keys give 2 and 1.
  const Outcome o = replayRound(Buf{1, 2, 5, 7});
  EXPECT_TRUE(o.loaded);
  EXPECT_NE(o.printed.find("Speler 7"), std::string::npos) << o.printed;
  ASSERT_TRUE(o.entered);
  EXPECT_EQ(o.entered->SPELER[1].RESULT[2], 2);
  EXPECT_EQ(o.entered->SPELER[2].RESULT[1], 0);
  EXPECT_EQ(o.entered->SPELER[5].RESULT[7], 1);
  EXPECT_EQ(o.entered->SPELER[7].RESULT[5], 1);
  EXPECT_FALSE(replayRound(Buf{1, 2, 3}).loaded);
}

TEST(FuzzReplay, OldFormatCompetitionIsConvertedAndShown) {
  const Buf header = oldBytes(*goodOldHeader(2), SIZE_DAMHOOFD);
  const Outcome o = replayOldHeader(header);
  ASSERT_TRUE(o.loaded);
  EXPECT_NE(o.printed.find("Speler"), std::string::npos);
  EXPECT_FALSE(replayOldHeader(Buf(header.begin(), header.end() - 1)).loaded);
}

TEST(FuzzReplay, LanguageFileOfTheBuildOpensTheCompetitionFromTheMenu) {
  std::ifstream in(DAM_BINARY_DIR "/MIRADOLE.TXT", std::ios::binary);
  const Buf built{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_FALSE(built.empty());
  const Outcome o = replayLanguage(built);
  EXPECT_EQ(o.opened, 1);
  EXPECT_NE(o.status.find("Groep A"), std::string::npos) << o.status;
}

TEST(FuzzReplay, EmptyLanguageFileStillDrawsTheStatusScreen) {
  const Outcome o = replayLanguage(Buf());
  // Without texts the status labels are empty, but the loaded sub-competition is still shown.
  EXPECT_TRUE(o.loaded);
  EXPECT_NE(o.status.find("Groep A"), std::string::npos) << o.status;
}

TEST(FuzzReplay, SettingsSwitchesAreRead) {
  const Texts& VT = builtTexts();
  const std::string text = VT[txt::SETTING_LOTING] + "=" + VT[txt::SETTING_ON] + "\r\n";
  EXPECT_TRUE(replaySettings(Buf(text.begin(), text.end())).loaded);
  EXPECT_FALSE(replaySettings(Buf()).loaded);
}

TEST(FuzzReplay, StoredBytesComeBackAsTheCodecsAllow) {
  const Buf bytes = encoded(*goodSub(12, 3));
  EXPECT_TRUE(sameAsStored(bytes, bytes));
  Buf boolean = bytes, real = bytes, other = bytes;
  boolean[6677] = 7;  // the BOOLEAN AFRONDING
  EXPECT_TRUE(sameAsStored(boolean, bytes));
  real[94] = 0;  // the exponent of player 1's KEIZERTOT: the whole real reads as 0
  real[96] = 0x55;
  Buf zeroed = bytes;
  for (int i = 94; i < 100; ++i) zeroed[i] = 0;
  EXPECT_TRUE(sameAsStored(real, zeroed));
  other[1] = 'Z';  // a name byte that came back otherwise
  EXPECT_FALSE(sameAsStored(other, bytes));
}

TEST(FuzzReplay, ExportRecordComesBackByteForByte) {
  Buf bytes(SIZE_WEDSTRIJDREC);
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 31 + 7);
  EXPECT_TRUE(replayExport(bytes).loaded);
  EXPECT_FALSE(replayExport(Buf(bytes.begin(), bytes.end() - 1)).loaded);
}

// The replays run the program in a folder kept in memory: it answers the program's calls as the
// real folder does (names found without regard to case, a write keeping the spelling on disk,
// the mask search by name with sizes, a lock refused while it is held).
TEST(FuzzReplay, FolderInMemoryAnswersAsTheRealFolder) {
  auto answers = [](platform::Os& os) {
    std::vector<std::string> out;
    auto say = [&](auto v) { out.push_back(std::to_string(static_cast<int>(v))); };
    const Buf three{1, 2, 3};
    os.writeFile("Club.K60", three);
    Buf got;
    say(os.readFile("CLUB.K60", got));
    say(got.size());
    say(os.readFile("CLUB.1", got));
    os.writeFile("CLUB.k60", Buf{9});
    os.writeFile("club.1", three);
    say(os.appendFile("LPT1.PRN", "ab"));
    say(os.appendFile("lpt1.prn", "c"));
    for (const auto& e : os.findFiles("*.*")) out.push_back(e.name + " " + std::to_string(e.size));
    say(os.exists("CLUB.1"));
    say(os.exists("club.2"));
    say(os.renameFile("CLUB.1", "Club.2"));
    say(os.renameFile("nothing", "Club.3"));
    say(os.removeFile("lpt1.PRN"));
    say(os.removeFile("lpt1.PRN"));
    for (const auto& e : os.findFiles("CLUB.?")) out.push_back(e.name);
    platform::LockRefusal why;
    auto held = os.lockFile(".CLUB.lck", &why);
    say(held != nullptr);
    say(os.lockFile(".club.lck", &why) != nullptr);
    say(why.why);
    held.reset();
    say(os.lockFile(".CLUB.lck") != nullptr);
    return out;
  };
  test::TestOs real;
  MemoryOs memory;
  const std::vector<std::string> expected = answers(real);
  EXPECT_EQ(answers(memory), expected);
  // The script reached what it is about: the spelling kept, the file renamed, the lock refused.
  EXPECT_NE(std::find(expected.begin(), expected.end(), "Club.K60 1"), expected.end());
  EXPECT_NE(std::find(expected.begin(), expected.end(), "Club.2"), expected.end());
}

}  // namespace
}  // namespace dam::fuzz
