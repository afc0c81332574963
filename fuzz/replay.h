// One input file of each kind run through the loader that reads it and, once it is loaded,
// through the screens and printouts that the program draws from it. Shared by the fuzz targets
// and by the regression tests of the inputs they found, so both take exactly the same road.
// Header only: the regression tests include it from tests/unit without a library of its own.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "admin/players.h"
#include "app.h"
#include "competition/comp_files.h"
#include "competition/competition_session.h"
#include "competition/conversion.h"
#include "core/init.h"
#include "frame/heading.h"
#include "memory_os.h"
#include "platform/os.h"
#include "reports/cross_table.h"
#include "reports/player_view.h"
#include "reports/progress_chart.h"
#include "reports/round_results.h"
#include "results/consolidation.h"
#include "results/rating_export.h"
#include "results/result_entry.h"
#include "results/standings_report.h"
#include "shell/menu.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "standings/standings.h"
#include "store/codec.h"
#include "store/games.h"
#include "store/old_format.h"
#include "store/store.h"
#include "support/memory_printer.h"
#include "support/script_terminal.h"
#include "texts/texts.h"
#include "ui/console/console.h"
#include "ui/select.h"
#include "ui/toolkit/pull_menu.h"

namespace dam::fuzz {

using Bytes = std::span<const uint8_t>;

// The replay's own checks stay out of the coverage that steers the fuzzer: their comparisons tell
// nothing about the program, and traced they cost a call for every byte compared.
#if defined(__clang__)
#define DAM_REPLAY_CHECK __attribute__((no_sanitize("coverage")))
#else
#define DAM_REPLAY_CHECK
#endif

// The competition every replay works in.
inline constexpr const char* kName = "FUZZ";

// The language texts of this build, read once.
inline const Texts& builtTexts() {
  static const Texts texts = [] {
    Texts t;
#ifdef DAM_BINARY_DIR
    const std::string path = std::string(DAM_BINARY_DIR) + "/MIRADOLE.TXT";
#else
    const std::string path = "MIRADOLE.TXT";
#endif
    if (loadLanguageFile(t, path).status != LanFile::Status::Loaded) {
      std::fprintf(stderr, "replay: the build's language file %s cannot be read\n", path.c_str());
      std::abort();
    }
    return t;
  }();
  return texts;
}

// Whether n bytes are the same, compared a word at a time (no call per byte, as a traced or
// intercepted comparison would make).
DAM_REPLAY_CHECK inline bool sameBytes(const void* a, const void* b, std::size_t n) {
  const auto *x = static_cast<const unsigned char*>(a), *y = static_cast<const unsigned char*>(b);
  std::size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t u, v;
    std::memcpy(&u, x + k, 8);
    std::memcpy(&v, y + k, 8);
    if (u != v) return false;
  }
  for (; k < n; ++k)
    if (x[k] != y[k]) return false;
  return true;
}

// The build's texts for the sessions. Its own texts (the companion file's, one string each) are
// handed from session to session and copied afresh only after a session changed them (a
// language replay loads its own); the fixed texts are copied whole.
class BuiltTexts {
 public:
  static void lend(Texts& VT) {
    BuiltTexts& b = instance();
    VT.VT = builtTexts().VT;
    if (b.spareIsBuilt_)
      VT.own.swap(b.spare_);
    else
      VT.own = builtTexts().own;
    b.spareIsBuilt_ = false;
  }
  static void giveBack(Texts& VT) {
    BuiltTexts& b = instance();
    if (b.spareIsBuilt_ || !same(VT.own, builtTexts().own)) return;
    VT.own.swap(b.spare_);
    b.spareIsBuilt_ = true;
  }

 private:
  static BuiltTexts& instance() {
    static BuiltTexts b;
    return b;
  }
  DAM_REPLAY_CHECK static bool same(const std::vector<std::string>& a,
                                    const std::vector<std::string>& b) {
    if (a.size() != b.size()) return false;
    const std::string *x = a.data(), *y = b.data();  // past the checked operator[]
    for (std::size_t i = 0; i < a.size(); ++i)
      if (x[i].size() != y[i].size() || !sameBytes(x[i].data(), y[i].data(), x[i].size()))
        return false;
    return true;
  }
  std::vector<std::string> spare_;
  bool spareIsBuilt_ = false;
};

// What a replay got to: whether the file was taken, the status screen drawn from it and
// everything sent to the printer.
struct Outcome {
  bool loaded = false;
  std::string status;
  std::string printed;
  std::shared_ptr<const DAMKOMP60> entered;  // the round replay: the record after result entry
  int opened = 0;  // the language replay: the sub-competition open when the program run stopped
  std::shared_ptr<const DAMKOMP60> totals;  // the sub replay: the totals consolidated from it
};

// One program in a folder of its own in memory (memory_os.h), on a terminal that the replay
// types on, with the build's texts and no competition open.
struct Session {
  ScriptTerminal term{3};
  Console con{term};
  MemoryOs os;
  App app{con, os};
  Globals& g = app.g;

  Session() : lent_(true) {
    BuiltTexts::lend(app.VT);
    emptyState(app);
  }
  // A session without texts, as the program starts, for a replay that loads its own.
  struct NoTexts {};
  explicit Session(NoTexts) : lent_(false) { emptyState(app); }
  ~Session() {
    if (lent_) BuiltTexts::giveBack(app.VT);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  std::string screen() {
    con.flush();
    std::string out;
    for (const std::string& r : term.rows()) out += r + "\n";
    return out;
  }
  std::string printed() { return os.printed(); }

  void put(const std::string& name, Bytes bytes) {
    if (os.writeFile(name, bytes) != platform::FileStatus::Ok) std::abort();
  }

  // Types `keys`, runs `step` and lets the keys it left go. A step that waits for a key the
  // script does not have ends there; false then.
  template <typename F>
  bool run(std::string_view keys, F step) {
    term.type(keys);
    bool done = true;
    try {
      step();
    } catch (const ScriptExhausted&) {
      done = false;
    } catch (const MenuFatal&) {
      done = false;
    }
    while (term.pending() > 0) term.poll(0);
    return done;
  }

 private:
  bool lent_;
};

// Keys for the questions of a standings computation: yes to the previous places, then stop at
// the first Keizer pass question; any left over are let go.
inline constexpr std::string_view kStandingsKeys = "\r\x1b\x1b\x1b\x1b";
// Keys that close error and message windows.
inline constexpr std::string_view kCloseKeys = "xxxx";

// ---------------------------------------------------------------------------------------------
// Sound records to put beside the one under test.

// A header with sub-competition 1 a plain one and 2 the totals of 1, sub-competition 1 last used.
inline void goodHeader(DAMHOOFD60& a, const Texts& VT) {
  emptyHeader(a, VT);
  a.NAAM_VELDORAN = kName;
  a.AANTAL_VELDORANS = 2;
  a.SUBKOMP[1].NAAM = "Groep A";
  a.SUBKOMP[1].INGEBRUIK = true;
  a.SUBKOMP[2].NAAM = "Totaal";
  a.SUBKOMP[2].INGEBRUIK = true;
  a.SUBKOMP[2].TELKOMP = true;
  a.SUBKOMP[2].TELVAN = 1;
  a.SUBKOMP[2].TELTOT = 1;
  a.LSUB = 1;
}

// A sub-competition of `n` players under scoring system `soort` with a few rounds of games
// played (a fixed pattern of wins, draws and losses) and its game counters recounted.
inline std::unique_ptr<DAMKOMP60> goodSub(int n, uint8_t soort) {
  auto b = std::make_unique<DAMKOMP60>();
  bool pas = true;
  INIT(*b, pas);
  b->SOORTKOMP = soort;
  b->AANTAL_SPELERS = static_cast<uint8_t>(n);
  for (int p = 1; p <= n; ++p) {
    SPELERREC60& s = b->SPELER[p];
    s.NAAM = "Speler " + std::to_string(p);
    s.PLAATS = p % 2 ? "Delft" : "Leiden";
    s.KORT =
        std::string{static_cast<char>('A' + (p - 1) / 26), static_cast<char>('A' + (p - 1) % 26)};
    s.MOYENNE = 1.0 + 0.25 * p;
    s.TEGMOYENNE = 2.0;
    s.KLEURVERH = static_cast<int16_t>(p % 3 == 0 ? 11 : 22);
  }
  for (int p = 1; p <= n; ++p)
    for (int q = p + 1; q <= n; ++q) {
      if ((p + q) % 3 == 0) continue;  // not played yet
      const int r = (p * 7 + q) % 3;   // 0 lost, 1 draw, 2 won for p
      b->SPELER[p].RESULT[q] = static_cast<uint8_t>(r);
      b->SPELER[q].RESULT[p] = static_cast<uint8_t>(2 - r);
    }
  if (n >= 4) b->SPELER[1].RESULT[4] = b->SPELER[4].RESULT[1] = RES_UITGESTELD;
  recountGames(*b, false);
  for (int k = 1; k * 2 <= n && k <= MAXSPEL; ++k) {
    b->WEDSTRIJDSUB[k][1] = static_cast<uint8_t>(2 * k - 1);
    b->WEDSTRIJDSUB[k][2] = static_cast<uint8_t>(2 * k);
  }
  return b;
}

// The previous format: a header of `count` sub-competitions and a sub-competition of n players.
inline std::unique_ptr<DAMHOOFD> goodOldHeader(int count) {
  auto a = std::make_unique<DAMHOOFD>();
  a->AANTAL_VELDORANS = static_cast<uint8_t>(count);
  a->NAAM_VELDORAN = kName;
  for (int k = 1; k <= count && k <= OUD_AANTAL_SUB; ++k)
    a->NAAM_SUBKOMP[k] = "Oude groep " + std::to_string(k);
  a->LSUB = 1;
  return a;
}

inline std::unique_ptr<DAMKOMP> goodOldSub(int n, uint8_t soort) {
  const auto cur = goodSub(n, soort);
  auto b = std::make_unique<DAMKOMP>();
  for (int p = 1; p <= MAXSPEL; ++p) {
    const SPELERREC60& s = cur->SPELER[p];
    SPELERREC& o = b->SPELER[p];
    o.NAAM = s.NAAM;
    o.PLAATS = s.PLAATS;
    o.KORT = s.KORT;
    o.RESULT = s.RESULT;
    o.WEDSTR = s.WEDSTR;
    o.GEW = s.GEW;
    o.REM = s.REM;
    o.VERL = s.VERL;
    o.WEDSTRPNT = s.WEDSTRPNT;
    o.KLEURVERH = s.KLEURVERH;
  }
  b->SOORTKOMP = soort;
  b->AANTAL_SPELERS = static_cast<uint8_t>(n);
  for (long i = 0; i <= MAXSPEL; ++i) b->SORTNR[i] = static_cast<int16_t>(i);
  b->WEDSTRIJDSUB = cur->WEDSTRIJDSUB;
  b->DRUKVORNOT = true;
  return b;
}

template <typename T>
std::vector<uint8_t> oldBytes(const T& r, std::size_t size) {
  std::vector<uint8_t> out(size);
  encode(r, out);
  return out;
}

// goodSub(n, soort) and its bytes, made once: the replays put them beside every input.
struct Sound {
  std::unique_ptr<DAMKOMP60> record;
  std::vector<uint8_t> bytes;
};
inline const Sound& soundSub(int n, uint8_t soort) {
  static std::map<std::pair<int, int>, Sound> made;
  Sound& s = made[{n, soort}];
  if (!s.record) {
    s.record = goodSub(n, soort);
    s.bytes = encoded(*s.record);
  }
  return s;
}

// Whether `again` (the bytes decoded and encoded) differs from `bytes` only where the codecs
// allow: a BOOLEAN byte above 1 comes back as 1, and a REAL whose exponent byte is 0 comes back
// as six zero bytes.
DAM_REPLAY_CHECK inline bool sameAsStored(Bytes bytes, const std::vector<uint8_t>& again) {
  if (again.size() != bytes.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Eight bytes alike are passed at once; a word that differs is looked at byte by byte.
    if (i % 8 == 0 && i + 8 <= bytes.size() && sameBytes(&bytes[i], &again[i], 8)) {
      i += 7;
      continue;
    }
    if (bytes[i] == again[i] || (bytes[i] > 1 && again[i] == 1)) continue;
    bool zeroReal = false;
    for (std::size_t j = i >= 5 ? i - 5 : 0; j <= i && !zeroReal; ++j) {
      if (bytes[j] != 0 || j + 6 > bytes.size()) continue;
      zeroReal = true;
      for (std::size_t k = j; k < j + 6; ++k) zeroReal = zeroReal && again[k] == 0;
    }
    if (!zeroReal) return false;
  }
  return true;
}

// A record of the right size decoded and encoded again gives its bytes back (see sameAsStored).
// The record read, or none when the bytes are not of the record's size.
template <typename T>
std::unique_ptr<T> checkRoundTrip(Bytes bytes, std::size_t size) {
  auto r = std::make_unique<T>();
  if (!decode(bytes, *r)) return nullptr;
  std::vector<uint8_t> again(size);
  if (!encode(*r, again) || !sameAsStored(bytes, again)) {
    std::fprintf(stderr, "replay: a record read and written back lost bytes\n");
    std::abort();
  }
  return r;
}

// Whether the store takes the file that checkRoundTrip read: decodeRecord's rule (the size of
// the record, then plausible) on the record already read.
template <typename T>
bool storable(const std::unique_ptr<T>& read) {
  return read && plausible(*read);
}

// ---------------------------------------------------------------------------------------------
// What is drawn from a loaded sub-competition.

// Which of the screens and printouts a replay draws once its file is loaded: all of them (the
// regression tests), none (the loading targets, which only load and check) or one (the drawing
// target, so that the work of an input stays bounded). Views 0 .. kSubViews - 1 are those of a
// loaded sub-competition (drawView); a kind of file may have views of its own from kSubViews on.
// `player` picks the one player the player view looks up (modulo the players there are), 0 has it
// look up each player in turn.
inline constexpr int kDrawAll = -1;
inline constexpr int kDrawNone = -2;
inline constexpr int kSubViews = 14;
inline bool draws(int which, int view) { return which == kDrawAll || which == view; }

// One view of the loaded sub-competition: the status screen under the heading, the cross table,
// the three standings printouts (each through its own check of the stored order, as the menu
// calls them, and the standings with exceptions), the player view and the progress chart of the
// pairs in the record (both show the standings as stored), the standings computed without
// questions and then one of their three printouts or the screen print, the rating export
// record, a Swiss standings printout with the draw numbers that the settings file can ask for.
inline void drawView(Session& s, int view, Outcome& out, int player = 0) {
  App& app = s.app;
  Globals& g = s.g;
  struct Printout {
    uint8_t lijst, soort;
    bool exceptions;
  };
  constexpr Printout printouts[] = {{1, 0, false}, {1, 81, false}, {0, 0, false}, {1, 0, true}};
  switch (view) {
    case 0:
      s.run("", [&] {
        app.ui.con.CLRSCR();
        KOP(app, app.VT[60]);
        statusScreen(app);
        out.status = s.screen();
        DEFINEMENU(app);
      });
      break;
    case 1:
      s.run(kStandingsKeys, [&] { BEELDPRINT(app, false, 66); });
      break;
    case 2:
    case 3:
    case 4:
    case 5:
      g.UITZONDERING = printouts[view - 2].exceptions;
      s.run(kStandingsKeys,
            [&] { PRINTERSTAND(app, printouts[view - 2].lijst, printouts[view - 2].soort); });
      break;
    case 6: {
      // Each player by number, or the one asked for (a full two-position field ends without
      // Enter), a key to go on.
      const int n = std::min<int>(g.B.AANTAL_SPELERS, MAXSPEL);
      const int one = player == 0 || n == 0 ? 0 : 1 + (player - 1) % n;
      std::string lookups;
      for (int p = 1; p <= n; ++p)
        if (one == 0 || p == one) lookups += std::to_string(p) + (p < 10 ? "\rx" : "x");
      s.run(lookups + "\x1b\x1b", [&] { BEKIJKSPELER(app, &HAALNAAM); });
      break;
    }
    case 7:
      s.run("", [&] {
        auto table = std::make_unique<ProgressTable>();
        addRoundToProgress(*table, g.B, 0);
        addRoundToProgress(*table, g.B, 1);
        (void)progressChartText(g, app.VT, *table, 1, 1);
      });
      break;
    case 8:
    case 9:
    case 10:
    case 11:
      if (g.B.AANTAL_SPELERS <= MAXSPEL) {
        StandingsPolicy policy;
        policy.keizer = untilStable(20);
        computeStandings(g.B, loadedIsTotals(g), g.DELNR, policy);
        s.run("", [&] {
          if (view == 11)
            BEELDPRINT(app, false, 66);
          else
            (void)standingsReport(g, app.VT, printouts[view - 8].lijst, printouts[view - 8].soort);
        });
      }
      break;
    case 12:
      fillRatingRecord(g.B, g.C);
      break;
    case 13: {
      const KONSTANTTYPE kon = g.KON;
      g.KON.LOTING = true;
      s.run(kStandingsKeys, [&] { PRINTERSTAND(app, 1, 0); });
      g.KON = kon;
      break;
    }
    default:
      break;
  }
}

// The views `which` asks for, each from the record as it was loaded.
inline Outcome drawLoaded(Session& s, int which = kDrawAll, int player = 0) {
  Globals& g = s.g;
  const auto loaded = std::make_unique<DAMKOMP60>(g.B);
  const uint8_t subnr = g.SUBNR;
  Outcome out;
  out.loaded = true;
  auto restore = [&] {
    g.B = *loaded;
    g.SUBNR = subnr;
    g.UITZONDERING = false;
  };
  for (int view = 0; view < kSubViews; ++view) {
    if (!draws(which, view)) continue;
    drawView(s, view, out, player);
    restore();
  }
  out.printed = s.printed();
  return out;
}

// Loads sub-competition k through LAADSUB over a sound record and, when it loads, draws from
// it. A file that is refused leaves the record in memory as it was, never loaded as number k.
inline Outcome loadAndDraw(Session& s, int k, int which, bool taken, int player) {
  s.g.B = *soundSub(7, 0).record;
  s.g.SUBNR = 1;
  const std::vector<uint8_t>& before = soundSub(7, 0).bytes;
  bool ok = false;
  s.run(kCloseKeys, [&] { ok = LAADSUB(s.app, k); });
  // The program takes exactly what the store's rule for the record takes.
  if (ok != taken) {
    std::fprintf(stderr, "replay: the program and the store's rule disagree on a file\n");
    std::abort();
  }
  if (!ok && (encoded(s.g.B) != before || s.g.SUBNR == k || (s.g.SUBNR != 0 && s.g.SUBNR != 1))) {
    std::fprintf(stderr, "replay: a refused sub-competition file changed what was loaded\n");
    std::abort();
  }
  if (!ok) return {};
  s.g.SUBNR = static_cast<uint8_t>(k);
  return drawLoaded(s, which, player);
}

// ---------------------------------------------------------------------------------------------
// One replay per file kind. A replay runs in parts (a fresh folder each); `part` picks one of
// them, or all (kAllParts).

inline constexpr int kAllParts = -1;
inline bool runs(int part, int n) { return part == kAllParts || part == n; }

// A header file read (0): a refused one leaves the header in memory as it was. Opened (1) as
// the menu opens one (picker, header, the sub-competition last used, which is a sound one), then
// the switch dialogue's list and the screens of the loaded one.
inline Outcome replayHeader(Bytes bytes, int which = kDrawAll, int part = kAllParts,
                            int player = 0) {
  const auto read = checkRoundTrip<DAMHOOFD60>(bytes, SIZE_DAMHOOFD60);
  const std::string file = std::string(kName) + ".K60";
  if (runs(part, 0)) {
    Session s;
    s.put(file, bytes);
    goodHeader(s.g.A, s.app.VT);
    s.g.A.NAAM_VELDORAN = "ANDERS";
    const std::vector<uint8_t> before = encoded(s.g.A);
    bool ok = true;
    s.run(kCloseKeys, [&] { ok = readHeaderFile(s.app, file); });
    if (ok != storable(read)) {
      std::fprintf(stderr, "replay: the program and the store's rule disagree on a header\n");
      std::abort();
    }
    if (!ok && encoded(s.g.A) != before) {
      std::fprintf(stderr, "replay: a refused header file changed the header in memory\n");
      std::abort();
    }
  }
  if (!runs(part, 1)) return {};
  Session s;
  s.put(file, bytes);
  // The sub-competition LADEN goes to is on disk as a sound file.
  if (storable(read)) {
    const int k = firstSubInUse(*read);
    if (k > 0) s.put(std::string(kName) + "." + std::to_string(k), soundSub(12, 0).bytes);
  }
  s.run(std::string("1") + std::string(kCloseKeys), [&] { LADEN(s.app); });
  if (draws(which, kSubViews))
    s.run("\x1b", [&] {
      s.app.ui.con.CLRSCR();
      KOP(s.app, s.app.VT[60]);
      VULWISSELLIJST(s.app);
      DUWMENU(s.app.ui, 3, 3, 0, 10);
    });
  if (s.g.SUBNR > 0) return drawLoaded(s, which, player);
  return {};
}

// A sub-competition file loaded as an ordinary sub-competition (part 0: number 1) and as a
// totals one (1: number 2); then consolidated into the totals (2) as its source (2), and as the
// stored totals that a sound source is consolidated into (3), with the screens of the totals
// that result. The outcome is that of the ordinary one.
inline Outcome replaySub(Bytes bytes, int which = kDrawAll, int part = kAllParts, int player = 0) {
  const bool taken = storable(checkRoundTrip<DAMKOMP60>(bytes, SIZE_DAMKOMP60));
  Outcome first;
  for (int k : {1, 2}) {
    // A file loads the same under either number; the totals differ in what is drawn.
    if (!runs(part, k - 1) || (which == kDrawNone && k == 2)) continue;
    Session s;
    goodHeader(s.g.A, s.app.VT);
    s.put(subFileName(s.g, k), bytes);
    Outcome o = loadAndDraw(s, k, which, taken, player);
    if (k == 1) first = o;
  }
  for (bool asSource : {true, false}) {
    // Consolidation works on a loaded record: it is for the drawing replays, not for loading.
    if (which == kDrawNone || !runs(part, asSource ? 2 : 3)) continue;
    Session s;
    goodHeader(s.g.A, s.app.VT);
    const auto& sound = soundSub(12, 0).bytes;
    s.put(subFileName(s.g, 1), asSource ? bytes : Bytes(sound));
    if (!asSource) s.put(subFileName(s.g, 2), bytes);
    // The source is loaded the way the menu has it loaded; a file that cannot be has none.
    s.g.B = *soundSub(12, 0).record;
    s.g.SUBNR = 1;
    if (asSource && !s.run(kCloseKeys, [&] { LAADSUB(s.app, 1); })) continue;
    if (s.g.SUBNR == 0) continue;
    s.run(kCloseKeys, [&] { KONSOLIDATIE(s.app); });
    if (asSource && s.g.SUBNR == 2) first.totals = std::make_shared<DAMKOMP60>(s.g.B);
    if (s.g.SUBNR >= 1 && s.g.SUBNR <= AANTAL_SUB) drawLoaded(s, which, player);
  }
  return first;
}

// Whether the game counters of players 1..AANTAL_SPELERS are those their cells give and the two
// cells of every pair agree (game points adding up to 2 or a double loss, else the same mark).
DAM_REPLAY_CHECK inline bool consistent(const DAMKOMP60& b, bool totals) {
  const auto re = std::make_unique<DAMKOMP60>(b);
  recountGames(*re, totals);
  const int n = std::min<int>(b.AANTAL_SPELERS, MAXSPEL);
  for (int p = 1; p <= n; ++p) {
    const SPELERREC60 &x = b.SPELER[p], &y = re->SPELER[p];
    if (x.WEDSTR != y.WEDSTR || x.GEW != y.GEW || x.REM != y.REM || x.VERL != y.VERL ||
        x.WEDSTRPNT != y.WEDSTRPNT)
      return false;
    for (int q = p + 1; q <= n && !totals; ++q) {
      const int r = b.SPELER[p].RESULT[q], t = b.SPELER[q].RESULT[p];
      if ((r <= 2 || t <= 2) ? !(r <= 2 && t <= 2 && (r + t == 2 || r + t == 0)) : r != t)
        return false;
    }
  }
  return true;
}

// A round file read into a sound sub-competition of 12 players, then the round's printout and
// its column of the progress chart (part 0); then the same round loaded in result entry with a
// result keyed on every line, which must leave the counters and cells in agreement, and the
// screens of the sub-competition after it (1). Result entry reads the round through the same
// LEESRONDEFILE into the same record, so loading alone (kDrawNone) has part 1 only.
inline Outcome replayRound(Bytes bytes, int which = kDrawAll, int part = kAllParts,
                           int player = 0) {
  Outcome out;
  if (runs(part, 0) && which != kDrawNone) {
    Session s;
    goodHeader(s.g.A, s.app.VT);
    s.g.B = *soundSub(12, 0).record;
    s.g.SUBNR = 1;
    s.put(roundFileName(s.g, 3), bytes);
    s.run("", [&] {
      out.loaded = LEESRONDEFILE(s.app, 3);
      if (!draws(which, kSubViews)) return;
      out.printed = roundResultsText(s.g, s.app.VT, 3);
      auto table = std::make_unique<ProgressTable>();
      addRoundToProgress(*table, s.g.B, 0);
      addRoundToProgress(*table, s.g.B, 1);
      out.printed += progressChartText(s.g, s.app.VT, *table, 3, 3);
    });
  }
  if (!runs(part, 1)) return out;
  Session s;
  goodHeader(s.g.A, s.app.VT);
  s.g.B = *soundSub(12, 0).record;
  s.g.SUBNR = 1;
  s.put(roundFileName(s.g, 3), bytes);
  // Esc on the new line, the menu item that loads a round, round 3, a result on every line.
  s.term.esc().type(s.app.VT[180]).type("3\r");
  for (int line = 0; line < 30; ++line) s.term.type(std::string(1, "2102"[line % 4]));
  s.term.fkey(10);
  s.run("", [&] { INVWED(s.app, EntryServices{HAALNAAM, nullptr}); });
  if (!consistent(s.g.B, false)) {
    std::fprintf(stderr, "replay: result entry of a loaded round left counters and cells apart\n");
    std::abort();
  }
  out.entered = std::make_shared<DAMKOMP60>(s.g.B);
  drawLoaded(s, which, player);
  return out;
}

// The rating export file has no reader in the program; its record must come back byte for
// byte (it has no reals or booleans to normalise).
inline Outcome replayExport(Bytes bytes, int = kDrawAll) {
  auto c = std::make_unique<WEDSTRIJDREC>();
  Outcome out;
  out.loaded = decodeRecord(bytes, *c) == StoreStatus::Ok;
  if (out.loaded != (bytes.size() == SIZE_WEDSTRIJDREC)) std::abort();
  if (out.loaded && encoded(*c) != std::vector<uint8_t>(bytes.begin(), bytes.end())) std::abort();
  return out;
}

// The language file: the program started on it (start screen, settings, the small menu, open
// the competition on disk, the full menu, Esc and the exit prompt), then the
// status screen and both menus drawn with its texts over a sound sub-competition.
// The outcome is that of the second part.
inline Outcome replayLanguage(Bytes bytes, int which = kDrawAll, int part = kAllParts,
                              int player = 0) {
  int opened = 0;
  if (runs(part, 0)) {
    Session s{Session::NoTexts{}};  // the program reads its texts at start
    s.put(LANNAAM, bytes);
    goodHeader(s.g.A, s.app.VT);
    s.put(std::string(kName) + ".K60", encoded(s.g.A));
    s.put(subFileName(s.g, 1), soundSub(12, 1).bytes);
    emptyState(s.app);
    // The start screen, main item 1, its line to open (hot key O in the build's texts), the
    // picker's one file, then Esc to the exit prompt, which waits. Without drawing: the texts
    // read as the program reads them at start.
    if (draws(which, kSubViews))
      s.run("x\rO1\x1b", [&] { runProgram(s.app, {"", ""}); });
    else
      (void)startModules(s.app, {"", ""});
    opened = s.g.SUBNR;
  }
  if (!runs(part, 1)) return {};
  Session s{Session::NoTexts{}};  // all of its texts are the file's
  fillTexts(s.app.VT, bytes);
  goodHeader(s.g.A, s.app.VT);
  s.g.B = *soundSub(12, 1).record;
  s.g.SUBNR = 1;
  if (draws(which, kSubViews + 1)) s.run("", [&] { DEFINEKLEINMENU(s.app); });
  Outcome out = drawLoaded(s, which, player);
  out.opened = opened;
  return out;
}

// The settings file read at start-up, then a Swiss sub-competition's standings printed with
// the switches it set.
inline Outcome replaySettings(Bytes bytes, int which = kDrawAll) {
  Session s;
  s.put(SETTINGSFILE, bytes);
  LEES_INSTELLING(s.app);
  const KONSTANTTYPE direct = readSettings(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), s.app.VT);
  if (direct.DEBUG != s.g.KON.DEBUG || direct.LOTING != s.g.KON.LOTING) std::abort();
  goodHeader(s.g.A, s.app.VT);
  s.g.B = *soundSub(12, 2).record;
  s.g.SUBNR = 1;
  if (which != kDrawNone) s.run(kStandingsKeys, [&] { PRINTERSTAND(s.app, 1, 0); });
  Outcome out;
  out.loaded = s.g.KON.DEBUG || s.g.KON.LOTING;
  out.printed = s.printed();
  return out;
}

// Which of the old-format files is the one under test; the others are sound.
enum class OldFile { Header, Sub, Totals };

// An old-format competition converted (picker, header, sub-competitions, totals file), then the
// screens of the sub-competition left loaded.
inline Outcome replayOld(OldFile file, Bytes bytes, int which = kDrawAll) {
  if (file == OldFile::Header)
    (void)checkRoundTrip<DAMHOOFD>(bytes, SIZE_DAMHOOFD);
  else
    (void)checkRoundTrip<DAMKOMP>(bytes, SIZE_DAMKOMP);
  if (which == kDrawNone) {
    // Loading alone: the record the store takes, turned into the current format, which keeps
    // every count in the ranges the current record's rule asks for.
    Outcome out;
    if (file == OldFile::Header) {
      auto old = std::make_unique<DAMHOOFD>();
      auto a = std::make_unique<DAMHOOFD60>();
      out.loaded = decodeRecord(bytes, *old) == StoreStatus::Ok;
      if (out.loaded) convertHeader(*old, *a);
      if (out.loaded && !plausible(*a)) {
        std::fprintf(stderr, "replay: an old header converted is not a header the store reads\n");
        std::abort();
      }
    } else {
      auto old = std::make_unique<DAMKOMP>();
      auto b = std::make_unique<DAMKOMP60>();
      out.loaded = decodeRecord(bytes, *old) == StoreStatus::Ok;
      if (out.loaded) convertSub(*old, *b, file == OldFile::Totals);
      if (out.loaded && !plausible(*b)) {
        std::fprintf(stderr, "replay: an old group converted is not a group the store reads\n");
        std::abort();
      }
    }
    return out;
  }
  Session s;
  const std::string stem = kName;
  static const auto header = oldBytes(*goodOldHeader(2), SIZE_DAMHOOFD);
  s.put(stem + ".khf", file == OldFile::Header ? bytes : Bytes(header));
  static const auto sub1 = oldBytes(*goodOldSub(10, 1), SIZE_DAMKOMP);
  static const auto sub2 = oldBytes(*goodOldSub(9, 0), SIZE_DAMKOMP);
  static const auto totals = oldBytes(*goodOldSub(12, 1), SIZE_DAMKOMP);
  s.put(stem + ".1", file == OldFile::Sub ? bytes : Bytes(sub1));
  s.put(stem + ".2", sub2);
  s.put(stem + ".KON", file == OldFile::Totals ? bytes : Bytes(totals));
  s.run("1\r" + std::string(12, 'x'), [&] { CONVERTEREN(s.app); });
  if (s.g.SUBNR >= 1 && s.g.SUBNR <= AANTAL_SUB) return drawLoaded(s, which);
  return {};
}
inline Outcome replayOldHeader(Bytes bytes, int which = kDrawAll) {
  return replayOld(OldFile::Header, bytes, which);
}
inline Outcome replayOldSub(Bytes bytes, int which = kDrawAll) {
  return replayOld(OldFile::Sub, bytes, which);
}
inline Outcome replayOldTotals(Bytes bytes, int which = kDrawAll) {
  return replayOld(OldFile::Totals, bytes, which);
}

// ---------------------------------------------------------------------------------------------
// The fuzz targets: one per file kind that loads and checks the file without drawing (its
// replay with kDrawNone), and one that draws a single view from a file once it is loaded.

// The drawing target's input: a byte that picks the kind of file (its value modulo kDrawKinds)
// and what is drawn from it (the rest, modulo the kind's number of variants), a byte that picks
// the player the player view looks up (modulo the players of the record), then the file. The
// kinds: a sub-competition (one view in one of the four parts of its replay), a header (one view
// of the sub-competition it opens, or the switch list), a round (one view after result entry,
// or its printout) and a language file (one view with its texts, the small menu, or the program
// started on it). The conversion of the old format writes a whole competition, too much for one
// input here: the regression tests replay it with every view (replayOld).
inline constexpr int kDrawKinds = 4;
inline constexpr int kDrawVariants[kDrawKinds] = {4 * kSubViews, kSubViews + 1, kSubViews + 1,
                                                  kSubViews + 2};
inline constexpr std::size_t kDrawPrefix = 2;
inline void drawOne(Bytes input) {
  if (input.size() < kDrawPrefix) return;
  const int kind = input[0] % kDrawKinds;
  const int pick = input[0] / kDrawKinds % kDrawVariants[kind];
  const int player = 1 + input[1];
  const Bytes file = input.subspan(kDrawPrefix);
  switch (kind) {
    case 0:
      (void)replaySub(file, pick / 4, pick % 4, player);
      break;
    case 1:
      (void)replayHeader(file, pick, 1, player);
      break;
    case 2:
      (void)replayRound(file, pick, pick == kSubViews ? 0 : 1, player);
      break;
    default:
      (void)replayLanguage(file, pick, pick == kSubViews ? 0 : 1, player);
      break;
  }
}

}  // namespace dam::fuzz
