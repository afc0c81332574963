// The English program says nothing in Dutch: every operation of both menus is walked on the
// scripted console with the English texts (a few keys into each screen, the windows and messages
// on the way included), and every screen the operator is shown while the program waits for a key
// is searched for the words that only the Dutch texts use. Stored names are the operator's own
// and are left out of the search.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/init.h"
#include "shell/shell.h"
#include "store/codec.h"
#include "support/script_terminal.h"
#include "support/test_app.h"

namespace dam {
namespace {

// The screen as the operator sees it at every key the program waits for.
class ScreensAtKeys : public Terminal {
 public:
  explicit ScreensAtKeys(ScriptTerminal& inner) : inner(inner) {}
  void show(const Cells& cells, int x, int y, bool cursorVisible) override {
    inner.show(cells, x, y, cursorVisible);
  }
  std::optional<InputEvent> poll(int timeoutMs) override {
    auto e = inner.poll(timeoutMs);
    if (e) {
      std::string s;
      for (const auto& r : inner.rows()) s += r + "\n";
      screens.push_back(s);
    }
    return e;
  }
  void bell() override { inner.bell(); }
  int lastMode() const override { return inner.lastMode(); }
  std::vector<std::string> screens;

 private:
  ScriptTerminal& inner;
};

// The words (five letters or more, lower case) of the texts of one language source.
std::set<std::string> wordsOf(const std::string& text) {
  std::set<std::string> out;
  std::string w;
  auto end = [&] {
    if (w.size() >= 5) out.insert(w);
    w.clear();
  };
  // Letters are ASCII ones and the accented ones of UTF-8 (two bytes from 0xC3); box lines and
  // other characters end a word.
  bool accent = false;
  for (unsigned char c : text) {
    if (std::isalpha(c) || c == 0xC3 || (accent && c >= 0x80 && c < 0xC0))
      w += static_cast<char>(std::tolower(c));
    else
      end();
    accent = c == 0xC3;
  }
  end();
  return out;
}

std::string sourceTexts(const std::string& file) {
  std::ifstream in(std::string(DAM_SOURCE_DIR) + "/lang/" + file);
  std::string line, all;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const auto q = line.find('"');
    if (q != std::string::npos) all += line.substr(q) + "\n";
  }
  return all;
}

// The words of the Dutch texts that the English texts never use.
std::set<std::string> dutchOnlyWords() {
  const std::set<std::string> en = wordsOf(sourceTexts("en.txt"));
  std::set<std::string> out;
  for (const auto& w : wordsOf(sourceTexts("nl.txt")))
    if (!en.count(w)) out.insert(w);
  return out;
}

// The competition CLUB: group 1 a Keizer group of four with a round played, group 2 a damaged
// file, group 3 the totals of 1 and 2. The names are the operator's; none is a Dutch word.
void writeClub(const std::string& dir) {
  auto put = [&](const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  };
  auto a = std::make_unique<DAMHOOFD60>();
  a->NAAM_VELDORAN = "CLUB";
  for (int k : {1, 2, 3}) {
    a->SUBKOMP[k].INGEBRUIK = true;
    a->SUBKOMP[k].NAAM = "Class " + std::to_string(k);
  }
  a->SUBKOMP[3].TELKOMP = true;
  a->SUBKOMP[3].TELVAN = 1;
  a->SUBKOMP[3].TELTOT = 2;
  a->AANTAL_VELDORANS = 3;
  a->LSUB = 1;
  put("CLUB.K60", encoded(*a));
  auto b = std::make_unique<DAMKOMP60>();
  bool pasvor = true;
  INIT(*b, pasvor);
  b->SOORTKOMP = 1;
  b->AANTAL_SPELERS = 4;
  const char* names[] = {"Alice", "Bruce", "Carol", "Diana"};
  for (int p = 1; p <= 4; ++p) {
    b->SPELER[p].NAAM = names[p - 1];
    b->SPELER[p].PLAATS = "Town";
    b->SPELER[p].KORT = std::string(names[p - 1]).substr(0, 2);
  }
  b->SPELER[1].RESULT[2] = 2;
  b->SPELER[2].RESULT[1] = 0;
  recountGames(*b, false);
  put("CLUB@1.1", {1, 2, 3, 4});
  put("CLUB.1", encoded(*b));
  put("CLUB.2", std::vector<uint8_t>(100, 7));
}

// Main item m, line s of its pull-down, by the cursor keys (the bar starts at item 1).
void choose(ScriptTerminal& t, int m, int s) {
  for (int i = 1; i < m; ++i) t.ext(77);
  t.enter();
  for (int i = 1; i < s; ++i) t.ext(80);
  t.enter();
}

struct Operation {
  bool open;  // in the full menu, CLUB opened first
  int main, sub;
};

std::vector<Operation> operations() {
  std::vector<Operation> ops;
  for (int s = 1; s <= 3; ++s) ops.push_back({false, 1, s});
  for (int s = 1; s <= 2; ++s) ops.push_back({false, 2, s});
  const int lines[] = {4, 4, 3, 4, 9, 2};
  for (int m = 1; m <= 6; ++m)
    for (int s = 1; s <= lines[m - 1]; ++s) ops.push_back({true, m, s});
  return ops;
}

TEST(EnglishWalk, NoScreenOfAnyOperationSaysAnythingInDutch) {
  const std::set<std::string> dutch = dutchOnlyWords();
  ASSERT_GT(dutch.size(), 200u);  // the word list is made from the sources
  ASSERT_TRUE(dutch.count("wegschrijven"));
  const std::set<std::string> stored = wordsOf("CLUB Class Alice Bruce Carol Diana Town");
  int screens = 0;
  for (const Operation& op : operations()) {
    SCOPED_TRACE(testing::Message() << "menu " << op.open << " " << op.main << "." << op.sub);
    ScriptTerminal term;
    ScreensAtKeys seen(term);
    Console con(seen);
    test::TestOs os;
    App app(con, os);
    writeClub(os.folder());
    term.type("x");
    if (op.open) term.enter().enter().enter();  // the small menu, open, the first header file
    choose(term, op.main, op.sub);
    // A few keys into the operation: its first answers and its ways out.
    term.enter().type("1").enter().enter().type("2").enter();
    term.esc().enter().esc().type("n").esc();
    StartOptions opt;
    opt.binaryDir = DAM_BINARY_DIR;
    opt.language = "en";
    try {
      runProgram(app, opt);
    } catch (const ScriptExhausted&) {
    }
    for (const std::string& screen : seen.screens) {
      ++screens;
      for (const std::string& w : wordsOf(screen))
        if (dutch.count(w) && !stored.count(w))
          ADD_FAILURE() << "Dutch word '" << w << "' on the screen:\n" << screen;
    }
  }
  EXPECT_GT(screens, 100);
}

}  // namespace
}  // namespace dam
