// The language file's two forms, the tool that converts between them, and the loader.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/test_app.h"
#include "texts/lang_file.h"
#include "texts/texts.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;

// A 43-byte record laid out by hand: number low byte first, length byte, 40 positions.
std::vector<uint8_t> record(int number, uint8_t length, const std::string& chars) {
  // A record is 43 bytes however short its text: positions past the end of chars stay zero, and
  // characters beyond 40 are dropped.
  std::vector<uint8_t> r(43, 0);
  // The step through int16_t gives negative numbers their two's complement form, so -1 is stored
  // as FF FF and 501 (0x01F5) as F5 01.
  auto n = static_cast<uint16_t>(static_cast<int16_t>(number));
  r[0] = static_cast<uint8_t>(n & 0xFF);
  r[1] = static_cast<uint8_t>(n >> 8);
  // The length byte is taken as given, not from chars, so a test can build a record whose length
  // disagrees with its text, such as 3 with "Vijf" or 255 with forty characters.
  r[2] = length;
  for (std::size_t i = 0; i < chars.size() && i < 40; ++i)
    r[3 + i] = static_cast<uint8_t>(chars[i]);
  return r;
}
std::vector<uint8_t> join(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  // Records follow each other without header or separator, so record k, counted from 0, begins at
  // byte 43 * k.
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// A table whose every entry holds something, to show that loading starts from empty texts.
Texts filledTexts() {
  Texts vt;
  for (long n = 1; n <= TOTAALLAN; ++n) vt.VT[n] = "old";
  return vt;
}
int filledCount(const Texts& vt) {
  int c = 0;
  for (long n = 1; n <= TOTAALLAN; ++n) c += !vt.VT[n].empty();
  return c;
}

TEST(LangBinary, RecordLayout) {
  std::vector<uint8_t> bytes = lang::encodeBinary({{5, "AB"}, {300, "\x89"}});
  std::vector<uint8_t> expect = join({record(5, 2, "AB"), record(300, 1, "\x89")});
  EXPECT_EQ(bytes, expect);
  // The second record begins at offset 43, so these two bytes are its number, low byte first.
  EXPECT_EQ(bytes[43], 0x2C);  // 300 = 0x012C
  EXPECT_EQ(bytes[44], 0x01);
}

TEST(LangLoader, SingleRecordFillsOnlyItsEntry) {
  Texts vt = filledTexts();
  // The length byte decides where the text ends: 3 cuts "Vijf" to "Vij", although the fourth
  // letter is in the record.
  LanFile f = fillTexts(vt, record(5, 3, "Vijf"));
  EXPECT_EQ(f.status, LanFile::Status::Loaded);
  EXPECT_EQ(f.records, 1u);
  EXPECT_EQ(vt[5], "Vij");
  // One filled entry means the load also emptied each "old" text that the record did not name.
  EXPECT_EQ(filledCount(vt), 1);
}

TEST(LangLoader, NumbersOutsideTheTableChangeNothingAndLaterRecordsWin) {
  Texts vt = filledTexts();
  // Of these six records three have a number outside 1..500 and are passed over, and the two for 7
  // share one entry. That leaves 7 and 500, so two filled entries.
  fillTexts(vt, join({record(0, 1, "a"), record(-1, 1, "b"), record(501, 1, "c"),
                      record(7, 5, "eerst"), record(7, 5, "later"), record(500, 4, "last")}));
  EXPECT_EQ(vt[7], "later");
  EXPECT_EQ(vt[500], "last");  // the last record of the file counts like the others
  EXPECT_EQ(filledCount(vt), 2);
}

TEST(LangLoader, TextLengthIsAtMost40) {
  std::string forty(40, 'x');
  Texts vt;
  // Only 40 positions follow a length byte. Taking 41 or 255 at its word would read into the next
  // record, or past the end of the data for the last one.
  fillTexts(vt, join({record(1, 40, forty), record(2, 41, forty), record(3, 255, forty)}));
  EXPECT_EQ(vt[1], forty);
  EXPECT_EQ(vt[2], forty);
  EXPECT_EQ(vt[3], forty);
  EXPECT_EQ(vt.VT[3].len, 40);  // the table itself never holds a longer length
}

TEST(LangLoader, IncompleteLastRecordIsLeftOut) {
  std::vector<uint8_t> bytes = join({record(1, 3, "een"), record(2, 4, "twee")});
  // 63 of the 86 bytes remain: one whole record and 20 bytes of the second. Those 20 still contain
  // its number, its length and all of "twee" (3 + 4 bytes), so it is left out for being short, not
  // because its text is cut.
  bytes.resize(43 + 20);
  Texts vt = filledTexts();
  LanFile f = fillTexts(vt, bytes);
  EXPECT_EQ(f.status, LanFile::Status::OddSize);
  EXPECT_EQ(f.records, 1u);
  EXPECT_EQ(f.trailing, 20u);
  EXPECT_EQ(vt[1], "een");
  EXPECT_EQ(vt[2], "");
}

class LeeslanFolders : public ::testing::Test {
 protected:
  // Runs before each test of the fixture, so every test starts with an empty bin folder inside its
  // own test folder.
  void SetUp() override {
    binDir = fs::path(os.folder()) / "bin";
    fs::create_directory(binDir);
  }
  static void write(const fs::path& p, const std::vector<uint8_t>& bytes) {
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // a loader opens the file. Binary mode keeps byte values such as 0x0A from being translated.
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  test::TestOs os;
  fs::path binDir;
};

TEST_F(LeeslanFolders, NoFileLeavesEveryTextEmpty) {
  Texts vt = filledTexts();
  // The table starts filled, so this also shows that a failed search empties the texts instead of
  // keeping the earlier ones.
  LanFile f = LEESLAN(vt, os, binDir.string());
  EXPECT_EQ(f.status, LanFile::Status::NoFile);
  EXPECT_TRUE(f.path.empty());
  EXPECT_EQ(filledCount(vt), 0);
}

TEST_F(LeeslanFolders, CurrentFolderComesBeforeTheProgramsFolder) {
  write(binDir / "MIRADOLE.TXT", record(11, 3, "bin"));
  Texts vt;
  LanFile f = LEESLAN(vt, os, binDir.string());
  EXPECT_EQ(f.status, LanFile::Status::Loaded);
  EXPECT_EQ(f.path, (binDir / "MIRADOLE.TXT").string());
  EXPECT_EQ(vt[11], "bin");

  // A copy in the current folder, spelled in lower case as files from a DOS disk often are.
  write(fs::path(os.folder()) / "miradole.txt", record(11, 4, "hier"));
  // The upper-case file in the bin folder is still there; the lower-case one wins because the
  // folder test::TestOs provides is searched first and the name matches in either case.
  f = LEESLAN(vt, os, binDir.string());
  EXPECT_EQ(f.status, LanFile::Status::Loaded);
  EXPECT_EQ(vt[11], "hier");
}

TEST_F(LeeslanFolders, OddSizedFileIsReported) {
  // One whole record plus one byte, 44 in all. The odd size is reported in the status, but the
  // whole record is still loaded.
  std::vector<uint8_t> bytes = record(11, 3, "een");
  bytes.push_back(0);
  write(fs::path(os.folder()) / "MIRADOLE.TXT", bytes);
  Texts vt;
  LanFile f = LEESLAN(vt, os, "");
  EXPECT_EQ(f.status, LanFile::Status::OddSize);
  EXPECT_EQ(f.trailing, 1u);
  EXPECT_EQ(vt[11], "een");
}

TEST(LanguageChoice, FileNameOfALanguage) {
  // Two or three letters become the extension in upper case, except "nl", which means the own
  // file. Other lengths, digits, dots and slashes give the own file too, so a language setting
  // such as "/x" cannot turn the name into another path.
  const std::pair<const char*, const char*> cases[] = {
      {"", "MIRADOLE.TXT"},   {"nl", "MIRADOLE.TXT"},   {"NL", "MIRADOLE.TXT"},
      {"en", "MIRADOLE.EN"},  {"De", "MIRADOLE.DE"},    {"fry", "MIRADOLE.FRY"},
      {"e", "MIRADOLE.TXT"},  {"engl", "MIRADOLE.TXT"}, {"e1", "MIRADOLE.TXT"},
      {"..", "MIRADOLE.TXT"}, {"/x", "MIRADOLE.TXT"}};
  for (auto [language, file] : cases) EXPECT_EQ(languageFileName(language), file) << language;
}

TEST_F(LeeslanFolders, ChosenLanguageIsLookedUpInEveryPlaceBeforeTheOwnFile) {
  const fs::path share = fs::path(os.folder()) / "share";
  fs::create_directory(share);
  // This file lies in the first place searched, yet the English one in the share folder must win:
  // all folders are tried for the chosen name before the own name is tried at all.
  write(fs::path(os.folder()) / "MIRADOLE.TXT", record(11, 5, "eigen"));
  write(share / "MIRADOLE.EN", record(11, 5, "share"));
  Texts vt;
  // Only in the share folder: found there, after the empty binary folder.
  LanFile f = LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  EXPECT_EQ(f.path, (share / "MIRADOLE.EN").string());
  EXPECT_EQ(vt[11], "share");
  // Beside the program it comes before the share folder, in the current folder before both.
  write(binDir / "miradole.en", record(11, 3, "bin"));
  LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  EXPECT_EQ(vt[11], "bin");
  write(fs::path(os.folder()) / "MIRADOLE.EN", record(11, 4, "hier"));
  f = LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  // A file found in the current folder is reported by its bare name, while one from a listed
  // folder carries that folder in its path.
  EXPECT_EQ(f.path, "MIRADOLE.EN");
  EXPECT_EQ(vt[11], "hier");
  // The program's own language reads the own file.
  LEESLAN(vt, os, "", {binDir.string(), share.string()});
  EXPECT_EQ(vt[11], "eigen");
}

TEST_F(LeeslanFolders, LanguageWithoutAFileFallsBackToTheOwnFile) {
  write(binDir / "MIRADOLE.TXT", record(11, 3, "bin"));
  Texts vt;
  // The fallback has no status of its own: the result is Loaded, and only the path shows that the
  // own file was read.
  LanFile f = LEESLAN(vt, os, "fr", {binDir.string()});
  EXPECT_EQ(f.status, LanFile::Status::Loaded);
  EXPECT_EQ(f.path, (binDir / "MIRADOLE.TXT").string());
  EXPECT_EQ(vt[11], "bin");
}

TEST(LangText, ReadsNumbersQuotesCommentsAndCodePage) {
  const std::string text =
      "\xEF\xBB\xBF# comment\r\n"
      "\n"
      "011 \"\\Competitie\"\r\n"
      "5\t\"  blanks kept  \"   \n"
      "400 \"zeg \"\"ja\"\"\"\n"
      "   # indented comment\n"
      "148 \"kopi\xC3\xABren \xE2\x94\x82\"\n"
      "082 \"\"";
  std::vector<lang::Entry> e = lang::parseText(text);
  // Entries keep the order of the text, so 148 stays before 82, and leading zeros do not count. A
  // doubled quote becomes one, U+00EB becomes 0x89 and U+2502 becomes 0xB3. The last line needs no
  // line end.
  std::vector<lang::Entry> expect = {{11, "\\Competitie"},
                                     {5, "  blanks kept  "},
                                     {400, "zeg \"ja\""},
                                     {148, "kopi\x89ren \xB3"},
                                     {82, ""}};
  EXPECT_EQ(e, expect);
}

TEST(LangText, FortyCharactersFitWhateverTheirUtf8Length) {
  std::string forty;
  for (int i = 0; i < 40; ++i) forty += "\xC3\xAB";  // ë, two bytes in UTF-8, one in the file
  // The text is 80 bytes long in UTF-8 but 40 after conversion, so the limit has to be checked on
  // the converted characters; the x below makes it 41.
  EXPECT_EQ(lang::parseText("1 \"" + forty + "\"")[0].text, std::string(40, '\x89'));
  EXPECT_THROW(lang::parseText("1 \"" + forty + "x\""), lang::ParseError);
}

TEST(LangText, ErrorsNameTheLine) {
  struct Bad {
    std::string text;
    int line;
    std::string says;
  };
  // Some cases look alike but fail differently. In 011 "a"" the last two quotes are read as one
  // quote inside the text, so the closing one is missing. 99999999999 does not fit in 32 bits and
  // must still give the range message instead of wrapping to another number.
  const Bad bad[] = {
      {"011 \"a\"\n012 b", 2, "double quotes"},
      {"011\"a\"", 1, "double quotes"},
      {"x11 \"a\"", 1, "text number"},
      {"  011 \"a\"", 1, "start with its number"},
      {"000 \"a\"", 1, "outside 1..1999"},
      {"-1 \"a\"", 1, "outside 1..1999"},
      {"2000 \"a\"", 1, "outside 1..1999"},
      {"99999999999 \"a\"", 1, "outside 1..1999"},
      {"011 \"a\"\n\n011 \"b\"", 3, "appears twice"},
      {"011 \"abc", 1, "closing double quote"},
      {"011 \"a\"\"", 1, "closing double quote"},
      {"011 \"a\" b", 1, "after the closing quote"},
      {"011 \"" + std::string(41, 'x') + "\"", 1, "at most 40"},
      {"011 \"\xE2\x82\xAC\"", 1, "U+20AC"},  // the euro sign has no code page 437 form
      {"011 \"\xC3\"", 1, "UTF-8"},
      {"011 \"\xC0\xAB\"", 1, "UTF-8"},  // an overlong form
      {"011 \"a\tb\"", 1, "control character"},
  };
  for (const Bad& b : bad) {
    try {
      lang::parseText(b.text);
      // Reached only when parseText throws nothing. An exception of another type passes the
      // handler below and fails the test as well.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const lang::ParseError& e) {
      EXPECT_EQ(e.line(), b.line) << b.text;
      EXPECT_NE(e.message().find(b.says), std::string::npos) << b.text << " -> " << e.what();
    }
  }
}

TEST(LangText, WritingRefusesWhatCannotBeReadBack) {
  // Numbers are padded to three digits, inner quotes doubled, 0x89 turned back into UTF-8, and
  // each entry ends with a line feed.
  EXPECT_EQ(lang::formatText({{7, "a\"b"}, {12, "\x89"}}), "007 \"a\"\"b\"\n012 \"\xC3\xAB\"\n");
  EXPECT_THROW(lang::formatText({{0, "a"}}), std::invalid_argument);
  EXPECT_THROW(lang::formatText({{1, std::string(41, 'a')}}), std::invalid_argument);
  // The number 0, a text of 41 characters and a control character are also refused by parseText.
  // Here the exception is invalid_argument, since there is no source line to name.
  EXPECT_THROW(lang::formatText({{1, std::string("a\x07", 2)}}), std::invalid_argument);
}

// The tool as the build and the users run it.
class LangTool : public ::testing::Test {
 protected:
  int run(const std::string& args) {
    // Each run overwrites the stderr file, so it holds the messages of the latest run only. The
    // result of std::system is a platform-dependent status, which is why the tests compare it with
    // 0 and nothing else.
    std::string cmd = std::string(DAM_BINARY_DIR) + "/damclub-tool lang " + args + " 2>" +
                      (dir / "stderr").string();
    return std::system(cmd.c_str());
  }
  std::string slurp(const fs::path& p) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string p(const char* name) { return (dir / name).string(); }
  test::TestOs os;  // a fresh folder
  // Members are initialised in the order they are declared, so os must stay above dir.
  fs::path dir = os.folder();
};

TEST_F(LangTool, CompileDecompileCompileIsByteIdentical) {
  std::string source = std::string(DAM_SOURCE_DIR) + "/lang/nl.txt";
  // Each step reads the file made by the one before, so a failure has to stop the test here. The
  // text forms are not compared, because comments in the source do not reach the binary file.
  ASSERT_EQ(run("compile " + source + " " + p("a.bin")), 0) << slurp(dir / "stderr");
  ASSERT_EQ(run("decompile " + p("a.bin") + " " + p("a.txt")), 0) << slurp(dir / "stderr");
  ASSERT_EQ(run("compile " + p("a.txt") + " " + p("b.bin")), 0) << slurp(dir / "stderr");
  std::string a = slurp(dir / "a.bin");
  EXPECT_EQ(a.size() % 43, 0u);
  // Without this check an empty output would pass the size test above, as 0 % 43 is 0.
  EXPECT_GT(a.size(), 0u);
  EXPECT_EQ(a, slurp(dir / "b.bin"));
  EXPECT_EQ(a, slurp(test::builtLanguageFile()));  // the build made the same file
}

TEST_F(LangTool, FailuresExitNonZeroWithAMessage) {
  std::ofstream(dir / "bad.txt") << "011 \"ok\"\n012 \"no end\n";
  EXPECT_NE(run("compile " + p("bad.txt") + " " + p("out.bin")), 0);
  EXPECT_NE(slurp(dir / "stderr").find("bad.txt:2:"), std::string::npos) << slurp(dir / "stderr");
  EXPECT_FALSE(fs::exists(dir / "out.bin"));  // nothing half-written

  // 44 bytes are one record and one byte too many. The tool refuses such a file, whereas the
  // loader reads its whole records and reports OddSize.
  std::ofstream(dir / "odd.bin") << std::string(44, 'x');
  EXPECT_NE(run("decompile " + p("odd.bin") + " " + p("odd.txt")), 0);
  EXPECT_NE(slurp(dir / "stderr").find("43-byte"), std::string::npos);

  EXPECT_NE(run("compile " + p("missing.txt") + " " + p("out.bin")), 0);
  EXPECT_NE(run("frobnicate a b"), 0);
}

TEST(LanguageChoice, CompanionFileNameKeepsFolderAndExtension) {
  // Only the last part of the path is replaced. The dot in "a.b/MIRADOLE" belongs to the folder
  // and must not be taken for the start of an extension.
  const std::pair<const char*, const char*> cases[] = {
      {"MIRADOLE.TXT", "DAMTEKST.TXT"},
      {"MIRADOLE.EN", "DAMTEKST.EN"},
      {"/usr/share/x/MIRADOLE.EN", "/usr/share/x/DAMTEKST.EN"},
      {"a.b/MIRADOLE", "a.b/DAMTEKST"}};
  for (auto [file, own] : cases) EXPECT_EQ(ownTextsFileName(file), own) << file;
}

// The companion file holds the numbers above 500; its records below 501 or above 1999 are
// passed over, and a new language file empties what an earlier companion filled.
TEST(LangLoader, CompanionTextsAboveTheLanguageFile) {
  Texts vt;
  fillTexts(vt, record(5, 4, "vijf"));
  // The result counts the records stored, 501 and 1999, not the four supplied. Unlike fillTexts,
  // this call does not empty the table first, so text 5 from the language file survives.
  EXPECT_EQ(fillOwnTexts(vt, join({record(501, 5, "eerst"), record(1999, 4, "last"),
                                   record(5, 5, "fout!"), record(2000, 3, "te ")})),
            2u);
  EXPECT_EQ(vt[5], "vijf");
  EXPECT_EQ(vt[501], "eerst");
  EXPECT_EQ(vt[1999], "last");
  EXPECT_EQ(vt[1000], "");
  // 2000 lies beyond the last number, and reading it gives an empty text, just like the unused
  // number 1000.
  EXPECT_EQ(vt[2000], "");
  fillTexts(vt, record(5, 4, "vijf"));
  EXPECT_EQ(vt[501], "");
}

TEST_F(LeeslanFolders, CompanionFileIsFoundBesideTheLanguageFileOrElsewhere) {
  const fs::path share = fs::path(os.folder()) / "share";
  fs::create_directory(share);
  write(share / "MIRADOLE.EN", record(11, 2, "en"));
  write(share / "DAMTEKST.EN", record(700, 5, "share"));
  Texts vt;
  LanFile f = LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  EXPECT_EQ(f.ownPath, (share / "DAMTEKST.EN").string());
  EXPECT_EQ(f.ownRecords, 1u);
  EXPECT_EQ(vt[700], "share");
  // A language file copied into the current folder without its companion still finds it.
  write(fs::path(os.folder()) / "MIRADOLE.EN", record(11, 4, "hier"));
  // The language file now comes from the current folder, which has no companion yet, so the search
  // for the companion goes on through the listed folders to share.
  f = LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  EXPECT_EQ(vt[11], "hier");
  EXPECT_EQ(vt[700], "share");
  // One beside it in the current folder comes first.
  write(fs::path(os.folder()) / "damtekst.en", record(700, 4, "hier"));
  f = LEESLAN(vt, os, "en", {binDir.string(), share.string()});
  EXPECT_EQ(vt[700], "hier");
  // Without a companion anywhere the further texts are empty and the language file still loads.
  Texts other;
  write(binDir / "MIRADOLE.TXT", record(11, 3, "bin"));
  // The current folder still holds damtekst.en, but the companion must have the extension of the
  // language file that was loaded, here TXT, so it is not used.
  f = LEESLAN(other, os, "", {binDir.string()});
  EXPECT_EQ(f.status, LanFile::Status::Loaded);
  EXPECT_TRUE(f.ownPath.empty());
  EXPECT_EQ(other[700], "");
}

// The tool writes the numbers up to 500 into the language file and the rest into the companion,
// and reads both back into one text form.
TEST(LangToolOwnTexts, CompileSplitsTheTextsOverBothFiles) {
  test::TestOs os;
  const fs::path dir(os.folder());
  std::ofstream(dir / "in.txt")
      << "001 \"een\"\n500 \"vijfhonderd\"\n501 \"meer\"\n1999 \"laatste\"\n";
  // The command names only the language file; the tool derives the companion's name from it and
  // writes both into the same folder.
  ASSERT_EQ(test::tool(dir.string(), "lang compile in.txt MIRADOLE.TXT").status, 0);
  // The four texts divide evenly: 1 and 500 go here, 501 and 1999 into the companion, so each file
  // is 86 bytes.
  EXPECT_EQ(fs::file_size(dir / "MIRADOLE.TXT"), 2u * 43);
  EXPECT_EQ(fs::file_size(dir / "DAMTEKST.TXT"), 2u * 43);
  Texts vt;
  // Only the language file is named here too, yet 501 and 1999 are filled: this loader also reads
  // the companion beside it.
  loadLanguageFile(vt, (dir / "MIRADOLE.TXT").string());
  EXPECT_EQ(vt[500], "vijfhonderd");
  EXPECT_EQ(vt[501], "meer");
  EXPECT_EQ(vt[1999], "laatste");
  ASSERT_EQ(test::tool(dir.string(), "lang decompile MIRADOLE.TXT out.txt").status, 0);
  std::ifstream in(dir / "out.txt");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Three digits is a minimum width: 1 is written as 001, while 1999 keeps its four digits.
  EXPECT_EQ(text, "001 \"een\"\n500 \"vijfhonderd\"\n501 \"meer\"\n1999 \"laatste\"\n");
}

}  // namespace
}  // namespace dam
