// The terminal going away at any moment: every operation of both menus is walked on the scripted
// console, and at each key wait in turn the session ends (hang-up) in place of the key. After each
// run every file of the folder is its bytes from before the walk or a whole record that the walk,
// run to its end, wrote there (at its end or on the way, as a step its operation completed);
// nothing is written under another number or outside the folder. On the entry screens (names,
// results, the matrix, the schedule editor) the files after a hang-up hold exactly the entries
// finished before it. The same walks killed outright (SIGKILL) at random moments leave every file
// whole, old or new.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "core/init.h"
#include "platform/backup.h"
#include "platform/journal.h"
#include "shell/shell.h"
#include "store/codec.h"
#include "store/old_format.h"
#include "store/store.h"
#include "support/memory_printer.h"
#include "support/script_terminal.h"
#include "support/test_app.h"

namespace dam {
namespace {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, Bytes>;

// The session ends at the n-th key the program waits for (0: never), as the hang-up signal does:
// the key wait throws instead of handing the key over.
class HangUpAt : public Terminal {
 public:
  HangUpAt(Terminal& inner, int n) : inner(inner), at(n) {}
  void show(const Cells& cells, int x, int y, bool cursorVisible) override {
    inner.show(cells, x, y, cursorVisible);
  }
  std::optional<InputEvent> poll(int timeoutMs) override {
    auto e = inner.poll(timeoutMs);
    if (e && onWait) onWait();
    if (e && ++keys == at) throw SessionGone{};
    return e;
  }
  std::function<void()> onWait;  // at each key wait, before the key is handed over
  void bell() override { inner.bell(); }
  int lastMode() const override { return inner.lastMode(); }
  int keys = 0;

 private:
  Terminal& inner;
  int at;
};

// The folder, keeping every version of a file that the program wrote whole.
class RecordingOs : public test::TestOs {
 public:
  platform::FileStatus writeFile(const std::string& name, std::span<const uint8_t> data) override {
    const auto st = TestOs::writeFile(name, data);
    if (st == platform::FileStatus::Ok) written[name].emplace_back(data.begin(), data.end());
    return st;
  }
  std::map<std::string, std::vector<Bytes>> written;
};

struct Run {
  ScriptTerminal term;
  HangUpAt hang;
  Console con;
  RecordingOs os;
  App app;
  // At each key wait: the records a hang-up there would write (the save point), by file.
  std::map<std::string, std::vector<Bytes>> savePoints;
  explicit Run(int n) : hang(term, n), con(hang), app(con, os) {
    hang.onWait = [this] {
      const SavePoint& s = app.g.saved;
      const std::string name = s.A->NAAM_VELDORAN.str();
      savePoints[name + ".K60"].push_back(encoded(*s.A));
      if (s.SUBNR >= 1 && s.SUBNR <= AANTAL_SUB)
        savePoints[name + "." + std::to_string(s.SUBNR)].push_back(encoded(*s.B));
    };
  }
};

// The competition CLUB: group 1 a moyenne group without the opponents' weight (the cross table
// shows it as a variant), with one round played; group 2 a damaged file; group 3 a points group;
// group 4 the totals of the three, without a file yet.
// Beside it an old-format competition OLD to convert.
Files fixture() {
  Files f;
  auto a = std::make_unique<DAMHOOFD60>();
  a->NAAM_VELDORAN = "CLUB";
  for (int k : {1, 2, 3, 4}) {
    a->SUBKOMP[k].INGEBRUIK = true;
    a->SUBKOMP[k].NAAM = "Groep " + std::to_string(k);
  }
  // Group 4 is the totals of 1 to 3, not consolidated yet (no file).
  a->SUBKOMP[4].TELKOMP = true;
  a->SUBKOMP[4].TELVAN = 1;
  a->SUBKOMP[4].TELTOT = 3;
  a->AANTAL_VELDORANS = 4;
  a->LSUB = 1;
  f["CLUB.K60"] = encoded(*a);
  for (int k : {1, 3}) {
    auto b = std::make_unique<DAMKOMP60>();
    bool pasvor = true;
    INIT(*b, pasvor);
    b->AANTAL_SPELERS = 4;
    for (int p = 1; p <= 4; ++p) {
      b->SPELER[p].NAAM = std::string("Speler ") + static_cast<char>('A' + p - 1);
      b->SPELER[p].KORT = std::string("S") + static_cast<char>('A' + p - 1);
      b->SPELER[p].VOR_PLAATS = 51;
    }
    if (k == 1) {
      b->SOORTKOMP = 3;
      b->MOYWRDTEG = 0;
      b->SPELER[1].RESULT[2] = 2;
      b->SPELER[2].RESULT[1] = 0;
      b->SPELER[3].RESULT[4] = 1;
      b->SPELER[4].RESULT[3] = 1;
      recountGames(*b, false);
      f["CLUB@1.1"] = {1, 2, 3, 4};
    }
    f["CLUB." + std::to_string(k)] = encoded(*b);
  }
  f["CLUB.2"] = Bytes(100, 7);

  DAMHOOFD oh;
  oh.AANTAL_VELDORANS = 1;
  oh.NAAM_VELDORAN = "OLD";
  oh.NAAM_SUBKOMP[1] = "Oud";
  Bytes ohb(SIZE_DAMHOOFD);
  encode(oh, ohb);
  f["OLD.khf"] = ohb;
  auto ok = std::make_unique<DAMKOMP>();
  ok->AANTAL_SPELERS = 2;
  ok->SPELER[1].NAAM = "Oud A";
  ok->SPELER[2].NAAM = "Oud B";
  for (long i = 0; i <= MAXSPEL; ++i) ok->SORTNR[i] = static_cast<int16_t>(i);
  Bytes okb(SIZE_DAMKOMP);
  encode(*ok, okb);
  f["OLD.1"] = okb;
  return f;
}

Files filesIn(const std::string& dir) {
  Files f;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    f[e.path().filename().string()] =
        Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  return f;
}

// Entries of the folder around the test's folder that carry a name of the competitions (that
// folder is shared, so only the entries that a walk adds count as its strays).
std::set<std::string> strays(const std::string& dir) {
  std::set<std::string> out;
  for (const auto& e :
       std::filesystem::directory_iterator(std::filesystem::path(dir).parent_path())) {
    std::string n = e.path().filename().string();
    for (auto& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (n.starts_with("CLUB") || n.starts_with("OLD")) out.insert(n);
  }
  return out;
}

using Keys = std::function<void(ScriptTerminal&)>;

// Main item m, line s of the pull-down (the bar starts at main item 1 on every pass).
void choose(ScriptTerminal& t, int m, int s) {
  for (int i = 1; i < m; ++i) t.ext(77);
  t.enter();
  for (int i = 1; i < s; ++i) t.ext(80);
  t.enter();
}

struct Walk {
  const char* what;
  bool open;  // opens CLUB first and works in the full menu
  int main, sub;
  Keys body;  // the keys of the operation itself
};

const std::vector<Walk>& walks() {
  auto none = [](ScriptTerminal&) {};
  static const std::vector<Walk> w = {
      // The small menu, nothing loaded.
      {"open", false, 1, 1, [](ScriptTerminal& t) { t.enter(); }},
      {"switch without a competition", false, 1, 2, [](ScriptTerminal& t) { t.ext(80).enter(); }},
      {"convert", false, 1, 3, [](ScriptTerminal& t) { t.enter(); }},
      {"command shell", false, 2, 1, none},
      {"leave at once", false, 2, 2, none},
      // The full menu, group 1 loaded.
      {"competition info", true, 1, 1, [](ScriptTerminal& t) { t.enter(); }},
      {"close", true, 1, 2, none},
      {"switch to the damaged group, then to 3", true, 1, 3,
       [](ScriptTerminal& t) { t.type("2\r").enter().type("3\r"); }},
      {"renumber 3 to 12", true, 1, 3,
       [](ScriptTerminal& t) { t.type("H\r").type("3\r").type("12").type("12\r"); }},
      {"copy 1 to 13", true, 1, 3,
       [](ScriptTerminal& t) { t.type("K\r").type("1\r").type("13").type("1\r"); }},
      {"convert with a competition open", true, 1, 4, [](ScriptTerminal& t) { t.enter(); }},
      {"settings", true, 2, 1,
       [](ScriptTerminal& t) {
         for (int i = 0; i < 12; ++i) t.enter();
         t.esc();
       }},
      {"player names", true, 2, 2,
       [](ScriptTerminal& t) {
         t.ext(80).ext(80).ext(80).ext(80).type("Nieuw\r").type("Dorp\r").type("NW\r").esc();
       }},
      {"insert a player", true, 2, 3,
       [](ScriptTerminal& t) { t.type("2\r").type("Tussen\r").type("Hier\r").type("TU\r").esc(); }},
      {"delete a player", true, 2, 4, [](ScriptTerminal& t) { t.type("4\r").type("J"); }},
      {"results by round, to the damaged group", true, 3, 1,
       [](ScriptTerminal& t) { t.type("1\r").type("1").esc().type("+").enter().esc().esc(); }},
      {"play-off", true, 3, 2, [](ScriptTerminal& t) { t.type("1\r").type("3\r").esc(); }},
      {"results matrix", true, 3, 3, [](ScriptTerminal& t) { t.ext(77).type("1").esc(); }},
      {"consolidation", true, 4, 1, [](ScriptTerminal& t) { t.enter().enter().enter(); }},
      {"previous ranking list", true, 4, 2, [](ScriptTerminal& t) { t.type("1\r"); }},
      {"pairing", true, 4, 3,
       [](ScriptTerminal& t) { t.enter().enter().type("J").enter().enter(); }},
      {"schedule editing", true, 4, 4, [](ScriptTerminal& t) { t.type("1\r").esc().esc(); }},
      {"cross table", true, 5, 1, [](ScriptTerminal& t) { t.ext(81).esc(); }},
      {"standings", true, 5, 2, [](ScriptTerminal& t) { t.enter().enter(); }},
      {"standings list", true, 5, 3, [](ScriptTerminal& t) { t.enter().enter(); }},
      {"standings, other form", true, 5, 4, [](ScriptTerminal& t) { t.enter().enter(); }},
      {"series print", true, 5, 5,
       [](ScriptTerminal& t) { t.enter().enter().enter().ext(80).ext(80).enter(); }},
      {"round results", true, 5, 6, [](ScriptTerminal& t) { t.type("1\r"); }},
      {"progress chart", true, 5, 7, [](ScriptTerminal& t) { t.enter().enter().enter(); }},
      {"form feed", true, 5, 8, none},
      {"standings, exception", true, 5, 9, [](ScriptTerminal& t) { t.enter().enter(); }},
      {"command shell with a competition", true, 6, 1, none},
      {"leave with F2's line", true, 6, 2, none},
  };
  return w;
}

// The whole session of one walk: start screen, open CLUB when asked, the operation, leaving.
void script(ScriptTerminal& t, const Walk& w) {
  t.type("x");
  if (w.open) t.enter().enter().enter();  // small menu, open, the first header file
  choose(t, w.main, w.sub);
  w.body(t);
  for (int i = 0; i < 4; ++i) t.esc().type("j");
}

struct Outcome {
  bool ended = false;  // the program ended (rather than waiting for a key the script lacked)
  int status = 0;
  int keys = 0;
  Files files;
  std::map<std::string, std::vector<Bytes>> written;
  std::map<std::string, std::vector<Bytes>> savePoints;
  std::string screen;
};

void writeFixture(const std::string& dir) {
  for (const auto& [name, bytes] : fixture())
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// A whole session on the fixture with the keys `keys` queues, ended at key wait hangUpAt.
Outcome runKeys(const std::function<void(ScriptTerminal&)>& keys, int hangUpAt) {
  Run r(hangUpAt);
  writeFixture(r.os.folder());
  const std::set<std::string> around = strays(r.os.folder());
  keys(r.term);
  Outcome o;
  try {
    o.status = runProgram(r.app, {"", DAM_BINARY_DIR}).status;
    o.ended = true;
  } catch (const ScriptExhausted&) {
  }
  o.keys = r.hang.keys;
  o.files = filesIn(r.os.folder());
  o.written = r.os.written;
  o.savePoints = r.savePoints;
  for (const auto& row : r.term.rows()) o.screen += row + "\n";
  std::string added;
  for (const std::string& n : strays(r.os.folder()))
    if (!around.contains(n)) added += " " + n;
  EXPECT_TRUE(added.empty()) << "files outside the folder:" << added;
  return o;
}

Outcome runWalk(const Walk& w, int hangUpAt) {
  SCOPED_TRACE(w.what);
  return runKeys([&](ScriptTerminal& t) { script(t, w); }, hangUpAt);
}

TEST(HangUpSweep, EveryKeyWaitOfEveryOperationLeavesWholeFiles) {
  const Files before = fixture();
  std::vector<Outcome> ends;
  for (const Walk& w : walks()) {
    ends.push_back(runWalk(w, 0));
    EXPECT_TRUE(ends.back().ended) << w.what << ": the walk does not reach its end:\n"
                                   << ends.back().screen;
  }
  if (HasFailure()) return;
  int waits = 0;
  for (std::size_t i = 0; i < walks().size(); ++i) {
    const Walk& w = walks()[i];
    SCOPED_TRACE(w.what);
    const Outcome& done = ends[i];
    for (int n = 1; n <= done.keys; ++n) {
      const Outcome cut = runWalk(w, n);
      ++waits;
      ASSERT_TRUE(cut.ended) << "key wait " << n << "\n" << cut.screen;
      EXPECT_NE(cut.status, 0) << "key wait " << n;
      for (const auto& [name, bytes] : cut.files) {
        const auto b = before.find(name);
        const auto a = done.files.find(name);
        const bool asBefore = b != before.end() && b->second == bytes;
        const bool asAfter = a != done.files.end() && a->second == bytes;
        // A whole record the walk itself wrote on its way (a step the operation completed), or
        // the state it had at a key wait after an entry it finished, under its own number.
        bool onTheWay = false;
        for (const auto* kept : {&done.written, &done.savePoints})
          if (const auto v = kept->find(name); v != kept->end())
            onTheWay =
                onTheWay || std::find(v->second.begin(), v->second.end(), bytes) != v->second.end();
        EXPECT_TRUE(asBefore || asAfter || onTheWay)
            << name << " after a hang-up at key wait " << n << " of " << done.keys
            << " is neither its bytes before the walk nor a record the walk completed";
      }
    }
  }
  std::printf("hang-up sweep: %zu operations, %d key waits\n", walks().size(), waits);
  RecordProperty("key_waits", waits);
  EXPECT_GT(waits, 100);
}

// --- Finished entries: on the entry screens a hang-up at any key wait leaves the files as they
// were after the last entry finished before it (a player line, a result, a confirmed row of the
// matrix, a stored schedule), not as they were when the operation began.

struct EntryWalk {
  const char* what;
  int main, sub;
  // Queues the operation's keys; after the last key of each entry it notes the number of keys
  // queued so far (the script starts empty, so that is the entry's last key wait).
  std::function<void(ScriptTerminal&, std::vector<std::size_t>&)> body;
  // Checks the files after `done` entries have finished.
  std::function<void(const Files&, int done)> check;
};

std::unique_ptr<DAMKOMP60> groupIn(const Files& f, const std::string& name) {
  auto b = std::make_unique<DAMKOMP60>();
  const auto it = f.find(name);
  if (it == f.end() || decodeRecord(it->second, *b) != StoreStatus::Ok) {
    ADD_FAILURE() << name << " is missing or cannot be read";
    return nullptr;
  }
  return b;
}

std::string trimmed(const std::string& s) { return s.substr(0, s.find_last_not_of(' ') + 1); }

const std::vector<EntryWalk>& entryWalks() {
  using Marks = std::vector<std::size_t>;
  static const std::vector<EntryWalk> w = {
      {"player names", 2, 2,
       [](ScriptTerminal& t, Marks& m) {
         t.ext(80).ext(80).ext(80).ext(80);
         t.type("Nieuw\r").type("Dorp\r").type("NW\r");
         m.push_back(t.pending());
         t.type("Ander\r").type("Stad\r").type("AN\r");
         m.push_back(t.pending());
         t.esc();
       },
       [](const Files& f, int done) {
         const auto b = groupIn(f, "CLUB.1");
         if (!b) return;
         EXPECT_EQ(b->AANTAL_SPELERS, 4 + done);
         const char* lines[][3] = {{"Nieuw", "Dorp", "NW"}, {"Ander", "Stad", "AN"}};
         for (int k = 0; k < done; ++k) {
           const SPELERREC60& s = b->SPELER[5 + k];
           EXPECT_EQ(trimmed(s.NAAM.str()), lines[k][0]);
           EXPECT_EQ(trimmed(s.PLAATS.str()), lines[k][1]);
           EXPECT_EQ(trimmed(s.KORT.str()), lines[k][2]);
         }
       }},
      {"results by round", 3, 1,
       [](ScriptTerminal& t, Marks& m) {
         t.type("1\r").type("3\r").type("2");  // 1 beats 3
         m.push_back(t.pending());
         t.type("2\r").type("4\r").type("1");  // 2 and 4 draw
         m.push_back(t.pending());
         t.esc().esc();
       },
       [](const Files& f, int done) {
         const auto b = groupIn(f, "CLUB.1");
         if (!b) return;
         EXPECT_EQ(b->SPELER[1].RESULT[3], done >= 1 ? RES_WINST : RES_GEEN);
         EXPECT_EQ(b->SPELER[3].RESULT[1], done >= 1 ? RES_VERLIES : RES_GEEN);
         EXPECT_EQ(b->SPELER[2].RESULT[4], done >= 2 ? RES_REMISE : RES_GEEN);
         EXPECT_EQ(b->SPELER[4].RESULT[2], done >= 2 ? RES_REMISE : RES_GEEN);
         // The counters go with the results.
         EXPECT_EQ(b->SPELER[1].WEDSTR, done >= 1 ? 2 : 1);
         EXPECT_EQ(b->SPELER[4].WEDSTR, done >= 2 ? 2 : 1);
       }},
      {"results matrix", 3, 3,
       [](ScriptTerminal& t, Marks& m) {
         t.ext(80).ext(80).enter();
         for (const char* row : {"201", "11", "1", ""}) {
           t.type(row).type("J");
           m.push_back(t.pending());
         }
       },
       [](const Files& f, int done) {
         const auto b = groupIn(f, "CLUB.1");
         if (!b) return;
         // Row by row: 1 beats 2 and 4 draws with 1 (row 1: 2 0 1), then 2 draws with 3 and 4,
         // then 3 draws with 4; before, only 1-2 and 3-4 were played.
         const auto& r = [&](int p, int q) { return b->SPELER[p].RESULT[q]; };
         EXPECT_EQ(r(1, 2), RES_WINST);
         EXPECT_EQ(r(1, 3), done >= 1 ? RES_VERLIES : RES_GEEN);
         EXPECT_EQ(r(3, 1), done >= 1 ? RES_WINST : RES_GEEN);
         EXPECT_EQ(r(4, 1), done >= 1 ? RES_REMISE : RES_GEEN);
         EXPECT_EQ(r(2, 3), done >= 2 ? RES_REMISE : RES_GEEN);
         EXPECT_EQ(r(4, 2), done >= 2 ? RES_REMISE : RES_GEEN);
         EXPECT_EQ(r(3, 4), RES_REMISE);
         // The game counters are those of the rows kept, as leaving the matrix counts them.
         EXPECT_EQ(b->SPELER[1].WEDSTR, done >= 1 ? 3 : 1);
         EXPECT_EQ(b->SPELER[2].WEDSTR, done >= 2 ? 3 : 1);
       }},
      {"schedule editing", 4, 4,
       [](ScriptTerminal& t, Marks& m) {
         t.type("1\r").enter().esc();  // round 1: the first pair is split
         t.type("J");                  // and the pairs are stored
         m.push_back(t.pending());
       },
       [](const Files& f, int done) {
         EXPECT_EQ(f.at("CLUB@1.1"), done >= 1 ? Bytes({3, 4}) : Bytes({1, 2, 3, 4}));
         const auto b = groupIn(f, "CLUB.1");
         if (!b) return;
         // The group keeps the round as stored (before, it held no round at all).
         EXPECT_EQ(b->WEDSTRIJDSUB[1][1], done >= 1 ? 3 : 0);
         EXPECT_EQ(b->WEDSTRIJDSUB[2][1], 0);
       }},
  };
  return w;
}

TEST(HangUpSweep, AHangUpKeepsEveryFinishedEntry) {
  int waits = 0;
  for (const EntryWalk& w : entryWalks()) {
    SCOPED_TRACE(w.what);
    std::vector<std::size_t> marks;
    const auto keys = [&](ScriptTerminal& t) {
      marks.clear();
      t.type("x").enter().enter().enter();  // start screen, open CLUB
      choose(t, w.main, w.sub);
      w.body(t, marks);
      for (int i = 0; i < 4; ++i) t.esc().type("j");
    };
    const Outcome done = runKeys(keys, 0);
    ASSERT_TRUE(done.ended) << done.screen;
    w.check(done.files, static_cast<int>(marks.size()));
    ASSERT_GT(done.keys, static_cast<int>(marks.back()));
    for (int n = 1; n <= done.keys; ++n, ++waits) {
      const Outcome cut = runKeys(keys, n);
      ASSERT_TRUE(cut.ended) << "key wait " << n << "\n" << cut.screen;
      const int finished =
          static_cast<int>(std::count_if(marks.begin(), marks.end(), [&](std::size_t m) {
            return m < static_cast<std::size_t>(n);
          }));
      SCOPED_TRACE("hang-up at key wait " + std::to_string(n) + ", " + std::to_string(finished) +
                   " entries finished");
      w.check(cut.files, finished);
    }
  }
  std::printf("entry sweep: %zu entry screens, %d key waits\n", entryWalks().size(), waits);
}

// --- Killed outright: the same walks in a child process on the real file layer, ended by SIGKILL
// at a random moment; every file is then its bytes from before or a record the walk wrote whole.

// Forks a child that runs the walk in dir; kills it after delayUs (negative: lets it end).
// Returns the microseconds the child lived.
long runChild(const std::string& dir, const Walk& w, long delayUs) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ScriptTerminal term;
    Console con(term);
    platform::PosixOs os(dir, std::make_unique<platform::MemoryPrinter>());
    App app(con, os);
    script(term, w);
    try {
      runProgram(app, {"", DAM_BINARY_DIR});
    } catch (...) {
    }
    std::_Exit(0);
  }
  if (delayUs >= 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
    ::kill(pid, SIGKILL);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

TEST(KillSweep, AKillAtAnyMomentLeavesEveryFileOldOrNew) {
  const Files before = fixture();
  const char* cases[] = {
      "close",         "switch to the damaged group, then to 3", "pairing",
      "consolidation", "convert with a competition open",        "competition info"};
  std::mt19937 rng(12);
  int runs = 0, leftovers = 0, replaced = 0;
  for (const char* what : cases) {
    SCOPED_TRACE(what);
    const auto it = std::find_if(walks().begin(), walks().end(),
                                 [&](const Walk& w) { return std::string(w.what) == what; });
    ASSERT_NE(it, walks().end());
    const Outcome done = runWalk(*it, 0);
    ASSERT_TRUE(done.ended) << done.screen;
    if (std::string(what) == "consolidation") {
      ASSERT_TRUE(done.files.count("CLUB.4"));
    }
    test::TestOs timing;
    writeFixture(timing.folder());
    const long whole = runChild(timing.folder(), *it, -1);
    for (int r = 0; r < 50; ++r, ++runs) {
      test::TestOs folder;
      writeFixture(folder.folder());
      runChild(folder.folder(), *it, std::uniform_int_distribution<long>(0, whole)(rng));
      for (const auto& [name, bytes] : filesIn(folder.folder())) {
        const auto b = before.find(name);
        const auto a = done.files.find(name);
        const auto v = done.written.find(name);
        if (b == before.end() && a == done.files.end() && v == done.written.end()) {
          ++leftovers;  // a save's temporary file, or the open competition's lock

          continue;
        }
        const bool ok = (b != before.end() && b->second == bytes) ||
                        (a != done.files.end() && a->second == bytes) ||
                        (v != done.written.end() &&
                         std::find(v->second.begin(), v->second.end(), bytes) != v->second.end());
        EXPECT_TRUE(ok) << name << " (" << bytes.size() << " bytes) is torn after run " << r;
        // A file the kill found replaced keeps what it held before among its versions.
        if (b != before.end() && b->second != bytes) {
          ++replaced;
          bool kept = false;
          for (const platform::Version& ver : platform::listVersions(folder.folder())) {
            Bytes content;
            kept =
                kept || (ver.file == name && platform::readVersion(folder.folder(), ver, content) &&
                         content == b->second);
          }
          EXPECT_TRUE(kept) << name << ": its previous content is not in backup/ after run " << r;
        }
      }
    }
  }
  std::printf("kill sweep: %d runs, %d temporary or lock files left by a kill, %d replaced files\n",
              runs, leftovers, replaced);
}

// Closing after group 3 was loaded and changed writes group 3 and the header (which now names
// group 3 as the loaded one): a kill at any moment, and the next start finds both as they were or
// both as closing leaves them, never one without the other.
TEST(KillSweep, ClosingChangesTheGroupAndTheHeaderTogether) {
  const Walk w{"change group 3, then close", true, 1, 3, [](ScriptTerminal& t) {
                 t.type("3\r");
                 choose(t, 2, 2);
                 t.ext(80).ext(80).ext(80).ext(80).type("Nieuw\r").type("Dorp\r").type("NW\r").esc();
                 choose(t, 1, 2);
               }};
  const Files before = fixture();
  const Outcome done = runWalk(w, 0);
  ASSERT_TRUE(done.ended) << done.screen;
  const auto pair = [](const Files& f) {
    return std::make_pair(f.at("CLUB.K60"), f.count("CLUB.3") ? f.at("CLUB.3") : Bytes());
  };
  const auto oldState = pair(before), newState = pair(done.files);
  ASSERT_NE(oldState.first, newState.first);
  ASSERT_NE(oldState.second, newState.second);
  test::TestOs timing;
  writeFixture(timing.folder());
  const long whole = runChild(timing.folder(), w, -1);
  std::mt19937 rng(33);
  int old = 0, closed = 0;
  for (int r = 0; r < 60; ++r) {
    SCOPED_TRACE("run " + std::to_string(r));
    test::TestOs folder;
    writeFixture(folder.folder());
    runChild(folder.folder(), w, std::uniform_int_distribution<long>(0, whole)(rng));
    // The next start: committed changes are finished, then the competition's lock is taken.
    platform::PosixOs next(folder.folder());
    platform::finishCommittedChanges(folder.folder());
    ASSERT_TRUE(next.lockFile(lockFileName("CLUB")));
    const Files now = filesIn(folder.folder());
    const auto state = pair(now);
    if (state == oldState)
      ++old;
    else if (state == newState)
      ++closed;
    else
      ADD_FAILURE() << "the header and group 3 are neither both old nor both closed";
    auto g = std::make_unique<Globals>();
    ASSERT_EQ(openHeader(next, *g, "CLUB.K60"), StoreStatus::Ok);
    EXPECT_EQ(loadSub(next, *g, 3), StoreStatus::Ok);
    for (const auto& e : std::filesystem::directory_iterator(folder.folder()))
      EXPECT_EQ(e.path().filename().string().find(".jnl"), std::string::npos) << e.path();
  }
  std::printf("close kill sweep: %d old, %d closed\n", old, closed);
}

}  // namespace
}  // namespace dam
