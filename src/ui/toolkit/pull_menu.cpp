/*
 * Turns a flat list of description lines into a bar with pull-downs and runs it until a choice or
 * an exit. PULL_MENU has readMenu check the lines, saves the screen and then loops in Menu::run,
 * which redraws, fetches one code through GETKEY and passes it to the handler for the bar or the
 * open pull-down. Each handler changes the shared selection state, or fills in main and sub and
 * returns true to end the loop. Redrawing starts from the saved screen, so that copy must be taken
 * before the loop begins.
 */
#include "ui/toolkit/pull_menu.h"

#include <algorithm>

#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

constexpr int MAXMAIN = 8;
constexpr int MAXSUB = 10;

// Packs a text attribute: foreground in bits 0-3, background in bits 4-6, and bit 7 set for a
// foreground above 15. Foreground 14 on background 1 gives 0x1E.
uint8_t attrOf(uint8_t fg, uint8_t bg) {
  return static_cast<uint8_t>((fg & 0x0F) | ((bg & 0x07) << 4) | (fg > 15 ? 0x80 : 0));
}

// The field order matters, because frameOf fills the struct by position.
struct Frame {
  uint8_t tl, h, tr, v, bl, br;
};

Frame frameOf(uint8_t style) {
  if (style == 1) return {218, 196, 191, 179, 192, 217};
  if (style == 2) return {201, 205, 187, 186, 200, 188};
  // Any other style draws blanks, so the box keeps its size and still covers what lies under its
  // border.
  return {' ', ' ', ' ', ' ', ' ', ' '};
}

// Item numbers count from 1 here, hence the m - 1 at each vector access. cur must stay within
// 1..mainCount(), which relies on readMenu refusing an empty menu.
class Menu {
 public:
  Menu(Toolkit& kit, const MENUDISPLAY& pm, std::vector<MenuItem> items)
      : kit(kit), pm(pm), items(std::move(items)) {
    // Title columns are fixed once. With TOPX 1 and GAP 2 the first title starts at column 4; if
    // it has 4 letters, the next starts at 4 + 4 + 2 = 10.
    int x = pm.TOPX + pm.GAP + 1;
    for (const auto& m : this->items) {
      titleX.push_back(x);
      x += static_cast<int>(m.title.size()) + pm.GAP;
    }
  }

  // Runs the menu from the given choice; returns the chosen main (0 = Esc) and sub.
  void run(uint8_t& main, uint8_t& sub) {
    int n = static_cast<int>(items.size());
    // A main outside the list, such as the 0 left by an earlier Esc, starts on item 1.
    cur = (main >= 1 && main <= n) ? main : 1;
    open = false;
    if (sub != 0 && hasSubs(cur)) {
      open = true;
      // A remembered sub-item beyond the end of the list falls back to the last one.
      subCur = std::min<int>(sub, subCount(cur));
    }
    for (;;) {
      draw();
      uint8_t k = GETKEY(kit);
      // A click where the terminal told the cell acts on what stands there.
      if (k == MOUSE_LEFT && kit.MOUSEX > 0) {
        if (clicked(kit.MOUSEX, kit.MOUSEY, main, sub)) return;
        continue;
      }
      // A left click without a known cell counts as Enter on the current selection; the other
      // mouse codes become cursor keys or Esc, so the handlers need only know keys.
      if (k == MOUSE_LEFT) k = key::ENTER;
      if (k == MOUSE_RIGHT) k = key::ESC;
      if (k == MOUSE_UP) k = key::UP;
      if (k == MOUSE_DOWN) k = key::DOWN;
      if (k == MOUSE_LEFTWARD) k = key::LEFT;
      if (k == MOUSE_RIGHTWARD) k = key::RIGHT;
      // F10 leaves the menu from the bar and from a pull-down alike, as Esc does in the bar.
      if (k == key::F10 && pm.ALLOWESC) {
        main = 0;
        sub = 0;
        return;
      }
      // Only one handler sees the key, depending on the state before it; a key that opens or
      // closes the pull-down does nothing further.
      if (open ? inPullDown(k, main, sub) : inBar(k, main, sub)) return;
    }
  }

 private:
  bool hasSubs(int m) const { return subCount(m) > 0; }
  int subCount(int m) const { return static_cast<int>(items[m - 1].subs.size()); }
  int mainCount() const { return static_cast<int>(items.size()); }

  // The frame of the open pull-down: its corner columns and rows.
  struct Box {
    int left, right, top, bottom;
  };
  Box pullDownBox() const {
    const auto& subs = items[cur - 1].subs;
    std::size_t widest = 0;
    for (const auto& s : subs) widest = std::max(widest, s.size());
    // One blank on either side of the widest sub-item.
    int inner = static_cast<int>(widest) + 2;
    int left = titleX[cur - 1] - 1;
    // Shifts a box that would cross the right edge. On 80 columns, a title at 75 with a widest
    // sub-item of 10 gives left 74 and inner 12; 87 is too far, so left becomes 67 and the right
    // border lands on 80.
    if (left + inner + 1 > SCREEN_COLS) left = SCREEN_COLS - inner - 1;
    left = std::max(left, 1);
    const int top = pm.TOPY + 1;
    return {left, left + inner + 1, top, top + static_cast<int>(subs.size()) + 1};
  }

  // A left click on (x, y): a line of the open pull-down or a main item is selected, or chosen
  // when it was selected already; a click elsewhere does nothing. True when a choice was made.
  bool clicked(int x, int y, uint8_t& main, uint8_t& sub) {
    if (open) {
      const Box b = pullDownBox();
      if (x > b.left && x < b.right && y > b.top && y < b.bottom) {
        // The first sub-item stands one row below the top border, so the difference is already its
        // number from 1.
        const int s = y - b.top;
        if (s != subCur) {
          subCur = s;
          return false;
        }
        main = static_cast<uint8_t>(cur);
        sub = static_cast<uint8_t>(s);
        return true;
      }
    }
    if (y != pm.TOPY) return false;
    for (int m = 1; m <= mainCount(); ++m) {
      // The title with the blank either side that the selection shows.
      const int from = titleX[m - 1] - 1;
      const int to = titleX[m - 1] + static_cast<int>(items[m - 1].title.size());
      if (x < from || x > to) continue;
      if (m != cur) {
        // Passing the present state keeps a pull-down showing when the click moves to another
        // title that has sub-items.
        select(m, open);
        return false;
      }
      // Clicking the current title opens its pull-down or, without sub-items, chooses it; while
      // the pull-down is open the click has no effect.
      return !open && inBar(key::ENTER, main, sub);
    }
    return false;
  }

  // Selects main item m, opening its pull-down when it has one.
  void select(int m, bool openIt) {
    cur = m;
    // An item without sub-items can never be open. inPullDown depends on this, since its
    // wrap-around needs at least one line.
    open = openIt && hasSubs(m);
    subCur = 1;
  }

  // Handles a code while no pull-down is open; true means main and sub hold the result. Left and
  // Right wrap around at the ends of the bar.
  bool inBar(uint8_t k, uint8_t& main, uint8_t& sub) {
    switch (k) {
      case key::LEFT:
        select(cur == 1 ? mainCount() : cur - 1, false);
        return false;
      case key::RIGHT:
        select(cur == mainCount() ? 1 : cur + 1, false);
        return false;
      case key::HOME:
        select(1, false);
        return false;
      case key::END:
        select(mainCount(), false);
        return false;
      case key::DOWN:
      case key::ENTER:
        if (hasSubs(cur)) {
          select(cur, true);
          return false;
        }
        main = static_cast<uint8_t>(cur);
        sub = 0;
        return true;
      case key::ESC:
        if (!pm.ALLOWESC) return false;
        main = 0;
        sub = 0;
        return true;
      default:
        break;
    }
    char c = upcase(static_cast<char>(k));
    for (int m = 1; m <= mainCount(); ++m) {
      // hotKey gives 0 for a title without a capital, so a zero code must not count as a match.
      // When titles share a letter, the first one wins.
      if (hotKey(items[m - 1].title) != c || c == 0) continue;
      if (hasSubs(m)) {
        select(m, true);
        return false;
      }
      main = static_cast<uint8_t>(m);
      sub = 0;
      return true;
    }
    return false;
  }

  // Handles a code while a pull-down is open. Up and Down wrap within it; Left and Right move to
  // the neighbouring title and open that one too, if it has sub-items.
  bool inPullDown(uint8_t k, uint8_t& main, uint8_t& sub) {
    int n = subCount(cur);
    switch (k) {
      case key::UP:
        subCur = subCur == 1 ? n : subCur - 1;
        return false;
      case key::DOWN:
        subCur = subCur == n ? 1 : subCur + 1;
        return false;
      case key::HOME:
        subCur = 1;
        return false;
      case key::END:
        subCur = n;
        return false;
      case key::LEFT:
        select(cur == 1 ? mainCount() : cur - 1, true);
        return false;
      case key::RIGHT:
        select(cur == mainCount() ? 1 : cur + 1, true);
        return false;
      case key::ESC:
        // Esc only closes the list and stays on the same title; leaving the menu takes another Esc
        // in the bar.
        open = false;
        return false;
      case key::ENTER:
        main = static_cast<uint8_t>(cur);
        sub = static_cast<uint8_t>(subCur);
        return true;
      default:
        break;
    }
    char c = upcase(static_cast<char>(k));
    for (int s = 1; s <= n; ++s) {
      if (c == 0 || hotKey(items[cur - 1].subs[s - 1]) != c) continue;
      main = static_cast<uint8_t>(cur);
      sub = static_cast<uint8_t>(s);
      // A hot key chooses the sub-item at once, without selecting it first.
      return true;
    }
    return false;
  }

  // Writes text from (x, y) in attr, its hot key in hot; returns the column after it.
  int text(int x, int y, const std::string& s, uint8_t attr, uint8_t hot) {
    char hk = hotKey(s);
    bool marked = false;
    for (char ch : s) {
      if (x > SCREEN_COLS) break;
      // Only the first occurrence of the letter is highlighted: in "Save Setup" the first S, not
      // the second.
      bool isHot = !marked && hk != 0 && ch == hk;
      marked = marked || isHot;
      kit.con.putCell(x++, y, static_cast<uint8_t>(ch), isHot ? hot : attr);
    }
    return x;
  }

 public:
  // Puts back what was under the menu (the rows from the bar down; the rows above, where the
  // clock runs, are never drawn on).
  void putBack() {
    // Starts from the current screen so that the rows above the bar keep their present content.
    // With TOPY 2 the copy begins at the first cell of row 2.
    Cells now = kit.con.screen();
    int from = (std::max<int>(pm.TOPY, 1) - 1) * SCREEN_COLS;
    std::copy(under.begin() + from, under.end(), now.begin() + from);
    kit.con.setScreen(now);
  }

 private:
  void draw() {
    // Wipes the previous pull-down before drawing, which may since have closed or moved to another
    // title.
    putBack();
    uint8_t normal = attrOf(pm.FCOL, pm.BCOL);
    uint8_t normalHot = attrOf(pm.CCOL, pm.BCOL);
    uint8_t chosen = attrOf(pm.HFCOL, pm.MBCOL);
    uint8_t chosenHot = attrOf(pm.CCOL, pm.MBCOL);
    int y = pm.TOPY;
    for (int x = 1; x <= SCREEN_COLS; ++x) kit.con.putCell(x, y, ' ', normal);
    for (int m = 1; m <= mainCount(); ++m) {
      bool sel = m == cur;
      int x = titleX[m - 1];
      const std::string& t = items[m - 1].title;
      if (sel) {
        kit.con.putCell(x - 1, y, ' ', chosen);
        // With GAP 0 the last title may end in the last column, leaving no cell for the blank
        // after it.
        if (x + static_cast<int>(t.size()) <= SCREEN_COLS)
          kit.con.putCell(x + static_cast<int>(t.size()), y, ' ', chosen);
      }
      text(x, y, t, sel ? chosen : normal, sel ? chosenHot : normalHot);
    }
    if (open) drawPullDown();
  }

  void drawPullDown() {
    const auto& subs = items[cur - 1].subs;
    const auto [left, right, top, bottom] = pullDownBox();
    Frame f = frameOf(pm.STYLE);
    uint8_t border = attrOf(pm.BORCOL, pm.BCOL);
    uint8_t normal = attrOf(pm.FCOL, pm.BCOL);
    uint8_t normalHot = attrOf(pm.CCOL, pm.BCOL);
    uint8_t chosen = attrOf(pm.HFCOL, pm.HBCOL);
    uint8_t chosenHot = attrOf(pm.CCOL, pm.HBCOL);
    // Drops cells outside the screen, since a long list under a low bar can run past the last row.
    auto put = [&](int x, int y, uint8_t ch, uint8_t a) {
      if (x >= 1 && x <= SCREEN_COLS && y >= 1 && y <= SCREEN_ROWS) kit.con.putCell(x, y, ch, a);
    };
    put(left, top, f.tl, border);
    put(right, top, f.tr, border);
    put(left, bottom, f.bl, border);
    put(right, bottom, f.br, border);
    for (int x = left + 1; x < right; ++x) {
      put(x, top, f.h, border);
      put(x, bottom, f.h, border);
    }
    for (int s = 1; s <= static_cast<int>(subs.size()); ++s) {
      int y = top + s;
      if (y > SCREEN_ROWS) break;
      bool sel = s == subCur;
      put(left, y, f.v, border);
      put(right, y, f.v, border);
      // Fills the whole line first, so the selection colour spans the box and not just the text.
      for (int x = left + 1; x < right; ++x) put(x, y, ' ', sel ? chosen : normal);
      text(left + 2, y, subs[s - 1], sel ? chosen : normal, sel ? chosenHot : normalHot);
    }
  }

 public:
  // Must hold the screen from before the menu when run is called, because the first draw already
  // copies it back.
  Cells under{};

 private:
  Toolkit& kit;
  const MENUDISPLAY& pm;
  std::vector<MenuItem> items;
  std::vector<int> titleX;
  int cur = 1;
  int subCur = 1;
  bool open = false;
};

}  // namespace

MENUDISPLAY defaultMenuDisplay(bool colour) {
  MENUDISPLAY pm;
  // A colour screen keeps the defaults of the struct. Otherwise normal text becomes 7 on 0 (0x07),
  // the selection 0 on 7 (0x70), and hot letters use foreground 15.
  if (!colour) {
    pm.FCOL = 7;
    pm.BCOL = 0;
    pm.CCOL = 15;
    pm.MBCOL = 7;
    pm.HFCOL = 0;
    pm.HBCOL = 7;
    pm.BORCOL = 7;
  }
  return pm;
}

// Looks past leading small letters, digits and signs, so "eXit" gives X.
char hotKey(const std::string& text) {
  for (char c : text)
    if (c >= 'A' && c <= 'Z') return c;
  return 0;
}

std::vector<MenuItem> readMenu(const MENUDESC& desc, const MENUDISPLAY& pm) {
  std::vector<MenuItem> items;
  // Besides enforcing the format, this guarantees that a main item exists before the first
  // sub-item is added through items.back().
  if (desc[1].size() == 0 || desc[1].at(1) != '\\')
    throw MenuFatal("Menu definiton must start with a Main (\"\\\") description");
  bool ended = false;
  for (int i = 1; i <= MENULINES && !ended; ++i) {
    std::string line = desc[i].str();
    // Must be tested before the main-item case, which would also match because the line starts
    // with a backslash. Lines after the terminator are not read.
    if (line == "\\\\") {
      ended = true;
    } else if (!line.empty() && line[0] == '\\') {
      if (line.size() < 2) throw MenuFatal("Main menu definition must be at least 1 character");
      if (static_cast<int>(items.size()) == MAXMAIN) throw MenuFatal("Too many main menu picks.");
      items.push_back({line.substr(1), {}});
    } else {
      if (static_cast<int>(items.back().subs.size()) == MAXSUB)
        throw MenuFatal("Too many sub-menu picks.");
      // An empty line also becomes a sub-item; it has no hot key but can be reached with the
      // cursor.
      items.back().subs.push_back(line);
    }
  }
  if (!ended) throw MenuFatal("No end of menu indicator found");
  // Main items are counted here, so one title with many sub-items is still refused.
  if (items.size() < 2) throw MenuFatal("Must be at least two sub-menus");
  // Follows the title column sum of the Menu constructor and ends one column past the last gap,
  // hence the limit of 81 for 80 columns. With TOPX 1, GAP 2 and titles of 4 and 5 letters it is 4
  // + 6 + 7 = 17.
  int width = pm.TOPX + pm.GAP + 1;
  for (const auto& m : items) width += static_cast<int>(m.title.size()) + pm.GAP;
  if (width > 81) throw MenuFatal("Main menu will not fit in 80 characters");
  return items;
}

void PULL_MENU(Toolkit& kit, const MENUDESC& desc, MENUDISPLAY& pm, uint8_t& main, uint8_t& sub) {
  std::vector<MenuItem> items;
  try {
    // Parsing comes before any drawing, so a broken description leaves the screen as it was apart
    // from the message.
    items = readMenu(desc, pm);
  } catch (const MenuFatal& e) {
    kit.con.writeln();
    kit.con.writeln(e.what());
    kit.con.flush();
    throw;
  }
  Menu menu(kit, pm, std::move(items));
  menu.under = kit.con.screen();
  int x = kit.con.WHEREX(), y = kit.con.WHEREY();
  // The key reader changes TEXTATTR each time it draws the clock, so the caller's value has to be
  // saved.
  uint8_t attr = kit.con.TEXTATTR;
  bool cursor = kit.con.isCursorVisible();
  kit.con.setCursorVisible(false);
  // Restores the console on every way out, exceptions included. It refers to menu and must
  // therefore be declared after it, so that it is destroyed first. With REMOVEMENU 0 the menu
  // stays on the screen, but cursor and attribute are still restored.
  struct Restore {
    Toolkit& kit;
    Menu& menu;
    const MENUDISPLAY& pm;
    int x, y;
    uint8_t attr;
    bool cursor;
    ~Restore() {
      if (pm.REMOVEMENU) menu.putBack();
      kit.con.GOTOXY(x, y);
      kit.con.TEXTATTR = attr;
      kit.con.setCursorVisible(cursor);
    }
  } restore{kit, menu, pm, x, y, attr, cursor};
  HelpScope help(kit, HelpTopic::Menu);
  menu.run(main, sub);
}

}  // namespace dam
