// Publishing: the pages and data files of a small competition worked out by hand, escaping,
// the files read and never written, errors, the tool, and the pages laid out in a browser.
#include "publish/publish.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/init.h"
#include "publish/tables.h"
#include "store/codec.h"
#include "support/test_app.h"
#include "texts/lang_file.h"
#include "tool_run.h"

namespace dam {
namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::vector<std::string>>;

void put(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using test::shell;
using test::tool;
using test::ToolRun;
bool haveCommand(const char* c) {
  return shell(std::string("command -v ") + c + " >/dev/null 2>&1").status == 0;
}

void setGame(DAMKOMP60& b, int p, int q, uint8_t pq, uint8_t qp) {
  b.SPELER[p].RESULT[q] = pq;
  b.SPELER[q].RESULT[p] = qp;
}

// The club KLUB with one group of four, points 3/1/0, worked out by hand:
//   1 beat 2, 1 and 3 drew, 3 beat 4, 2-4 postponed, 1-4 and 2-3 not played.
//   Points 1: 4, 3: 4, 2: 0, 4: 0; SB 1: 4 (draw against 3's 4 points), 3: 4, 2 and 4: 0.
//   Keys (rounded) 3980, 3980, -10, -10: order 1, 3, 2, 4 with shared places 1 and 3.
// `stored`: the standings are stored as computed; otherwise the file says they are out of date
// and its counters are zero.
struct Klub {
  std::string dir;
  std::unique_ptr<DAMHOOFD60> a = std::make_unique<DAMHOOFD60>();
  std::unique_ptr<DAMKOMP60> b = std::make_unique<DAMKOMP60>();

  explicit Klub(const std::string& d, bool stored) : dir(d) {
    a->NAAM_VELDORAN = "KLUB";
    a->AANTAL_VELDORANS = 1;
    a->SUBKOMP[1].NAAM = "Groep <A> & \"B\"";
    a->SUBKOMP[1].INGEBRUIK = true;
    bool pas = true;
    INIT(*b, pas);
    b->SOORTKOMP = 0;
    b->PUNTWINST = 3;
    b->AANTAL_SPELERS = 4;
    b->DRUKPLAATS = true;
    b->DRUKVORNOT = true;
    const char* names[] = {"Jan <de> Boer", "Piet & Co", "Kees \"K\" O'Neil", "Andr\x82"};
    const char* towns[] = {"Delft", "Gouda, ZH", "Leiden", "Ede"};
    const char* codes[] = {"JB", "PC", "KO", "  "};
    const uint8_t prev[] = {2, 1, 0, 4};
    for (int p = 1; p <= 4; ++p) {
      auto& s = b->SPELER[p];
      s.NAAM = std::string(names[p - 1]) + std::string(20 - std::string(names[p - 1]).size(), ' ');
      s.PLAATS = towns[p - 1];
      s.KORT = codes[p - 1];
      s.VOR_PLAATS = prev[p - 1];
      for (int q = 1; q <= MAXSPEL; ++q) s.RESULT[q] = RES_GEEN;
    }
    setGame(*b, 1, 2, RES_WINST, RES_VERLIES);
    setGame(*b, 1, 3, RES_REMISE, RES_REMISE);
    setGame(*b, 3, 4, RES_WINST, RES_VERLIES);
    setGame(*b, 2, 4, RES_UITGESTELD, RES_UITGESTELD);
    b->GESORTEERD = stored;
    if (stored) {
      struct Counts {
        uint8_t w, g, r, v, pnt;
        int16_t sb;
      };
      const Counts c[] = {
          {2, 1, 1, 0, 4, 4}, {1, 0, 0, 1, 0, 0}, {2, 1, 1, 0, 4, 4}, {1, 0, 0, 1, 0, 0}};
      for (int p = 1; p <= 4; ++p) {
        auto& s = b->SPELER[p];
        s.WEDSTR = c[p - 1].w;
        s.GEW = c[p - 1].g;
        s.REM = c[p - 1].r;
        s.VERL = c[p - 1].v;
        s.WEDSTRPNT = c[p - 1].pnt;
        s.SB = c[p - 1].sb;
      }
      const int order[] = {1, 3, 2, 4};
      const double keys[] = {3980, 3980, -10, -10};
      b->SORTGET[0] = 100000000;
      for (int i = 1; i <= 4; ++i) {
        b->SORTNR[i] = static_cast<int16_t>(order[i - 1]);
        b->SORTGET[i] = keys[i - 1];
      }
    }
    put(dir + "/KLUB.K60", encoded(*a));
    put(dir + "/KLUB.1", encoded(*b));
    put(dir + "/KLUB@1.1", {2, 1, 3, 4});
    put(dir + "/KLUB@2.1", {1, 3, 2, 4});
    put(dir + "/klub@3.1", {4, 1, 2, 3});  // a file that came from a DOS disk
    put(dir + "/KLUB@1.2", {1, 4});        // another sub-competition's round
  }
};

Texts programTexts() {
  Texts VT;
  loadLanguageFile(VT, test::builtLanguageFile());
  return VT;
}

const platform::DateTime kMade{2026, 3, 5, 20, 15, 0, 0, 4};

const OutFile* file(const std::vector<OutFile>& files, const std::string& name) {
  for (const auto& f : files)
    if (f.name == name) return &f;
  return nullptr;
}

// The rows of the first table of class `cls` from `from` on, each cell's text as it stands in the
// page; the line shown under a name on narrow screens follows the name after a "|".
Rows tableRows(const std::string& html, const std::string& cls, std::size_t from = 0) {
  Rows rows;
  const auto start = html.find("<table class=\"" + cls + "\">", from);
  if (start == std::string::npos) return rows;
  const auto end = html.find("</table>", start);
  std::size_t pos = start;
  while ((pos = html.find("<tr>", pos)) != std::string::npos && pos < end) {
    const auto rowEnd = html.find("</tr>", pos);
    std::vector<std::string> row;
    std::size_t c = pos;
    while ((c = html.find("<t", c + 1)) != std::string::npos && c < rowEnd) {
      if (html.compare(c, 3, "<td") != 0 && html.compare(c, 3, "<th") != 0) continue;
      const auto open = html.find('>', c) + 1;
      const auto close = html.find("</t", open);
      std::string text = html.substr(open, close - open);
      // A name's link to its player's page: the text within it.
      for (std::size_t a; (a = text.find("<a href=")) != std::string::npos;)
        text.erase(a, text.find('>', a) + 1 - a);
      for (std::size_t a; (a = text.find("</a>")) != std::string::npos;) text.erase(a, 4);
      const std::string sub = "<span class=\"sub\">";
      if (const auto at = text.find(sub); at != std::string::npos) {
        text.replace(at, sub.size(), "|");
        text.erase(text.find("</span>", at));
      }
      // A cross table's name and the short name shown instead on a narrow page: "name|short".
      const std::string full = "<span class=\"full\">", shortName = "</span><span class=\"short\">";
      if (text.starts_with(full) && text.find(shortName) != std::string::npos) {
        text.erase(0, full.size());
        text.replace(text.find(shortName), shortName.size(), "|");
        text.erase(text.rfind("</span>"));
      }
      row.push_back(text);
      c = close;
    }
    rows.push_back(row);
    pos = rowEnd;
  }
  return rows;
}

TEST(PublishPage, StoredStandingsCrossTableAndRoundsAsWorkedOut) {
  test::TestApp t;
  Klub k(t.dir(), true);
  put(t.dir() + "/KLUB@4.1", {1, 2, 3});  // odd size: not a round
  ASSERT_EQ(shell("touch -d '2026-02-01 19:30' '" + t.dir() + "/KLUB.1'").status, 0);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  ASSERT_EQ(in.groups.size(), 1u);
  EXPECT_FALSE(in.groups[0].computed);
  ASSERT_EQ(in.warnings.size(), 1u);  // the odd-sized round file
  EXPECT_NE(in.warnings[0].find("KLUB@4.1"), std::string::npos);

  const auto files = publishFiles(in, programTexts(), kMade);
  const OutFile* page = file(files, "KLUB-1.html");
  ASSERT_NE(page, nullptr);
  const std::string& h = page->bytes;

  // Place (shared places blank), previous place, name, town, games, + = -, points, SB.
  EXPECT_EQ(
      tableRows(h, "standings"),
      (Rows{{"Pl.", "Vor.", "Naam", "Woonplaats", "Par", "+", "=", "-", "Pnt", "SB"},
            {"1", "(2)", "Jan &lt;de&gt; Boer|Delft", "Delft", "2", "1", "1", "0", "4", "4"},
            {"", "(--)", "Kees &quot;K&quot; O&#39;Neil|Leiden", "Leiden", "2", "1", "1", "0", "4",
             "4"},
            {"3", "(1)", "Piet &amp; Co|Gouda, ZH", "Gouda, ZH", "1", "0", "0", "1", "0", "0"},
            {"", "(4)", "André|Ede", "Ede", "1", "0", "0", "1", "0", "0"}}));
  // Standings order; wins in points (3), draws 1, losses 0, postponed A, no game ".", own "*";
  // the short codes head the columns, a blank one gives the position.
  // A narrow page shows the code in place of the name, the player number when it has none.
  EXPECT_EQ(tableRows(h, "cross"),
            (Rows{{"Pl.", "Naam", "JB", "KO", "PC", "4"},
                  {"1", "Jan &lt;de&gt; Boer|JB", "*", "1", "3", "."},
                  {"", "Kees &quot;K&quot; O&#39;Neil|KO", "1", "*", ".", "3"},
                  {"3", "Piet &amp; Co|PC", "0", ".", "*", "A"},
                  {"", "André|4", ".", "0", "A", "*"}}));
  // Rounds 1 to 3 with game numbers running on by (4 div 2) per round; results as game codes.
  const auto r1 = h.find("<h3>Uitslagen ronde 1</h3>");
  const auto r2 = h.find("<h3>Uitslagen ronde 2</h3>");
  const auto r3 = h.find("<h3>Uitslagen ronde 3</h3>");
  ASSERT_TRUE(r1 != std::string::npos && r2 != std::string::npos && r3 != std::string::npos);
  EXPECT_TRUE(r1 < r2 && r2 < r3);
  EXPECT_EQ(h.find("ronde 4"), std::string::npos);
  // Each round's table has its header row.
  const std::vector<std::string> head{"Partij", "Wit", "Zwart", "Uitslag"};
  EXPECT_EQ(tableRows(h, "round", r1),
            (Rows{head,
                  {"1", "2 Piet &amp; Co", "1 Jan &lt;de&gt; Boer", "0 - 2"},
                  {"2", "3 Kees &quot;K&quot; O&#39;Neil", "4 André", "2 - 0"}}));
  EXPECT_EQ(tableRows(h, "round", r2),
            (Rows{head,
                  {"3", "1 Jan &lt;de&gt; Boer", "3 Kees &quot;K&quot; O&#39;Neil", "1 - 1"},
                  {"4", "2 Piet &amp; Co", "4 André", "uitgesteld"}}));
  EXPECT_EQ(tableRows(h, "round", r3),
            (Rows{head,
                  {"5", "4 André", "1 Jan &lt;de&gt; Boer", "-"},
                  {"6", "2 Piet &amp; Co", "3 Kees &quot;K&quot; O&#39;Neil", "-"}}));

  EXPECT_NE(h.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(h.find("Stand zoals opgeslagen op 01-02-2026 19:30"), std::string::npos);
  EXPECT_NE(h.find("Gemaakt op 05-03-2026 20:15"), std::string::npos);
  EXPECT_EQ(h.find("<script"), std::string::npos);
  EXPECT_EQ(h.find(" src="), std::string::npos);  // nothing loaded from elsewhere
  EXPECT_EQ(h.find("<link"), std::string::npos);

  const OutFile* index = file(files, "index.html");
  ASSERT_NE(index, nullptr);
  EXPECT_NE(index->bytes.find("<a href=\"KLUB-1.html\">Groep &lt;A&gt; &amp; &quot;B&quot;</a>"),
            std::string::npos);
  EXPECT_NE(index->bytes.find("<a href=\"KLUB-1-cross.csv\">csv</a>"), std::string::npos);
  EXPECT_NE(index->bytes.find("(4 spelers)"), std::string::npos);
}

// Nothing raw of a name reaches a page: no tag, no bare ampersand, no quote inside markup.
TEST(PublishPage, NamesAreEscapedEverywhere) {
  test::TestApp t;
  Klub k(t.dir(), true);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  for (const auto& f : publishFiles(in, programTexts(), kMade)) {
    if (f.name.ends_with(".html")) {
      EXPECT_EQ(f.bytes.find("<de>"), std::string::npos) << f.name;
      EXPECT_EQ(f.bytes.find("<A>"), std::string::npos) << f.name;
      EXPECT_EQ(f.bytes.find("& Co"), std::string::npos) << f.name;
      EXPECT_EQ(f.bytes.find("\"K\""), std::string::npos) << f.name;
      EXPECT_EQ(f.bytes.find("O'Neil"), std::string::npos) << f.name;
      EXPECT_NE(f.bytes.find("<title>KLUB"), std::string::npos) << f.name;
    }
  }
  const std::string page = file(publishFiles(in, programTexts(), kMade), "KLUB-1.html")->bytes;
  EXPECT_NE(page.find("<title>KLUB – Groep &lt;A&gt; &amp; &quot;B&quot;</title>"),
            std::string::npos);
}

TEST(PublishData, CsvFilesFollowRfc4180) {
  test::TestApp t;
  Klub k(t.dir(), true);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  const auto files = publishFiles(in, programTexts(), kMade);
  EXPECT_EQ(file(files, "KLUB-1-standings.csv")->bytes,
            "place,position,VOR_PLAATS,nr,NAAM,PLAATS,KORT,WEDSTR,GEW,REM,VERL,WEDSTRPNT,SB\r\n"
            "1,1,2,1,Jan <de> Boer,Delft,JB,2,1,1,0,4,4\r\n"
            "1,2,0,3,\"Kees \"\"K\"\" O'Neil\",Leiden,KO,2,1,1,0,4,4\r\n"
            "3,3,1,2,Piet & Co,\"Gouda, ZH\",PC,1,0,0,1,0,0\r\n"
            "3,4,4,4,André,Ede,,1,0,0,1,0,0\r\n");
  EXPECT_EQ(file(files, "KLUB-1-cross.csv")->bytes,
            "place,position,nr,NAAM,1,2,3,4\r\n"
            "1,1,1,Jan <de> Boer,*,1,3,.\r\n"
            "1,2,3,\"Kees \"\"K\"\" O'Neil\",1,*,.,3\r\n"
            "3,3,2,Piet & Co,0,.,*,A\r\n"
            "3,4,4,André,.,0,A,*\r\n");
  const std::string rounds = file(files, "KLUB-1-rounds.csv")->bytes;
  EXPECT_EQ(rounds.substr(0, rounds.find("\r\n")),
            "round,game,white,WIT,black,ZWART,result,RESULT_WIT,RESULT_ZWART");
  EXPECT_NE(rounds.find("\r\n2,4,2,Piet & Co,4,André,uitgesteld,98,98\r\n"), std::string::npos);
  EXPECT_NE(rounds.find("\r\n1,1,2,Piet & Co,1,Jan <de> Boer,0 - 2,0,2\r\n"), std::string::npos);
}

// Every field name of the JSON files is the dump's name for that value or one of publishing's
// own, and the values under the dump's names are the dump's values.
TEST(PublishData, JsonUsesTheDumpsFieldNamesAndValues) {
  if (!haveCommand("jq")) GTEST_SKIP() << "jq is not installed (make test installs it)";
  test::TestApp t;
  Klub k(t.dir(), true);
  ASSERT_EQ(tool(t.dir(), "publish KLUB site").status, 0);
  std::set<std::string> dumpKeys;
  for (const char* f : {"KLUB.K60", "KLUB.1", "KLUB@1.1"}) {
    const ToolRun keys =
        shell("cd '" + t.dir() + "' && '" + std::string(DAM_BINARY_DIR) +
              "/damclub-tool' dump --all " + f + " | jq -r '[paths|.[-1]|strings]|unique[]'");
    ASSERT_EQ(keys.status, 0) << f;
    std::istringstream lines(keys.out);
    for (std::string l; std::getline(lines, l);) dumpKeys.insert(l);
  }
  ASSERT_TRUE(dumpKeys.count("NAAM") && dumpKeys.count("WEDSTRPNT") && dumpKeys.count("SUBKOMP"));
  const std::set<std::string> own = {"kind",           "nr",     "rows",           "place",
                                     "position",       "cells",  "round",          "game",
                                     "white",          "black",  "result",         "made",
                                     "computed",       "page",   "colour_balance", "moyenne_score",
                                     "moyenne_points", "system", "playing"};
  for (const char* f :
       {"index.json", "KLUB-1-standings.json", "KLUB-1-cross.json", "KLUB-1-rounds.json"}) {
    const ToolRun keys =
        shell("jq -r '[paths|.[-1]|strings]|unique[]' '" + t.dir() + "/site/" + f + "'");
    ASSERT_EQ(keys.status, 0) << f << " is not valid JSON";
    std::istringstream lines(keys.out);
    for (std::string l; std::getline(lines, l);)
      EXPECT_TRUE(dumpKeys.count(l) || own.count(l)) << f << ": field " << l;
  }
  // The standings carry the dump's values of the sub-competition and of each row's player
  // (names without their padding).
  const std::string cmp =
      "cd '" + t.dir() + "' && '" + std::string(DAM_BINARY_DIR) +
      "/damclub-tool' dump KLUB.1 > dump.json && jq -e --slurpfile d dump.json "
      "'(.SOORTKOMP == $d[0].SOORTKOMP) and ([.rows[] | . as $r | $d[0].SPELER[$r.nr - 1] as $s | "
      "($r.NAAM == ($s.NAAM | sub(\" +$\"; \"\"))) and ($r.PLAATS == $s.PLAATS) and "
      "($r.WEDSTR == $s.WEDSTR) and ($r.GEW == $s.GEW) and ($r.REM == $s.REM) and "
      "($r.VERL == $s.VERL) and ($r.WEDSTRPNT == $s.WEDSTRPNT) and ($r.SB == $s.SB) and "
      "($r.VOR_PLAATS == $s.VOR_PLAATS) and ($d[0].SORTNR[$r.position] == $r.nr)] | "
      "length == 4 and all)' site/KLUB-1-standings.json";
  EXPECT_EQ(shell(cmp).status, 0);
  // A game's RESULT pair is the two players' stored cells against each other.
  const ToolRun res = shell("jq -c '[.rows[] | [.white, .black, .RESULT]]' '" + t.dir() +
                            "/site/KLUB-1-rounds.json'");
  EXPECT_EQ(res.out,
            "[[2,1,[0,2]],[3,4,[2,0]],[1,3,[1,1]],[2,4,[98,98]],[4,1,[99,99]],[2,3,[99,99]]]\n");
  const ToolRun cells =
      shell("jq -c '[.rows[] | .cells]' '" + t.dir() + "/site/KLUB-1-cross.json'");
  EXPECT_EQ(cells.out,
            "[[\"*\",\"1\",\"3\",\".\"],[\"1\",\"*\",\".\",\"3\"],[\"0\",\".\",\"*\",\"A\"],"
            "[\".\",\"0\",\"A\",\"*\"]]\n");
}

// Out-of-date standings are computed on a copy: the stored files stay byte for byte, the
// previous places stay as stored, and the page says when the standings were computed.
TEST(PublishStandings, OutOfDateStandingsAreComputedOnACopy) {
  test::TestApp t;
  Klub k(t.dir(), false);
  std::map<std::string, std::string> before;
  for (const auto& e : fs::directory_iterator(t.dir()))
    before[e.path().filename()] = slurp(e.path());
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  ASSERT_TRUE(in.groups[0].computed);
  const auto files = publishFiles(in, programTexts(), kMade);
  ASSERT_TRUE(writePublished(t.dir() + "/out", files, error)) << error;
  for (const auto& [name, bytes] : before) EXPECT_EQ(slurp(t.dir() + "/" + name), bytes) << name;

  const std::string& h = file(files, "KLUB-1.html")->bytes;
  EXPECT_NE(h.find("Stand berekend bij het publiceren op 05-03-2026 20:15"), std::string::npos);
  const Rows rows = tableRows(h, "standings");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "(2)", "Jan &lt;de&gt; Boer|Delft", "Delft",
                                               "2", "1", "1", "0", "4", "4"}));
  EXPECT_EQ(rows[2][0], "");
  EXPECT_EQ(rows[2][1], "(--)");
  EXPECT_EQ(rows[3][2], "Piet &amp; Co|Gouda, ZH");
  EXPECT_EQ(rows[3][1], "(1)");
  EXPECT_EQ(rows[4][2], "André|Ede");
  EXPECT_NE(file(files, "index.json")->bytes.find("\"computed\": true"), std::string::npos);
}

// The Keizer columns and a totals sub-competition's stored sums.
TEST(PublishStandings, SystemColumnsAndTotalsCells) {
  test::TestApp t;
  Klub k(t.dir(), true);
  k.b->SOORTKOMP = 1;
  k.b->DRUKPLAATS = false;
  k.b->DRUKVORNOT = false;
  k.b->SPELER[1].KEIZERTOT = 41.5;  // printed without decimals, halves away from zero
  k.b->SPELER[1].KEIZERPNT = 30;
  k.b->SPELER[1].KLEURVERH = -21;  // balance -2
  setGame(*k.b, 3, 4, 14, 3);      // a totals sum of 14 shows "+"
  k.a->SUBKOMP[1].TELKOMP = true;
  put(t.dir() + "/KLUB.K60", encoded(*k.a));
  put(t.dir() + "/KLUB.1", encoded(*k.b));
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {1}, in, error)) << error;
  const auto files = publishFiles(in, programTexts(), kMade);
  const std::string& h = file(files, "KLUB-1.html")->bytes;
  const Rows rows = tableRows(h, "standings");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Pl.", "Naam", "Par", "+", "=", "-", "Pnt", "Tot.",
                                               "Wrd", "Kl"}));
  EXPECT_EQ(rows[1], (std::vector<std::string>{"1", "Jan &lt;de&gt; Boer", "2", "1", "1", "0", "4",
                                               "42", "30", "-2"}));
  // Totals: the stored codes themselves, no points.
  const Rows cross = tableRows(h, "cross");
  EXPECT_EQ(cross[1],
            (std::vector<std::string>{"1", "Jan &lt;de&gt; Boer|JB", "*", "1", "2", "."}));
  EXPECT_EQ(cross[2],
            (std::vector<std::string>{"", "Kees &quot;K&quot; O&#39;Neil|KO", "1", "*", ".", "+"}));
  EXPECT_NE(file(files, "KLUB-1-standings.json")->bytes.find("\"KEIZERTOT\": 41.5"),
            std::string::npos);
}

// The value columns of the other systems after games, + = -, points, and the player numbers of
// a Swiss sub-competition when the settings ask for them.
TEST(PublishStandings, ValueColumnsPerScoringSystem) {
  struct Case {
    uint8_t system, moyTeg;
    bool moyTegWegen, loting;
    std::vector<std::string> heads, values;  // after "Pnt" / after the points
    bool numberShown;
  } cases[] = {
      {0, 1, false, true, {"SB"}, {"4"}, false},
      {2, 1, false, false, {"WP", "SB", "Kl"}, {"7", "4", "1"}, false},
      {2, 1, false, true, {"WP", "SB", "Kl"}, {"7", "4", "1"}, true},
      {3, 1, false, true, {"Moy.", "TgMoy.", "Score"}, {"2.0000", "1.2346", "3.2346"}, false},
      {3, 0, false, false, {"Moyenne"}, {"2.00000"}, false},
      {3, 0, true, false, {"Moyenne"}, {"8.000"}, false},
  };
  test::TestApp t;
  Klub k(t.dir(), true);
  for (const auto& c : cases) {
    PublishedGroup g;
    g.b = std::make_unique<DAMKOMP60>(*k.b);
    g.b->SOORTKOMP = c.system;
    g.b->MOYWRDTEG = c.moyTeg;
    g.b->MOYTEGWEGEN = c.moyTegWegen;
    auto& s = g.b->SPELER[1];
    s.WP = 7;
    s.KLEURVERH = 12;
    s.MOYENNE = 2;
    s.TEGMOYENNE = 1.23456;
    const PublishTable tb = standingsTable(g, programTexts(), c.loting);
    std::vector<std::string> heads, values, lead;
    bool afterPoints = false;
    for (std::size_t i = 0; i < tb.cols.size(); ++i) {
      if (!tb.cols[i].onPage) continue;
      if (afterPoints) {
        heads.push_back(tb.cols[i].heading);
        values.push_back(tb.rows[0][i].text);
      } else {
        lead.push_back(tb.cols[i].heading);
      }
      afterPoints |= tb.cols[i].key == "WEDSTRPNT";
    }
    const std::string label = "system " + std::to_string(c.system);
    EXPECT_EQ(heads, c.heads) << label;
    EXPECT_EQ(values, c.values) << label;
    EXPECT_EQ(lead[2] == "Nr", c.numberShown) << label;
    if (c.numberShown) {
      EXPECT_EQ(tb.rows[0][columnOf(tb, "nr")].text, "1");
    }
  }
}

TEST(PublishLoad, RefusesWhatCannotBePublished) {
  test::TestApp t;
  Klub k(t.dir(), true);
  k.a->SUBKOMP[2].INGEBRUIK = true;  // in use, but never saved
  put(t.dir() + "/KLUB.K60", encoded(*k.a));
  put(t.dir() + "/BAD.K60", {1, 2, 3});
  put(t.dir() + "/HALF.K60", encoded(*k.a));
  put(t.dir() + "/HALF.1", {0, 0, 0});
  struct Case {
    std::string name;
    std::vector<int> subs;
    std::string error;
    std::vector<std::string> warnings = {};
  } cases[] = {
      {"NONE", {}, "NONE.K60: not found"},
      {"../KLUB", {}, "is not a competition name"},
      {"", {}, "is not a competition name"},
      {"TOOLONGNAME", {}, "is not a competition name"},
      {"BAD", {}, "BAD.K60: not a competition header"},
      {"KLUB", {3}, "sub-competition 3 is not in use"},
      // The only group asked for cannot be used: it is named, and nothing is left to publish.
      {"KLUB", {2}, "KLUB.K60: no sub-competition to publish", {"KLUB.2: not found, left out"}},
      {"HALF",
       {1},
       "HALF.K60: no sub-competition to publish",
       {"HALF.1: not a sub-competition file (wrong size), left out"}},
  };
  for (const auto& c : cases) {
    PublishInput in;
    std::string error;
    EXPECT_FALSE(loadForPublishing(t.os, c.name, c.subs, in, error)) << c.name;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(in.warnings, c.warnings) << c.name;
  }
  // Every sub-competition in use: the one without a file is left out with a warning; the
  // header file name stands for the competition too.
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB.k60", {}, in, error)) << error;
  ASSERT_EQ(in.groups.size(), 1u);
  bool warned = false;
  for (const auto& w : in.warnings) warned |= w.find("KLUB.2: not found") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST(PublishFiles, NamesComeFromTheCompetitionNameAndNumbersOnly) {
  const std::pair<std::string, std::string> cases[] = {{"CLUB92", "CLUB92"},
                                                       {"A B", "A_B"},
                                                       {"x.y", "x_y"},
                                                       {"Caf\x82", "Caf_"},
                                                       {"", "competition"}};
  for (const auto& [name, stem] : cases) EXPECT_EQ(publishStem(name), stem) << name;

  test::TestApp t;
  Klub k(t.dir(), true);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error));
  std::set<std::string> names;
  for (const auto& f : publishFiles(in, programTexts(), kMade)) names.insert(f.name);
  EXPECT_EQ(names, (std::set<std::string>{
                       "index.html", "index.json", "KLUB-1.html", "KLUB-1-standings.json",
                       "KLUB-1-standings.csv", "KLUB-1-cross.json", "KLUB-1-cross.csv",
                       "KLUB-1-rounds.json", "KLUB-1-rounds.csv", "KLUB-1-p1.html",
                       "KLUB-1-p2.html", "KLUB-1-p3.html", "KLUB-1-p4.html"}));
}

// A file that cannot be written leaves the published files as they were, without temporary
// files beside them.
TEST(PublishFiles, AFailedWriteChangesNothing) {
  test::TestApp t;
  Klub k(t.dir(), true);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error));
  const std::string out = t.dir() + "/site";
  fs::create_directories(out + "/.KLUB-1-cross.csv.tmp");  // stands in the way of one file
  put(out + "/index.html", {'o', 'l', 'd'});
  EXPECT_FALSE(writePublished(out, publishFiles(in, programTexts(), kMade), error));
  EXPECT_NE(error.find("KLUB-1-cross.csv: cannot be written"), std::string::npos) << error;
  EXPECT_EQ(slurp(out + "/index.html"), "old");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(out)) left.insert(e.path().filename());
  EXPECT_EQ(left, (std::set<std::string>{"index.html", ".KLUB-1-cross.csv.tmp"}));
}

// Every file that cannot be used is named on standard error and the status is 1, while the pages
// of everything else are written: a round file that is a pipe or a folder, a round of odd size, a
// damaged group, a group without its file.
TEST(PublishTool, NamesWhatItLeavesOutAndPublishesTheRest) {
  test::TestApp t;
  Klub k(t.dir(), true);
  k.a->AANTAL_VELDORANS = 4;
  for (int g : {2, 3, 4}) {
    k.a->SUBKOMP[g].NAAM = "Groep " + std::to_string(g);
    k.a->SUBKOMP[g].INGEBRUIK = true;
  }
  put(t.dir() + "/KLUB.K60", encoded(*k.a));
  put(t.dir() + "/KLUB.2", encoded(*k.b));
  put(t.dir() + "/KLUB.3", {1, 2, 3});  // damaged; KLUB.4 is missing
  ASSERT_EQ(::mkfifo((t.dir() + "/KLUB@5.1").c_str(), 0644), 0);
  fs::create_directory(t.dir() + "/KLUB@6.1");
  put(t.dir() + "/KLUB@7.1", {1, 2, 3});

  const ToolRun r = shell("cd '" + t.dir() + "' && timeout 20 '" + DAM_BINARY_DIR +
                          "/damclub-tool' publish KLUB site 2>&1 >/dev/null");
  EXPECT_EQ(r.status, 1) << r.out;
  for (const char* named :
       {"KLUB@5.1: not a regular file, left out", "KLUB@6.1: not a regular file, left out",
        "KLUB@7.1: odd size, left out", "KLUB.3: not a sub-competition file (wrong size), left out",
        "KLUB.4: not found, left out"})
    EXPECT_NE(r.out.find(std::string("damclub-tool publish: ") + named), std::string::npos)
        << named << " is not named in:\n"
        << r.out;
  // The groups that could be read are published, with their readable rounds.
  EXPECT_TRUE(fs::exists(t.dir() + "/site/index.html"));
  EXPECT_TRUE(fs::exists(t.dir() + "/site/KLUB-1.html"));
  EXPECT_TRUE(fs::exists(t.dir() + "/site/KLUB-2.html"));
  EXPECT_FALSE(fs::exists(t.dir() + "/site/KLUB-3.html"));
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  ASSERT_EQ(in.groups.size(), 2u);
  std::vector<int> rounds;
  for (const auto& round : in.groups[0].rounds) rounds.push_back(round.round);
  EXPECT_EQ(rounds, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(in.warnings.size(), 5u);
}

TEST(PublishTool, WritesIntoANewFolderAndRefusesBadArguments) {
  test::TestApp t;
  Klub k(t.dir(), true);
  const ToolRun ok = tool(t.dir(), "publish KLUB 1 web/club");
  ASSERT_EQ(ok.status, 0);
  EXPECT_NE(ok.out.find("web/club/KLUB-1.html"), std::string::npos);
  EXPECT_TRUE(fs::exists(t.dir() + "/web/club/index.html"));
  EXPECT_TRUE(fs::exists(t.dir() + "/web/club/KLUB-1-rounds.csv"));
  for (const auto& e : fs::directory_iterator(t.dir() + "/web/club"))
    EXPECT_FALSE(e.path().filename().string().ends_with(".tmp")) << e.path();

  EXPECT_EQ(tool(t.dir(), "publish KLUB").status, 2);
  EXPECT_EQ(tool(t.dir(), "publish KLUB x out2").status, 2);
  EXPECT_EQ(tool(t.dir(), "publish KLUB 100 out2").status, 2);
  EXPECT_EQ(tool(t.dir(), "publish KLUB 5 out2").status, 1);
  EXPECT_EQ(tool(t.dir(), "publish NONE out2").status, 1);
  EXPECT_FALSE(fs::exists(t.dir() + "/out2"));  // nothing written when nothing can be published
}

TEST(PublishOptions, CommandLineOptionsAreTakenOutOfTheArguments) {
  struct Case {
    std::vector<std::string> args, rest;
    std::string language;
    NamesShown names;
    bool ok;
  } cases[] = {
      {{"KLUB", "site"}, {"KLUB", "site"}, "", NamesShown::Full, true},
      {{"--lang", "en", "KLUB", "1", "site"}, {"KLUB", "1", "site"}, "en", NamesShown::Full, true},
      {{"KLUB", "--names=codes", "site", "--lang=EN"},
       {"KLUB", "site"},
       "EN",
       NamesShown::Codes,
       true},
      {{"--names", "initials", "KLUB", "site"}, {"KLUB", "site"}, "", NamesShown::Initials, true},
      {{"--lang", "nl", "KLUB", "site"}, {"KLUB", "site"}, "nl", NamesShown::Full, true},
      {{"--names", "first", "KLUB", "site"}, {}, "", NamesShown::Full, false},
      {{"--lang", "english", "KLUB", "site"}, {}, "", NamesShown::Full, false},
      {{"--lang", "e1", "KLUB", "site"}, {}, "", NamesShown::Full, false},
      {{"KLUB", "site", "--lang"}, {}, "", NamesShown::Full, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    std::string language, error;
    NamesShown names = NamesShown::Full;
    const bool ok = takePublishOptions(args, language, names, error);
    const std::string label = c.args.front() + " " + c.args.back();
    EXPECT_EQ(ok, c.ok) << label;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << label;
      continue;
    }
    EXPECT_EQ(args, c.rest) << label;
    EXPECT_EQ(language, c.language) << label;
    EXPECT_EQ(names, c.names) << label;
  }
}

// Initials: the first letters of the given names, then the last name's first letter, the small
// words before a last name left out; codes: the short code, the player's number without one.
TEST(PublishOptions, NamesAsTheClubAllows) {
  struct Case {
    const char* naam;
    const char* kort;
    const char* initials;
    const char* code;
  } cases[] = {
      {"Jansen, P.", "JA", "P. J.", "JA"},
      {"de Vries, K.", "VR", "K. V.", "VR"},
      {"Jan Pieter de Boer", "JB", "J.P. B.", "JB"},
      {"van der Meer", "VM", "M.", "VM"},
      {"Andr\x82", "  ", "A.", "7"},
      {"Kees \"K\" O'Neil", "KO", "K.K. O.", "KO"},
      {"", "", "", "7"},
  };
  for (const auto& c : cases) {
    SPELERREC60 s{};
    s.NAAM = std::string(c.naam) + std::string(20 - std::string(c.naam).size(), ' ');
    s.KORT = c.kort;
    EXPECT_EQ(shownName(s, 7, NamesShown::Initials), c.initials) << c.naam;
    EXPECT_EQ(shownName(s, 7, NamesShown::Codes), c.code) << c.naam;
    EXPECT_EQ(shownName(s, 7, NamesShown::Full), std::string(c.naam)) << c.naam;
  }
}

// With initials or codes no file of the published set holds a member's name, and the pages,
// the JSON and the CSV show what was chosen in its place.
TEST(PublishOptions, NamesModeReachesEveryFile) {
  test::TestApp t;
  Klub k(t.dir(), true);
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  const char* fullNames[] = {"Boer", "Piet", "Neil", "Andr"};
  for (NamesShown mode : {NamesShown::Initials, NamesShown::Codes}) {
    PublishOptions o;
    o.names = mode;
    const auto files = publishFiles(in, programTexts(), kMade, o);
    for (const auto& f : files)
      for (const char* n : fullNames) EXPECT_EQ(f.bytes.find(n), std::string::npos) << f.name;
    const std::string& csv = file(files, "KLUB-1-standings.csv")->bytes;
    const std::string& page = file(files, "KLUB-1.html")->bytes;
    if (mode == NamesShown::Initials) {
      EXPECT_NE(csv.find("\r\n1,1,2,1,J. B.,Delft,JB,"), std::string::npos) << csv;
      EXPECT_NE(tableRows(page, "standings")[1][2].find("J. B."), std::string::npos);
    } else {
      EXPECT_NE(csv.find("\r\n3,4,4,4,4,Ede,,"), std::string::npos) << csv;
      EXPECT_NE(tableRows(page, "standings")[2][2].find("KO"), std::string::npos);
    }
  }
}

// The tool: the language and the names asked for, the page saying its language; a language
// without texts or a names mode it does not know is refused and nothing is written.
TEST(PublishTool, LanguageAndNamesOptions) {
  test::TestApp t;
  Klub k(t.dir(), true);
  ASSERT_EQ(tool(t.dir(), "publish --lang en --names codes KLUB site").status, 0);
  const std::string page = slurp(t.dir() + "/site/KLUB-1.html");
  EXPECT_NE(page.find("<html lang=\"en\">"), std::string::npos);
  EXPECT_EQ(page.find("Boer"), std::string::npos);
  EXPECT_NE(slurp(t.dir() + "/site/index.html").find("<html lang=\"en\">"), std::string::npos);
  ASSERT_EQ(tool(t.dir(), "publish KLUB nl").status, 0);
  EXPECT_NE(slurp(t.dir() + "/nl/KLUB-1.html").find("<html lang=\"nl\">"), std::string::npos);
  ASSERT_EQ(shell("cd '" + t.dir() + "' && DAMCLUB_LANG=en '" + std::string(DAM_BINARY_DIR) +
                  "/damclub-tool' publish KLUB en 2>/dev/null")
                .status,
            0);
  EXPECT_NE(slurp(t.dir() + "/en/KLUB-1.html").find("<html lang=\"en\">"), std::string::npos);
  // The program's language without a file of its own falls back to Dutch, as the program does.
  ASSERT_EQ(shell("cd '" + t.dir() + "' && DAMCLUB_LANG=fr '" + std::string(DAM_BINARY_DIR) +
                  "/damclub-tool' publish KLUB fr-env 2>/dev/null")
                .status,
            0);
  EXPECT_NE(slurp(t.dir() + "/fr-env/KLUB-1.html").find("<html lang=\"nl\">"), std::string::npos);

  EXPECT_EQ(tool(t.dir(), "publish --lang fr KLUB fr").status, 1);  // no MIRADOLE.FR anywhere
  EXPECT_EQ(tool(t.dir(), "publish --lang french KLUB fr").status, 2);
  EXPECT_EQ(tool(t.dir(), "publish --names some KLUB fr").status, 2);
  EXPECT_FALSE(fs::exists(t.dir() + "/fr"));
}

// A competition `name` with one group in use, titled `title`, its record empty.
struct OneGroup {
  std::unique_ptr<DAMHOOFD60> a = std::make_unique<DAMHOOFD60>();
  std::unique_ptr<DAMKOMP60> b = std::make_unique<DAMKOMP60>();
};
OneGroup oneGroup(const char* name, const char* title) {
  OneGroup g;
  g.a->NAAM_VELDORAN = name;
  g.a->AANTAL_VELDORANS = 1;
  g.a->SUBKOMP[1].NAAM = title;
  g.a->SUBKOMP[1].INGEBRUIK = true;
  bool pas = true;
  INIT(*g.b, pas);
  return g;
}

// The visible text of a page: everything outside its tags, the style and the title.
std::string visibleText(const std::string& html) {
  std::string body = html.substr(html.find("<body>"));
  std::string out;
  bool inTag = false;
  for (char ch : body) {
    if (ch == '<') inTag = true;
    if (!inTag) out += ch;
    if (ch == '>') {
      inTag = false;
      out += ' ';
    }
  }
  return out;
}

bool hasWord(const std::string& text, const std::string& word) {
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const auto isLetter = [](char ch) {
      return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    };
    const bool before = at > 0 && isLetter(text[at - 1]);
    const bool after = at + word.size() < text.size() && isLetter(text[at + word.size()]);
    if (!before && !after) return true;
  }
  return false;
}

// In English every word of the pages comes from the English texts: the headings, the column
// heads, the notes and links; no Dutch word of the Dutch pages is left.
TEST(PublishLanguage, EnglishPagesHoldNoDutchWord) {
  test::TestApp t;
  Klub k(t.dir(), false);
  put(t.dir() + "/KLUB@3.1", {4, 1, 2, 5});  // round 3 being played, 3 sits out
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  Texts en, nl = programTexts();
  loadLanguageFile(en, test::builtLanguageFile("en"));
  PublishOptions o;
  o.lang = "en";
  const auto english = publishFiles(in, en, kMade, o);
  const auto dutch = publishFiles(in, nl, kMade);
  const int words[] = {
      txt::PAGE_STANDINGS,       txt::PAGE_COMPUTED_AT,      txt::PAGE_RESULTS,
      txt::PAGE_MADE_AT,         txt::PAGE_PLAYERS,          txt::PAGE_LINK_STANDINGS,
      txt::PAGE_LINK_CROSS,      txt::PAGE_LINK_ROUNDS,      txt::PAGE_COL_PREVIOUS,
      txt::PAGE_COL_WHITE,       txt::PAGE_COL_BLACK,        txt::PAGE_COL_RESULT,
      txt::PAGE_NOW_PLAYED,      txt::PAGE_SITS_OUT,         txt::PAGE_GAMES,
      txt::PAGE_COL_COLOUR,      txt::PAGE_COL_OPPONENT,     txt::PAGE_COL_SCORE,
      txt::PAGE_COL_PLACE_AFTER, txt::CROSS_TABLE_TITLE,     txt::CROSS_NAME,
      txt::CROSS_PLACE,          txt::ROUND_RESULTS_HEADING, txt::GAME_LABEL,
      txt::PRINTED_POSTPONED,    txt::PROGRESS_CHART_TITLE,  txt::PAGE_CHART_NOTE};
  std::string englishText, dutchText;
  for (const char* page : {"index.html", "KLUB-1.html", "KLUB-1-p4.html"}) {
    const std::string& h = file(english, page)->bytes;
    EXPECT_NE(h.find("<html lang=\"en\">"), std::string::npos) << page;
    englishText += visibleText(h);
    dutchText += visibleText(file(dutch, page)->bytes);
  }
  for (int nr : words) {
    const std::string e = utf8Trimmed(en[nr]), d = utf8Trimmed(nl[nr]);
    ASSERT_FALSE(e.empty()) << nr;
    EXPECT_TRUE(englishText.find(e) != std::string::npos) << "text " << nr << ": " << e;
    EXPECT_TRUE(dutchText.find(d) != std::string::npos) << "text " << nr << ": " << d;
  }
  for (const char* dutchWord : {"Stand", "Uitslagen", "Uitslag", "Wit", "Zwart", "Gemaakt",
                                "berekend", "spelers", "kruistabel", "Partij", "uitgesteld", "Naam",
                                "Woonplaats", "Vor", "Ronde", "ronde", "Kleur", "Vrij"})
    EXPECT_FALSE(hasWord(englishText, dutchWord)) << dutchWord;
}

// The newest stored round with a game without a result opens the group page: its games
// (a pair without a partner is no game) and who sits out, before the standings; the index page
// names the round. A round whose games all have results is not shown there.
TEST(PublishNextRound, TheRoundBeingPlayedComesFirst) {
  test::TestApp t;
  Klub k(t.dir(), true);
  put(t.dir() + "/KLUB@3.1", {4, 1, 2, 5});  // 4 - 1 not played yet; 2 with the empty slot 5
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  auto files = publishFiles(in, programTexts(), kMade);
  const std::string& h = file(files, "KLUB-1.html")->bytes;
  const auto next = h.find("<h2>Nu aan de beurt: ronde 3</h2>");
  const auto standings = h.find("<h2>Stand</h2>");
  ASSERT_NE(next, std::string::npos);
  EXPECT_LT(next, standings);
  EXPECT_LT(h.find("<h1>"), next);
  // Game numbers run on by 4 div 2 per round: round 3 starts at game 5.
  EXPECT_EQ(tableRows(h, "round", next), (Rows{{"Partij", "Wit", "Zwart", "Uitslag"},
                                               {"5", "4 André", "1 Jan &lt;de&gt; Boer", "-"}}));
  const std::string out = h.substr(h.find("<p class=\"out\">", next));
  EXPECT_LT(h.find("<p class=\"out\">", next), standings);
  EXPECT_TRUE(
      out.starts_with("<p class=\"out\">Vrij of afwezig: <a href=\"KLUB-1-p2.html\">Piet "
                      "&amp; Co</a>, <a href=\"KLUB-1-p3.html\">Kees"))
      << out.substr(0, 200);
  EXPECT_NE(file(files, "index.html")->bytes.find("Nu aan de beurt: ronde 3"), std::string::npos);
  EXPECT_NE(file(files, "index.json")->bytes.find("\"playing\": 3,"), std::string::npos);

  // Every game of the newest round has a result: the page opens with the standings.
  put(t.dir() + "/KLUB@3.1", {1, 3});
  PublishInput done;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, done, error)) << error;
  files = publishFiles(done, programTexts(), kMade);
  EXPECT_EQ(file(files, "KLUB-1.html")->bytes.find("Nu aan de beurt"), std::string::npos);
  EXPECT_EQ(file(files, "index.html")->bytes.find("Nu aan de beurt"), std::string::npos);
  EXPECT_NE(file(files, "index.json")->bytes.find("\"playing\": null,"), std::string::npos);
}

// A player's page: his line of the standings, his games in round order with his points and
// place after each round, and the game entered in the matrix apart; his name in the standings
// and the cross table links to it. Worked out by hand (points 3/1/0, key 1000 * points - 10 *
// games, rounded): after round 1 Jan and Kees 2990 share place 1, Piet and André -10 place 3;
// after round 2 Jan and Kees 3980, Piet and André (postponed) still -10 at 3. Now, with André's
// win over Jan entered in the matrix: Kees 3980, Jan 3970, André 2980, Piet -10.
TEST(PublishPlayer, GamesInRoundOrderAndTheMatrixGameApart) {
  test::TestApp t;
  Klub k(t.dir(), false);
  setGame(*k.b, 4, 1, RES_WINST, RES_VERLIES);
  put(t.dir() + "/KLUB.1", encoded(*k.b));
  fs::remove(t.dir() + "/klub@3.1");  // 4 - 1 has no round
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "KLUB", {}, in, error)) << error;
  const auto files = publishFiles(in, programTexts(), kMade);
  const OutFile* page = file(files, "KLUB-1-p4.html");
  ASSERT_NE(page, nullptr);
  const std::string& h = page->bytes;
  EXPECT_NE(h.find("<h1>André</h1>"), std::string::npos);
  // SB: the win over Jan (4 points) counts 2 times his points. The town goes under the name
  // on a phone, as in the group's standings.
  EXPECT_EQ(tableRows(h, "standings"),
            (Rows{{"Pl.", "Vor.", "Naam", "Woonplaats", "Par", "+", "=", "-", "Pnt", "SB"},
                  {"3", "(4)", "André|Ede", "Ede", "2", "1", "0", "1", "3", "8"}}));
  EXPECT_EQ(tableRows(h, "games"),
            (Rows{{"Ronde", "Kleur", "Tegenstander", "Uitslag", "Punten", "Plaats"},
                  {"1", "Zwart", "Kees &quot;K&quot; O&#39;Neil", "0 - 2", "0", "3"},
                  {"2", "Zwart", "Piet &amp; Co", "uitgesteld", "0", "3"}}));
  EXPECT_NE(h.find("<h3>Partijen zonder ronde (uit de matrix)</h3>"), std::string::npos);
  EXPECT_EQ(tableRows(h, "games apart"),
            (Rows{{"Tegenstander", "Uitslag"}, {"Jan &lt;de&gt; Boer", "2 - 0"}}));
  EXPECT_NE(h.find("<a href=\"KLUB-1-p1.html\">Jan"), std::string::npos);  // the opponent's page

  const std::string& jan = file(files, "KLUB-1-p1.html")->bytes;
  EXPECT_EQ(tableRows(jan, "games"),
            (Rows{{"Ronde", "Kleur", "Tegenstander", "Uitslag", "Punten", "Plaats"},
                  {"1", "Zwart", "Piet &amp; Co", "2 - 0", "3", "1"},
                  {"2", "Wit", "Kees &quot;K&quot; O&#39;Neil", "1 - 1", "4", "1"}}));

  const std::string& group = file(files, "KLUB-1.html")->bytes;
  const std::string standings = group.substr(group.find("<table class=\"standings\">"));
  const std::string cross = group.substr(group.find("<table class=\"cross\">"));
  EXPECT_NE(standings.find("<a href=\"KLUB-1-p4.html\">André</a>"), std::string::npos);
  EXPECT_NE(cross.find("<a href=\"KLUB-1-p4.html\"><span class=\"full\">André</span>"),
            std::string::npos);
}

// A player who has played no game yet has a page saying so under the games' heading, in the
// pages' language, and no table of games.
TEST(PublishPlayer, APlayerWithoutGamesSaysSo) {
  test::TestApp t;
  auto [a, b] = oneGroup("NIEUW", "Groep");
  b->AANTAL_SPELERS = 2;
  b->SPELER[1].NAAM = "Jansen, P.";
  b->SPELER[2].NAAM = "Vos, L.";
  put(t.dir() + "/NIEUW.K60", encoded(*a));
  put(t.dir() + "/NIEUW.1", encoded(*b));
  PublishInput in;
  std::string error;
  ASSERT_TRUE(loadForPublishing(t.os, "NIEUW", {}, in, error)) << error;
  for (const char* lang : {"nl", "en"}) {
    SCOPED_TRACE(lang);
    const bool english = std::string(lang) == "en";
    Texts VT = programTexts();
    if (english) loadLanguageFile(VT, test::builtLanguageFile("en"));
    PublishOptions o;
    o.lang = lang;
    const auto files = publishFiles(in, VT, kMade, o);
    const std::string& h = file(files, "NIEUW-1-p1.html")->bytes;
    const std::string none = english ? "No games yet" : "Nog geen partijen";
    EXPECT_NE(h.find("</h2>\n<p class=\"none\">" + none + "</p>"), std::string::npos) << h;
    EXPECT_EQ(h.find("<table class=\"games"), std::string::npos);
  }
}

// The progress chart places every player by the standings of the group's own system after
// each round, shared places shared, and its last column is the standings table.
TEST(PublishProgress, PlacesByTheGroupsOwnStandings) {
  struct Game {
    int w, z, res;  // white's game points
  };
  struct Case {
    const char* label;
    uint8_t system;
    int players;
    std::vector<std::vector<Game>> rounds;
    std::vector<std::vector<int>> places;  // per player, after each round
  } cases[] = {
      // Moyenne (points per game): after 1, 1 and 3 have 2.0, the others 0 (5 has no game);
      // after 2, 5 2.0, 3 1.5, 1 1.0, 2 0.5, 4 0. By points 1 and 5 (2) would share place 2.
      {"moyenne",
       3,
       5,
       {{{1, 2, 2}, {3, 4, 2}}, {{5, 1, 2}, {2, 3, 1}}},
       {{1, 3}, {3, 4}, {1, 2}, {3, 5}, {3, 1}}},
      // Keizer: after 1, the two winners beat players of equal value and share place 1; after
      // 2, 1 beat 2 and 3, 3 beat 4 and 4 beat 2: 3's win is worth more than 4's, so 3 is
      // second and 4 third, where by points (2 each) they would share.
      {"Keizer",
       1,
       4,
       {{{1, 2, 2}, {3, 4, 2}}, {{1, 3, 2}, {4, 2, 2}}},
       {{1, 1}, {3, 4}, {1, 2}, {3, 3}}},
  };
  for (const auto& c : cases) {
    test::TestApp t;
    auto [a, b] = oneGroup("PROG", "Groep");
    b->SOORTKOMP = c.system;
    b->MOYWRDTEG = 0;
    b->MINWED = 0;
    b->DRUKVORNOT = false;
    b->DRUKPLAATS = false;
    b->AANTAL_SPELERS = static_cast<uint8_t>(c.players);
    for (int p = 1; p <= c.players; ++p) {
      b->SPELER[p].NAAM =
          std::string("Speler ") + static_cast<char>('A' + p - 1) + std::string(12, ' ');
      b->SPELER[p].KORT = std::string(1, static_cast<char>('A' + p - 1)) + "X";
    }
    for (std::size_t r = 0; r < c.rounds.size(); ++r) {
      std::vector<uint8_t> bytes;
      for (const Game& g : c.rounds[r]) {
        setGame(*b, g.w, g.z, static_cast<uint8_t>(g.res), static_cast<uint8_t>(2 - g.res));
        bytes.push_back(static_cast<uint8_t>(g.w));
        bytes.push_back(static_cast<uint8_t>(g.z));
      }
      put(t.dir() + "/PROG@" + std::to_string(r + 1) + ".1", bytes);
    }
    b->GESORTEERD = false;
    put(t.dir() + "/PROG.K60", encoded(*a));
    put(t.dir() + "/PROG.1", encoded(*b));
    PublishInput in;
    std::string error;
    ASSERT_TRUE(loadForPublishing(t.os, "PROG", {}, in, error)) << error;
    const std::string h = file(publishFiles(in, programTexts(), kMade), "PROG-1.html")->bytes;
    std::map<std::string, std::string> drawn;
    for (std::size_t at = h.find("data-code=\""); at != std::string::npos;
         at = h.find("data-code=\"", at + 1)) {
      const std::string code = h.substr(at + 11, 2);
      const auto pl = h.find("data-places=\"", at) + 13;
      drawn[code] = h.substr(pl, h.find('"', pl) - pl);
    }
    for (int p = 1; p <= c.players; ++p) {
      std::string want;
      for (int place : c.places[static_cast<std::size_t>(p - 1)])
        want += (want.empty() ? "" : " ") + std::to_string(place);
      EXPECT_EQ(drawn[std::string(1, static_cast<char>('A' + p - 1)) + "X"], want)
          << c.label << " player " << p;
    }
    // The last column against the table: row by row, a blank place is the one above it.
    std::string place;
    for (const auto& row : tableRows(h, "standings")) {
      if (row[0] == "Pl.") continue;
      if (!row[0].empty()) place = row[0];
      const std::string code = std::string(1, row[1][7]) + "X";  // "Speler C": CX
      const std::string& line = drawn[code];
      EXPECT_EQ(line.substr(line.rfind(' ') + 1), place) << c.label << " " << row[1];
    }
  }
}

// SEIZOEN: a Keizer group of twelve, round 1 played; with `nextRound` a round 2 is paired and
// not yet played (players 10 and 12 sit it out).
void writeSeason(const std::string& dir, bool nextRound) {
  auto [a, b] = oneGroup("SEIZOEN", "Hoofdgroep najaar 26");
  b->SOORTKOMP = 1;
  b->AANTAL_SPELERS = 12;
  b->DRUKPLAATS = true;
  b->DRUKVORNOT = true;
  for (int p = 1; p <= 12; ++p) {
    auto& s = b->SPELER[p];
    std::string n = "Vandenbroucke-" + std::to_string(p) + ", W.";
    s.NAAM = n.substr(0, 20);
    s.PLAATS = "Zoetermeer";
    s.KORT = std::string(1, static_cast<char>('A' + p - 1)) + "X";
    s.VOR_PLAATS = static_cast<uint8_t>(13 - p);
    for (int q = 1; q <= MAXSPEL; ++q) s.RESULT[q] = RES_GEEN;
  }
  std::vector<uint8_t> round;
  for (int p = 1; p <= 12; p += 2) {
    setGame(*b, p, p + 1, p % 3 ? RES_WINST : RES_REMISE, p % 3 ? RES_VERLIES : RES_REMISE);
    round.push_back(static_cast<uint8_t>(p));
    round.push_back(static_cast<uint8_t>(p + 1));
  }
  b->GESORTEERD = false;
  put(dir + "/SEIZOEN.K60", encoded(*a));
  put(dir + "/SEIZOEN.1", encoded(*b));
  put(dir + "/SEIZO@1.1", round);
  if (nextRound) put(dir + "/SEIZO@2.1", {1, 3, 2, 4, 5, 7, 6, 8, 9, 11});
}

// A group of twelve with the widest columns (previous place, town, Keizer values, full-length
// names) laid out by a headless Chromium at phone and desktop widths: the document is never
// wider than the window. The screenshots are kept in the build folder for a look.
TEST(PublishBrowser, TwelvePlayerPageFitsPhoneAndDesktop) {
  test::TestApp t;
  writeSeason(t.dir(), false);
  ASSERT_EQ(tool(t.dir(), "publish SEIZOEN site").status, 0);

  const std::string shots = std::string(DAM_BINARY_DIR) + "/publish-screenshots";
  const ToolRun r =
      shell("bash '" + std::string(DAM_SOURCE_DIR) + "/tests/publish/browser_layout.sh' '" +
            t.dir() + "/site/SEIZOEN-1.html' '" + shots + "' 2>&1");
  if (r.status == 77) GTEST_SKIP() << "no Chromium (make test installs it)";
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("width=390 inner=390 scroll=390 "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("width=1280 inner=1280 scroll=1280 "), std::string::npos) << r.out;
  // Every table fits without scrolling of its own, on the phone too.
  EXPECT_NE(r.out.find("width=390 inner=390 scroll=390 boxes=0"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("width=1280 inner=1280 scroll=1280 boxes=0"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::file_size(shots + "/390.png") > 1000);
  EXPECT_TRUE(fs::file_size(shots + "/1280.png") > 1000);
  EXPECT_TRUE(fs::file_size(shots + "/print.pdf") > 1000);
}

// In English, with the round being played on top, the group page and a player's page read at
// phone and desktop widths: nothing wider than the window, no name broken inside a word, every
// round table with its heads (the round being played and rounds 1 and 2 below).
TEST(PublishBrowser, EnglishNextRoundAndPlayerPageAtPhoneWidth) {
  test::TestApp t;
  writeSeason(t.dir(), true);
  ASSERT_EQ(tool(t.dir(), "publish --lang en SEIZOEN site").status, 0);
  const std::string shots = std::string(DAM_BINARY_DIR) + "/publish-screenshots-en";
  for (const char* page : {"SEIZOEN-1.html", "SEIZOEN-1-p1.html"}) {
    const ToolRun r =
        shell("bash '" + std::string(DAM_SOURCE_DIR) + "/tests/publish/browser_layout.sh' '" +
              t.dir() + "/site/" + page + "' '" + shots + "/" + page + "' 2>&1");
    if (r.status == 77) GTEST_SKIP() << "no Chromium (make test installs it)";
    EXPECT_EQ(r.status, 0) << page << r.out;
    for (const char* w : {"390", "1280"}) {
      const std::string at = std::string("width=") + w + " ";
      EXPECT_NE(r.out.find(at + "inner=" + w + " scroll=" + w + " boxes=0"), std::string::npos)
          << page << r.out;
      EXPECT_NE(r.out.find(at + "broken=0\n"), std::string::npos) << page << r.out;
    }
    if (std::string(page) == "SEIZOEN-1.html") {
      EXPECT_NE(r.out.find("width=390 rounds=3/3\n"), std::string::npos) << r.out;
    }
  }
}

}  // namespace
}  // namespace dam
