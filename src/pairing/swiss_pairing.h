// The Swiss-system pairing of the loaded sub-competition with its dialogue: absent and withdrawn
// players, the checks before the search, the search on the screen (Esc asks whether to stop),
// the trace file and the announcement of the result. Also the pieces of dialogue that the
// pairing by standing shares with it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "app.h"
#include "pairing/pairing_input.h"
#include "pairing/swiss_search.h"
#include "player_screens.h"

namespace dam {

// The player screens the pairing dialogues use to ask for absent players; they live above this
// layer. Without them no player can be named absent.
struct PlayerScreens {
  PlayerLookup HAALNAAM = nullptr;
  PlayerList DRUKSPELERSAF = nullptr;
};

// How a pairing dialogue runs its search: how often the screen follows it, and, for tests and
// measurements, a step budget and the plain search.
struct SearchPace {
  std::chrono::milliseconds interval{50};
  long maxSteps = 0;   // 0: no budget
  bool plain = false;  // search exactly as written, without skipping hopeless branches
};

// The file the trace of the Swiss search goes to, in the current folder.
inline constexpr const char* TRACE_FILE = "VULWACHT";

// A yes/no question at the cursor (yesNoAnswer) without the cursor mark on its first position.
void yesNoField(App& app, const std::string& deflt);
// The answer counts as yes: its upper-cased first character is txt::YES_LETTER.
bool answeredYes(const App& app);

// The answer to the question just written whether another player is to be marked: a yes/no
// field showing txt::NO_LETTER; typed exactly as it begins, the screen is cleared from row 3.
void anotherPlayerAnswer(App& app);

// The odd-number message from row 3 down, then the wait for Enter.
void oddCountMessage(App& app);
// The three warning lines about unequal numbers of games and an empty line, from row 3 down.
void unequalGamesWarning(App& app);

// The standings are computed (SORTVOORB) when they are not up to date or do not name every
// player once; the screen then gets its heading back.
void standingsFirst(App& app, int title);

// Follows a search on the screen: the pairs being tried, one line per level, and one figure
// (the window at (70,3), or the pairs tried at (25,25)); Esc asks whether to stop the search.
class SearchScreen {
 public:
  enum class Figure { Window, PairsTried };
  SearchScreen(App& app, Figure figure, const SearchPace& pace);
  SearchControl& control() { return control_; }
  void show(const SearchProgress& p);
  // True when Esc was typed and the operator confirmed the stop.
  bool stopAsked();

 private:
  App& app_;
  Figure figure_;
  SearchControl control_;
  int shownLevels_ = 0;
};

// The Swiss trace (KON.DEBUG): the file is created empty, lines are collected and appended in
// blocks, the rest at flush(). A failed write is reported once and ends the trace.
class TraceFile {
 public:
  // The messages of a failed create or write come from `VT`.
  TraceFile(Ui& ui, const Texts& VT);
  void line(std::string_view text);
  void flush();

 private:
  Ui& ui_;
  std::string traceCreateError_, traceWriteError_;
  std::string pending_;
  bool good_ = true;
};

// Announces the pairing found and hands it to ROOSTERPRINTEN with round MAXWEDSTR + 1.
void KLAARMELDING(App& app, const SwissResult& r, int bye = 0);

// The Swiss-system pairing of the next round of the loaded sub-competition.
void ZWITVOORB(App& app, const PlayerScreens& players);
void ZWITVOORB(App& app, const PlayerScreens& players, const SearchPace& pace);

}  // namespace dam
