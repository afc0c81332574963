// damclub-tool import: players from a spreadsheet added at the end of a group, run as people run
// it. Files as spreadsheet programs save them (UTF-8, UTF-16, Windows-1252, code pages 437 and
// 850, a sep= line, name parts in columns of their own), letters the code page lacks mapped, long
// names and places cut with a warning; bad files and bytes whose encoding cannot be told refused
// with their line and nothing written; the limit of 50 players; a competition open in the
// program left alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "core/init.h"
#include "platform/os.h"
#include "store/codec.h"
#include "store/store.h"
#include "support/test_app.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

std::string padded(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

// UTF-8 text as UTF-16 with its byte order mark, as a spreadsheet program's "Unicode text" is.
std::string utf16(std::string_view utf8, bool littleEndian) {
  std::string out;
  const auto unit = [&](uint16_t u) {
    const char lo = static_cast<char>(u & 0xFF), hi = static_cast<char>(u >> 8);
    out += littleEndian ? std::string{lo, hi} : std::string{hi, lo};
  };
  unit(0xFEFF);
  while (!utf8.empty()) {
    const Utf8Step d = decodeUtf8(utf8);
    utf8.remove_prefix(d.used);
    if (d.cp >= 0x10000) {
      unit(static_cast<uint16_t>(0xD800 + ((d.cp - 0x10000) >> 10)));
      unit(static_cast<uint16_t>(0xDC00 + ((d.cp - 0x10000) & 0x3FF)));
    } else {
      unit(static_cast<uint16_t>(d.cp));
    }
  }
  return out;
}

// The competition CLUB: group 1 "Groep A" (Keizer) with `players` players, players 1 and 2
// having played a game; group 2 with one player; group 3 not in use.
struct Club {
  test::TestApp t;
  std::string dir = t.dir();
  std::unique_ptr<DAMKOMP60> b = std::make_unique<DAMKOMP60>();

  explicit Club(int players = 2) {
    auto a = std::make_unique<DAMHOOFD60>();
    a->NAAM_VELDORAN = "CLUB";
    a->AANTAL_VELDORANS = 2;
    a->SUBKOMP[1].NAAM = "Groep A";
    a->SUBKOMP[1].INGEBRUIK = true;
    a->SUBKOMP[2].NAAM = "Groep B";
    a->SUBKOMP[2].INGEBRUIK = true;
    t.put("CLUB.K60", encoded(*a));
    bool pas = true;
    INIT(*b, pas);
    b->SOORTKOMP = 1;
    b->KEIZERBASIS = 60;
    b->KEIZERDAAL = 1;
    b->GESORTEERD = true;
    b->AANTAL_SPELERS = static_cast<uint8_t>(players);
    for (int p = 1; p <= players; ++p) {
      b->SPELER[p].NAAM = padded("Lid " + std::to_string(p), 20);
      b->SPELER[p].PLAATS = padded("Delft", 10);
      b->SPELER[p].KORT = "L" + std::to_string(p % 10);
    }
    b->SPELER[1].RESULT[2] = 2;
    b->SPELER[2].RESULT[1] = 0;
    t.put("CLUB.1", encoded(*b));
    auto other = std::make_unique<DAMKOMP60>(*b);
    other->AANTAL_SPELERS = 1;
    t.put("CLUB.2", encoded(*other));
  }

  void csv(const std::string& bytes) const {
    std::ofstream(dir + "/spelers.csv", std::ios::binary) << bytes;
  }
  // The tool's exit status and everything it wrote.
  test::ToolRun import(const std::string& args = "CLUB 1 spelers.csv") const {
    return test::shell("cd '" + dir + "' && '" + DAM_BINARY_DIR + "/damclub-tool' import " + args +
                       " 2>&1");
  }
  std::unique_ptr<DAMKOMP60> group(int k) const {
    auto r = std::make_unique<DAMKOMP60>();
    EXPECT_EQ(decodeRecord(t.get("CLUB." + std::to_string(k)), *r), StoreStatus::Ok);
    return r;
  }
  std::set<std::string> files() const {
    std::set<std::string> s;
    for (const auto& e : fs::recursive_directory_iterator(dir)) s.insert(e.path().string());
    return s;
  }
};

TEST(Import, AUtf8FileWithLettersTheCodePageLacks) {
  Club c;
  const Bytes header = c.t.get("CLUB.K60"), other = c.t.get("CLUB.2");
  c.csv(
      "\xEF\xBB\xBFNaam;Plaats;Code;Rating\r\n"
      "\xC3\x98"
      "deg\xC3\xA5rd, Geertje;Troms\xC3\xB8;GO;1500\r\n"
      "\"\xC5\x81ukasz \"\"Luk\"\" Nowak\";Krak\xC3\xB3w;LN;\r\n"
      "\r\n"
      "\xC3\x9Cmit Y\xC4\xB1lmaz;Den Haag;;\r\n"
      "Vandenbroucke-Achterberg, W.;'s-Hertogenbosch;VA\r\n");
  const test::ToolRun r = c.import();
  ASSERT_EQ(r.status, 0) << r.out;
  // The column it does not know and the two cuts are told, by line.
  EXPECT_NE(r.out.find("line 1: column 'Rating'"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 6: the name is cut to 20"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("line 6: the place is cut to 10"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4 players added"), std::string::npos) << r.out;

  const auto b = c.group(1);
  ASSERT_EQ(b->AANTAL_SPELERS, 6);
  // Ø, ø, Ł and ı have no letter of their own in code page 437: O, o, L, i; å, ó and Ü have.
  const std::string names[] = {"Odeg\x86rd, Geertje", "Lukasz \"Luk\" Nowak", "\x9Amit Yilmaz",
                               "Vandenbroucke-Achter"};
  const std::string places[] = {"Tromso", "Krak\xA2w", "Den Haag", "'s-Hertoge"};
  const std::string codes[] = {"GO", "LN", "", "VA"};
  for (int i = 0; i < 4; ++i) {
    const SPELERREC60& s = b->SPELER[3 + i];
    EXPECT_EQ(s.NAAM.str(), padded(names[i], 20)) << i;
    EXPECT_EQ(s.PLAATS.str(), padded(places[i], 10)) << i;
    EXPECT_EQ(s.KORT.str(), padded(codes[i], 2)) << i;
    // As the name entry adds a player: no previous place, Keizer value from the settings.
    EXPECT_EQ(s.VOR_PLAATS, 51) << i;
    EXPECT_EQ(s.KEIZERPNT, 60 - (3 + i - 1)) << i;
  }
  EXPECT_FALSE(b->GESORTEERD);
  // The results, the other group and the header are as they were.
  for (int p = 1; p <= MAXSPEL; ++p)
    for (int q = 1; q <= MAXSPEL; ++q) ASSERT_EQ(b->SPELER[p].RESULT[q], c.b->SPELER[p].RESULT[q]);
  EXPECT_EQ(b->SPELER[1].NAAM, c.b->SPELER[1].NAAM);
  EXPECT_EQ(c.t.get("CLUB.2"), other);
  EXPECT_EQ(c.t.get("CLUB.K60"), header);
  EXPECT_FALSE(fs::exists(c.dir + "/.CLUB.lck"));
}

TEST(Import, ACodePage437FileWithCommasAndAQuotedComma) {
  Club c;
  c.csv("naam,kort,plaats\nJos\x82 Smit,JS,Ede\n\"Boer, de\",,\"Gouda\"\n");
  const test::ToolRun r = c.import("club.k60 1 spelers.csv");
  ASSERT_EQ(r.status, 0) << r.out;
  const auto b = c.group(1);
  ASSERT_EQ(b->AANTAL_SPELERS, 4);
  EXPECT_EQ(b->SPELER[3].NAAM.str(), padded("Jos\x82 Smit", 20));
  EXPECT_EQ(b->SPELER[3].KORT.str(), "JS");
  EXPECT_EQ(b->SPELER[3].PLAATS.str(), padded("Ede", 10));
  EXPECT_EQ(b->SPELER[4].NAAM.str(), padded("Boer, de", 20));
  EXPECT_EQ(b->SPELER[4].PLAATS.str(), padded("Gouda", 10));
}

TEST(Import, ABadRowRefusesTheWholeFileByItsLine) {
  struct Case {
    std::string csv;
    const char* said;
    std::string options = "";
  };
  const Case cases[] = {
      {"Plaats;Code\nEde;ED\n", "line 1: the header row names no column for the name"},
      {"Naam;Naam\nJan;Piet\n", "line 1: two columns for the name"},
      {"Naam;Plaats\nJan;Ede\n;Delft\n", "line 3: no name"},
      {"Naam;Plaats\nJan;Ede\nPiet;Ede;extra\n", "line 3: 3 fields, the header row has 2"},
      {"Naam;Code\nJan;JA\nPiet;PIE\n", "line 3: the code 'PIE' is longer than 2"},
      {"Naam\nJan\nEuro \xE2\x82\xAC Man\n", "line 3: the name 'Euro \xE2\x82\xAC Man' holds"},
      {"Naam;Plaats\nJan;Ede\n\"Piet;Ede\n", "line 3: a quote is not closed"},
      {"Naam\n", "no players in the file"},
      // Bytes whose encoding cannot be told, named by their lines.
      {"Naam;Plaats\nJan;Ede\n\xE0scar;Ede\n",  // a DOS capital or a Windows small letter
       "line 3: '\xC3\xA0scar' in Windows-1252 or '\xC3\x93scar' in code page 850: which one "
       "cannot be told; choose the encoding with --encoding"},
      {"Naam\nJan \xB0\xB1\n",  // signs in every code page
       "line 2: no letters of a name in Windows-1252, code page 437 or code page 850, nor in "
       "UTF-8; choose the encoding with --encoding"},
      {"Naam\nJos\xE9 M\xFCller\nM\x81ller\n",  // lines of different code pages
       "the lines read as names in no one code page: line 2 only as Windows-1252, line 3 only "
       "as code page 437 or code page 850; choose the encoding with --encoding"},
      {std::string("N\0a\0a\0m\0\n\0", 10),
       "line 1: a zero byte: UTF-16 without its byte order mark?"},
      {utf16("Naam\nJan\n", true) + "J", "line 3: the file ends inside a character of UTF-16LE"},
      {"\xEF\xBB\xBFNaam\nJan\nJos\xE9\n",
       "line 3: no UTF-8, though the file begins with UTF-8's byte order mark"},
      {"Naam\n\x80uro Man\xE9\n",
       "line 2: the name '\xE2\x82\xACuro Man\xC3\xA9' holds '\xE2\x82\xAC'",
       "--encoding windows-1252 "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.csv);
    Club c;
    c.csv(k.csv);
    const Bytes before = c.t.get("CLUB.1");
    const auto files = c.files();
    const test::ToolRun r = c.import(k.options + "CLUB 1 spelers.csv");
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(k.said), std::string::npos) << r.out;
    EXPECT_EQ(c.t.get("CLUB.1"), before);
    EXPECT_EQ(c.files(), files);  // nothing written beside it either
  }
}

// Files as spreadsheet programs save them, in every encoding and layout the import reads: the
// encoding told from the bytes (and said), the separator, the names joined from their parts.
TEST(Import, SpreadsheetsAsTheirProgramsSaveThem) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string options;
    std::string said;                        // the encoding line of the output
    std::vector<std::string> names, places;  // code page 437
  };
  const Case cases[] = {
      {"CSV of a spreadsheet on Windows: Windows-1252, ';' and CRLF",
       "Naam;Woonplaats\r\nJos\xE9 M\xFCller;Zo\xEBterwoude\r\nZo\xEB de Wit;\xC9pinal\r\n",
       "",
       "Windows-1252, fields separated by ';'",
       {"Jos\x82 M\x81ller", "Zo\x89 de Wit"},
       {"Zo\x89terwoud", "\x90pinal"}},
      {"typographic apostrophe of Windows-1252 in a place",
       "Naam,Plaats\r\nJan B\xE4r,\x92s-Gravenhage\r\n",
       "",
       "Windows-1252, fields separated by ','",
       {"Jan B\x84r"},
       {"'s-Gravenh"}},
      {"CSV UTF-8: the byte order mark, then a first line sep=;",
       "\xEF\xBB\xBFsep=;\r\nNaam;Plaats\r\nJos\xC3\xA9 M\xC3\xBCller;Gen\xC3\xA8ve\r\n",
       "",
       "UTF-8, fields separated by ';'",
       {"Jos\x82 M\x81ller"},
       {"Gen\x8Ave"}},
      {"sep=| names a separator that would not be found",
       "sep=|\nnaam|plaats\nBoer, de|Ede\n",
       "",
       "UTF-8, fields separated by '|'",
       {"Boer, de"},
       {"Ede"}},
      {"Unicode text: UTF-16LE with its byte order mark, tabs and CRLF",
       utf16(
           "Naam\tPlaats\r\nZo\xC3\xAB M\xC3\xBCller\tR\xC3\xB8ros\r\n\xC4\xB2sbrand Bos\tEde\r\n",
           true),
       "",
       "UTF-16LE, fields separated by tabs",
       {"Zo\x89 M\x81ller", "IJsbrand Bos"},
       {"Roros", "Ede"}},
      {"UTF-16BE with its byte order mark",
       utf16("name,place\nPiet,Ede\n", false),
       "",
       "UTF-16BE, fields separated by ','",
       {"Piet"},
       {"Ede"}},
      {"a DOS program's file: code page 850 letters code page 437 lacks",
       "Naam;Plaats\r\n\x9D"
       "degaard;\x8Flesund\r\n\xB5lvarez;Ede\r\n",
       "",
       "code page 850, fields separated by ';'",
       {"Odegaard", "Alvarez"},
       {"\x8Flesund", "Ede"}},
      {"code page 437 and 850 give the same names",
       "naam,plaats\nJos\x82 M\x81ller,Ede\n",
       "",
       "code page 437 (the same names in code page 850), fields separated by ','",
       {"Jos\x82 M\x81ller"},
       {"Ede"}},
      {"first name, infix and last name: last name first by default",
       "\xEF\xBB\xBFVoornaam;Tussenvoegsel;Achternaam;Woonplaats\r\n"
       "\xC4\xB2sbrand;van;Dijk;IJlst\r\nGunnar;;\xC3\x9E\xC3\xB3rsson;Reykjav\xC3\xADk\r\n"
       ";de;Boer;Ede\r\nJan Willem;de;Vries-Kamp;Ede\r\n",
       "",
       "UTF-8, fields separated by ';'",
       {"Dijk, IJsbrand van", "Th\xA2rsson, Gunnar", "de Boer", "Vries-Kamp, J.W. de"},
       {"IJlst", "Reykjav\xA1k", "Ede", "Ede"}},
      {"the same, first name first",
       "Voornaam;Tussenvoegsel;Achternaam\r\n\xC4\xB2sbrand;van;Dijk\r\nJan "
       "Willem;de;Vries-Kamp\r\n"
       "Alexander;van der;Hoogenboom-Brink\r\n",
       "--name-order first-last",
       "UTF-8, fields separated by ';'",
       {"IJsbrand van Dijk", "J.W. de Vries-Kamp", "A. van der Hoogenboo"},
       {"", "", ""}},
      {"English first name and last name columns, Windows-1252, an encoding chosen",
       "First name,Last name,Town\r\nZo\xEB,Smith,York\r\n",
       "--encoding=cp1252",
       "Windows-1252, fields separated by ','",
       {"Smith, Zo\x89"},
       {"York"}},
      {"the chosen code page where the bytes cannot tell",
       "Naam\n\xE0scar\n",
       "--encoding cp850",
       "code page 850, fields separated by ','",
       {"Oscar"},
       {""}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Club c;
    c.csv(k.bytes);
    const test::ToolRun r = c.import(k.options + " CLUB 1 spelers.csv");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("spelers.csv: " + k.said + "\n"), std::string::npos) << r.out;
    const auto b = c.group(1);
    ASSERT_EQ(b->AANTAL_SPELERS, 2 + k.names.size());
    for (std::size_t i = 0; i < k.names.size(); ++i) {
      EXPECT_EQ(b->SPELER[3 + i].NAAM.str(), padded(k.names[i], 20)) << i;
      EXPECT_EQ(b->SPELER[3 + i].PLAATS.str(), padded(k.places[i], 10)) << i;
    }
  }
}

// Names joined from their parts that pass the 20 positions: the first name as initials, and
// cut where even that is too long; a whole-name column goes before the parts.
TEST(Import, JoinedNamesFitTheirTwentyPositions) {
  Club c;
  c.csv("Naam;Voornaam;Achternaam\nPiet Bos;Pieter;Bos\n");
  test::ToolRun r = c.import();
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("line 1: column 'Voornaam' is not read: the names are those of column "
                       "'Naam'"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(c.group(1)->SPELER[3].NAAM.str(), padded("Piet Bos", 20));

  c.csv(
      "voornaam;tussenvoegsel;achternaam\nJan Willem;de;Vries-Kamp\n"
      "Alexander;van der;Hoogenboom-Brink\n");
  r = c.import();
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("line 2: the first name is shortened to its initials, for 20 characters: "
                       "'Vries-Kamp, J.W. de'"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("line 3: the name is cut to 20 characters: 'Hoogenboom-Brink, A.'"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(c.group(1)->SPELER[5].NAAM.str(), "Hoogenboom-Brink, A.");
}

TEST(Import, NoGroupPassesFiftyPlayers) {
  Club full(48);
  full.csv("Naam\nA\nB\nC\n");
  const Bytes before = full.t.get("CLUB.1");
  const test::ToolRun r = full.import();
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("48 players, 3 more would pass 50"), std::string::npos) << r.out;
  EXPECT_EQ(full.t.get("CLUB.1"), before);

  full.csv("Naam\nA\nB\n");
  ASSERT_EQ(full.import().status, 0);
  const auto b = full.group(1);
  EXPECT_EQ(b->AANTAL_SPELERS, 50);
  EXPECT_EQ(b->SPELER[50].NAAM.str(), padded("B", 20));
}

TEST(Import, ACompetitionOpenInTheProgramIsLeftAlone) {
  Club c;
  c.csv("Naam\nJan\n");
  const Bytes before = c.t.get("CLUB.1");
  {
    // The lock the program holds while the competition is open.
    platform::PosixOs program(c.dir);
    const auto held = program.lockFile(lockFileName("CLUB"));
    ASSERT_NE(held, nullptr);
    const test::ToolRun r = c.import();
    EXPECT_EQ(r.status, 1) << r.out;
    // The holder is told by its program and process.
    EXPECT_NE(r.out.find("CLUB is in use elsewhere (unit_import_tool, process " +
                         std::to_string(::getpid()) + "); nothing imported"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(c.t.get("CLUB.1"), before);
  }
  EXPECT_EQ(c.import().status, 0);  // closed: the import goes ahead
  EXPECT_EQ(c.group(1)->AANTAL_SPELERS, 3);
}

TEST(Import, WrongArgumentsAndMissingFiles) {
  Club c;
  c.csv("Naam\nJan\n");
  EXPECT_EQ(c.import("CLUB 0 spelers.csv").status, 2);
  EXPECT_EQ(c.import("CLUB x spelers.csv").status, 2);
  EXPECT_EQ(c.import("CLUB 1").status, 2);
  const test::ToolRun unused = c.import("CLUB 3 spelers.csv");
  EXPECT_EQ(unused.status, 1);
  EXPECT_NE(unused.out.find("sub-competition 3 of CLUB is not in use"), std::string::npos);
  EXPECT_EQ(c.import("CLUB 1 missing.csv").status, 1);
  EXPECT_EQ(c.import("NONE 1 spelers.csv").status, 1);
  // Options that are not known, or an encoding iconv does not know: wrong usage.
  EXPECT_EQ(c.import("--encoding klingon CLUB 1 spelers.csv").status, 2);
  EXPECT_EQ(c.import("--name-order middle CLUB 1 spelers.csv").status, 2);
  EXPECT_EQ(c.import("--colour red CLUB 1 spelers.csv").status, 2);
  EXPECT_EQ(c.import("CLUB 1 spelers.csv --encoding").status, 2);
  EXPECT_EQ(c.group(1)->AANTAL_SPELERS, 2);
}

}  // namespace
}  // namespace dam
