// The series print over a competition with sub-competitions 1, 2, 5 and 7 in use: which are
// printed, in which order, what is written back and what is loaded afterwards.
#include "reports/series_print.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "competition/comp_files.h"
#include "core/init.h"
#include "store/codec.h"
#include "support/memory_printer.h"
#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

std::string nm(const std::string& s) { return s + std::string(20 - s.size(), ' '); }

struct Series : ::testing::Test {
  test::TestApp t;
  App& app = t.app;
  Globals& g = app.g;
  platform::MemoryPrinter& prn = t.os.memPrinter();

  Series() {
    t.loadTexts();
    initIolib(app.ui);
    VIDSTD(app.ui);
    g.P_COMPR = "\x0f";
    g.P_NORM = "\x12\x14";
    g.P_BREED = "\x0e";
    g.A.NAAM_VELDORAN = "CLUB";
    for (int k : {1, 2, 5, 7}) {
      g.A.SUBKOMP[k].NAAM = "Groep " + std::to_string(k);
      g.A.SUBKOMP[k].INGEBRUIK = true;
      ++g.A.AANTAL_VELDORANS;
      writeSub(k);
    }
    g.SUBNR = 1;
    EXPECT_TRUE(LAADSUB(app, 1));
  }
  // Sub-competition k on disk: two players, the first beat the second, standings not computed.
  void writeSub(int k) {
    auto b = std::make_unique<DAMKOMP60>();
    bool pas = true;
    INIT(*b, pas);
    b->AANTAL_SPELERS = 2;
    b->SPELER[1].NAAM = nm("Eerste " + std::to_string(k));
    b->SPELER[2].NAAM = nm("Tweede " + std::to_string(k));
    b->SPELER[1].RESULT[2] = 2;
    b->SPELER[2].RESULT[1] = 0;
    ASSERT_EQ(t.os.writeFile(subFileName(g, k), encoded(*b)), platform::FileStatus::Ok);
  }
  std::unique_ptr<DAMKOMP60> readSub(int k) {
    std::vector<uint8_t> bytes;
    auto b = std::make_unique<DAMKOMP60>();
    EXPECT_EQ(t.os.readFile(subFileName(g, k), bytes), platform::FileStatus::Ok);
    EXPECT_TRUE(decode(bytes, *b));
    return b;
  }
  // The sub-competitions whose standings were printed, in printing order (by their titles).
  std::vector<int> printed() const {
    std::vector<int> v;
    const std::string mark = "\r\n\x0eGroep ";
    for (std::size_t at = prn.bytes.find(mark); at != std::string::npos;
         at = prn.bytes.find(mark, at + 1))
      v.push_back(prn.bytes[at + mark.size()] - '0');
    return v;
  }
};

TEST_F(Series, PrintsTheSubCompetitionsInUseAndReloadsTheFirstOne) {
  g.B.SPELER[1].NAAM = nm("Gewijzigd");  // a change not yet saved
  t.term.type("2").enter().type("7").enter();
  SERIEPRINT(app);
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(printed(), (std::vector<int>{2, 5, 7}));
  // Each printed one was written back with its computed standings.
  for (int k : {2, 5, 7}) EXPECT_TRUE(readSub(k)->GESORTEERD) << k;
  // The one loaded before was written before the series and is loaded again.
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), nm("Gewijzigd"));
  EXPECT_EQ(readSub(1)->SPELER[1].NAAM.str(), nm("Gewijzigd"));
  // The printout is the full standings with the cross table.
  EXPECT_NE(prn.bytes.find(" 1( 1) " + nm("Eerste 7") + " *  2  "), std::string::npos);
}

TEST_F(Series, TheFirstQuestionStandsOnARowOfItsOwn) {
  app.ui.con.GOTOXY(1, 10);
  app.ui.con.write(std::string(79, 'x'));          // what the report heading's questions left there
  EXPECT_THROW(SERIEPRINT(app), ScriptExhausted);  // waiting in the list
  const std::string q = cp437ToUtf8(app.VT[txt::SERIES_FROM_SUB]);
  EXPECT_EQ(t.term.row(10).substr(0, q.size()), q);
  EXPECT_EQ(t.term.row(10).find('x'), std::string::npos);
}

TEST_F(Series, FirstAndLastTheSame) {
  t.term.type("5").enter().type("5").enter();
  SERIEPRINT(app);
  EXPECT_EQ(printed(), (std::vector<int>{5}));
  EXPECT_EQ(g.SUBNR, 1);
}

TEST_F(Series, StartingAtTheLoadedOneUsesItAsItIs) {
  g.SUBNR = 2;
  ASSERT_TRUE(LAADSUB(app, 2));
  g.B.SPELER[1].NAAM = nm("In geheugen");
  t.term.type("2").enter().type("5").enter();
  SERIEPRINT(app);
  EXPECT_EQ(printed(), (std::vector<int>{2, 5}));
  EXPECT_NE(prn.bytes.find(nm("In geheugen")), std::string::npos);  // not read again first
  EXPECT_EQ(g.SUBNR, 2);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), nm("In geheugen"));
}

TEST_F(Series, NothingPrintedAfterEscOrABackwardRange) {
  const auto before = readSub(1);
  t.term.esc();
  SERIEPRINT(app);
  t.term.type("5").enter().type("2").enter();
  SERIEPRINT(app);
  t.term.type("5").enter().esc();
  SERIEPRINT(app);
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(prn.bytes, "");
  EXPECT_EQ(g.SUBNR, 1);
  EXPECT_EQ(encoded(*readSub(1)), encoded(*before));
}

TEST_F(Series, AMissingFileIsLeftOutAndNothingIsSavedUnderItsNumber) {
  ASSERT_TRUE(t.os.removeFile(subFileName(g, 5)));
  t.term.type("2").enter().type("7").enter();
  t.term.type(" ");  // answers the window about the missing file
  SERIEPRINT(app);
  EXPECT_EQ(t.term.pending(), 0u);
  EXPECT_EQ(printed(), (std::vector<int>{2, 7}));
  EXPECT_FALSE(t.os.exists(subFileName(g, 5)));
  EXPECT_EQ(g.SUBNR, 1);
}

TEST_F(Series, APreviousRankingListOnViewIsPutBack) {
  g.B.SPELER[1].NAAM = nm("Oude stand");
  g.SUBNR = 100;  // the view of sub-competition 1, held in memory only
  t.term.type("2").enter().type("2").enter();
  SERIEPRINT(app);
  EXPECT_EQ(printed(), (std::vector<int>{2}));
  EXPECT_EQ(g.SUBNR, 100);
  EXPECT_EQ(g.B.SPELER[1].NAAM.str(), nm("Oude stand"));
  EXPECT_EQ(readSub(1)->SPELER[1].NAAM.str(), nm("Eerste 1"));  // the view is never saved
}

}  // namespace
}  // namespace dam
