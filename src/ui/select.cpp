// The selection list: a framed window of tagged items over the current screen; the operator
// types a tag or moves the highlight and presses Enter.
#include "ui/select.h"

#include <algorithm>
#include <string>

#include "ui/field_editor.h"
#include "ui/frame.h"
#include "ui/screen.h"

namespace dam {

void setItems(SelectList& sel, const std::vector<std::string>& texts, std::string_view tagMode) {
  const int n = std::min<int>(static_cast<int>(texts.size()), SELEKT_MAX);
  for (int i = 1; i <= n; ++i) sel.SELEKTRIJ[i] = texts[static_cast<std::size_t>(i - 1)];
  sel.SELEKTRIJ[n + 1] = SELEKT_EINDE;
  sel.SELEKTTEKEN[1] = tagMode;
}

void setItems(SelectList& sel, const std::vector<std::string>& texts,
              const std::vector<std::string>& tags) {
  const int n = std::min<int>(static_cast<int>(texts.size()), SELEKT_MAX);
  for (int i = 1; i <= n; ++i) {
    sel.SELEKTRIJ[i] = texts[static_cast<std::size_t>(i - 1)];
    sel.SELEKTTEKEN[i] =
        static_cast<std::size_t>(i) <= tags.size() ? tags[static_cast<std::size_t>(i - 1)] : "";
  }
  sel.SELEKTRIJ[n + 1] = SELEKT_EINDE;
}

namespace {

constexpr uint8_t kFrameAttr = 0x70;   // black on light grey
constexpr uint8_t kNormalAttr = 0x1E;  // yellow on blue
constexpr uint8_t kMonoHighlight = 0x70;
constexpr int kRed = 4;
constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
constexpr int kCyan = 3;

// Where the window stands and how it is coloured, fixed for one call.
struct Window {
  int x = 1, y = 1;  // top left corner of the frame
  int w = 0;         // inner width: tag positions and text
  int h = 0;         // item lines
  uint8_t plain = kFrameAttr;
};

uint8_t lineAttr(const Ui& ui, const Window& win, bool highlighted, int fg) {
  if (!ui.io.COLOR) return highlighted ? kMonoHighlight : win.plain;
  const int bg = highlighted ? kCyan : kLightGrey;
  return static_cast<uint8_t>((bg << 4) | fg);
}

// Window line i shows item TOPPOSSCHERM + i: its tag in red, then its text in black.
void drawLine(Ui& ui, const Window& win, int i, bool highlighted) {
  if (i < 1 || i > win.h) return;
  SelectList& sel = ui.sel;
  const int j = sel.TOPPOSSCHERM + i;
  const int textWidth = std::max(win.w - 3, 0);
  std::string tagPart, text;
  if (j <= sel.SELEKTTELLER) {
    tagPart = sel.SELEKTTEKEN[j].str();
    if (tagPart.size() == 1) tagPart += ' ';
    tagPart += ' ';
    text = sel.SELEKTRIJ[j].str().substr(0, static_cast<std::size_t>(textWidth));
    text.resize(static_cast<std::size_t>(textWidth), ' ');
  }
  std::string line = tagPart + text;
  line.resize(static_cast<std::size_t>(win.w), ' ');

  const uint8_t tagAttr = lineAttr(ui, win, highlighted, kRed);
  const uint8_t textAttr = lineAttr(ui, win, highlighted, kBlack);
  // Cells are put as they stand, so that no byte of an item text can move the cursor.
  for (int k = 0; k < win.w; ++k) {
    const bool inTag = static_cast<std::size_t>(k) < tagPart.size();
    ui.con.putCell(win.x + 1 + k, win.y + i,
                   static_cast<uint8_t>(line[static_cast<std::size_t>(k)]),
                   inTag ? tagAttr : textAttr);
  }
}

void drawAllLines(Ui& ui, const Window& win) {
  for (int i = 1; i <= win.h; ++i) drawLine(ui, win, i, false);
}

void drawListFrame(Ui& ui, const Window& win) {
  const auto w = static_cast<std::size_t>(win.w);
  std::string top;
  if (win.w > 7) {
    const std::size_t before = w / 2 - 3;
    const std::string& title = ui.texts.listTitle;
    top = frameRule(before) + title + frameRule(w - before - title.size());
  } else {
    top = frameRule(w);
  }
  drawFrame(ui.con, win.x, win.y, top, win.h);
}

// Makes the tags of "-1" (numbers) and "-2" (first letters).
void makeTags(SelectList& sel) {
  const std::string mode = sel.SELEKTTEKEN[1].str();
  const bool many = sel.SELEKTTELLER > 9;
  if (mode == SELEKT_NUMMERS) {
    for (int i = 1; i <= sel.SELEKTTELLER; ++i)
      sel.SELEKTTEKEN[i] = (many && i < 10 ? " " : "") + std::to_string(i);
  } else if (mode == SELEKT_LETTERS) {
    for (int i = 1; i <= sel.SELEKTTELLER; ++i)
      sel.SELEKTTEKEN[i] = sel.SELEKTRIJ[i].str().substr(0, many ? 2 : 1);
  }
}

// The item whose tag the answer names, or 0.
int matchTag(const Ui& ui) {
  const SelectList& sel = ui.sel;
  std::string t = ui.io.INVOER.TEKST.str();
  for (std::size_t k = 0; k < t.size() && k < sel.TEKENLEN; ++k) t[k] = upcase(t[k]);
  if (ui.io.INVOER.WRDB > 0) t = std::to_string(ui.io.INVOER.WRDB);
  t = trimRight(t);
  for (int i = 1; i <= sel.SELEKTTELLER; ++i) {
    std::string tag = sel.SELEKTTEKEN[i].str();
    if (!tag.empty() && tag.front() == ' ') tag.erase(0, 1);
    if (trimRight(tag) == t) return i;
  }
  return 0;
}

// Where the window stands: at (X, Y), or the cursor for 0, kept on the screen; as wide as the
// longest item (or BREEDTE) and as high as the items (at most HOOGTE, or to row 22).
Window placeWindow(Ui& ui, int X, int Y, int BREEDTE, int HOOGTE) {
  const SelectList& sel = ui.sel;
  Window win;
  win.x = X == 0 ? ui.con.WHEREX() : X;
  win.x = std::min(win.x, 77);  // the frame must end before the last column
  win.y = Y == 0 ? ui.con.WHEREY() : Y;
  if (win.y > 20) win.y = 15;
  int longest = 0;
  for (int i = 1; i <= sel.SELEKTTELLER; ++i)
    longest = std::max(longest, static_cast<int>(sel.SELEKTRIJ[i].size()));
  win.w = (BREEDTE == 0 ? longest : BREEDTE) + 3;
  win.w = std::min(win.w, 78 - win.x);
  win.h = HOOGTE == 0 ? 22 - win.y : HOOGTE;
  win.h = std::min(win.h, 22 - win.y);
  win.h = std::min<int>(win.h, sel.SELEKTTELLER);
  return win;
}

// The window line a left click fell on, or 0 beside the lines.
int clickedLine(const Ui& ui, const Window& win) {
  const int x = ui.kit.MOUSEX, y = ui.kit.MOUSEY;
  const int i = y - win.y;
  if (x <= win.x || x > win.x + win.w || i < 1 || i > win.h) return 0;
  return ui.sel.TOPPOSSCHERM + i > ui.sel.SELEKTTELLER ? 0 : i;
}

// The highlight moved a line or a page by the key that ended the answer field.
void moveHighlight(Ui& ui, const Window& win, KODETYPE kode) {
  SelectList& sel = ui.sel;
  const int count = sel.SELEKTTELLER;
  int& top = sel.TOPPOSSCHERM;
  int& cur = sel.CURPOSSCHERM;
  switch (kode) {
    case KODETYPE::PAGEUP:
      top = std::max(top - win.h, 0);
      drawAllLines(ui, win);
      break;
    case KODETYPE::PAGEDOWN:
      top += win.h;
      if (top >= count) top = count - win.h;
      if (top < 0) top = 0;
      if (top + cur > count) cur = 1;
      drawAllLines(ui, win);
      break;
    case KODETYPE::PLUS:
      ++cur;
      if (top + cur > count) --cur;
      if (cur > win.h) {
        cur = 1;
        top += win.h;
        if (top >= count) top = count - win.h;
        if (top < 0) {
          top = 0;
          cur = 1;
        }
        drawAllLines(ui, win);
      }
      break;
    case KODETYPE::MIN:
      --cur;
      if (cur < 1) {
        top -= win.h;
        cur = win.h;
        if (top < 0) {
          top = 0;
          cur = 1;
        }
        if (cur < 1) cur = 1;  // a window without lines
        drawAllLines(ui, win);
      }
      break;
    default:
      break;  // function keys and the other ends of the field leave the list open
  }
}

}  // namespace

uint8_t DUWMENU(Ui& ui, uint8_t X, uint8_t Y, uint8_t BREEDTE, uint8_t HOOGTE) {
  HelpScope help(ui.kit, HelpTopic::List);
  Console& con = ui.con;
  SelectList& sel = ui.sel;

  // Keys typed before the list is shown are thrown away by the answer field, which empties the
  // keyboard buffer when it starts; nothing is read in between.

  sel.SELEKTTELLER = 0;
  while (sel.SELEKTTELLER < SELEKT_MAX && !(sel.SELEKTRIJ[sel.SELEKTTELLER + 1] == SELEKT_EINDE))
    ++sel.SELEKTTELLER;
  const int count = sel.SELEKTTELLER;
  makeTags(sel);
  sel.TEKENLEN = 1;
  for (int i = 1; i <= count; ++i)
    sel.TEKENLEN = std::max<uint8_t>(sel.TEKENLEN, static_cast<uint8_t>(sel.SELEKTTEKEN[i].size()));
  Window win = placeWindow(ui, X, Y, BREEDTE, HOOGTE);

  STORESCREEN(ui);
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;
  win.plain = ui.io.COLOR ? kFrameAttr : con.TEXTATTR;

  con.TEXTATTR = win.plain;
  con.GOTOXY(1, 25);
  STREEP(ui, ' ', 79);
  sel.TOPPOSSCHERM = 0;
  sel.CURPOSSCHERM = 1;
  drawListFrame(ui, win);
  if (ui.io.COLOR) con.TEXTATTR = kNormalAttr;
  con.GOTOXY(1, 25);
  STREEP(ui, ' ', 79);
  con.GOTOXY(1, 25);
  con.write(ui.texts.chooseOption);
  con.TEXTATTR = win.plain;
  drawAllLines(ui, win);

  const uint8_t answerLength = sel.TEKENLEN < 2 ? 1 : 2;
  int result = 0;
  const int askedHelp = ui.kit.helpText;
  HelpTextScope itemHelp(ui.kit, askedHelp);
  for (;;) {
    if (sel.itemHelp) {
      const int own = sel.itemHelp(sel.TOPPOSSCHERM + sel.CURPOSSCHERM);
      ui.kit.helpText = own != 0 ? own : askedHelp;
    }
    ui.io.INVERSE = true;
    drawLine(ui, win, sel.CURPOSSCHERM, true);
    VULDEF(ui);
    con.TEXTATTR = win.plain;
    ui.io.INVERSE = false;
    INPUT(ui, 25, 12, answerLength, 0, 1);
    drawLine(ui, win, sel.CURPOSSCHERM, false);

    const KODETYPE kode = ui.io.INVOER.KODE;
    if (kode == KODETYPE::ESC) break;
    // A click where the terminal told the cell: a line is selected, or chosen when it was
    // selected already; a click beside the lines does nothing.
    if (kode == KODETYPE::NORM && ui.kit.LASTKEY == MOUSE_LEFT && ui.kit.MOUSEX > 0) {
      const int i = clickedLine(ui, win);
      if (i == 0) continue;
      if (i == sel.CURPOSSCHERM) {
        result = sel.TOPPOSSCHERM + i;
        break;
      }
      sel.CURPOSSCHERM = i;
      continue;
    }
    if (kode == KODETYPE::NORM) {
      const std::string t = ui.io.INVOER.TEKST.str();
      if (t.empty() || t.front() == ' ') {
        const int j = sel.TOPPOSSCHERM + sel.CURPOSSCHERM;
        result = j <= count ? j : 0;
        break;
      }
      if (int i = matchTag(ui); i > 0) {
        sel.TEMP = i;
        result = i;
        break;
      }
      continue;
    }
    moveHighlight(ui, win, kode);
  }

  if (ui.io.COLOR) con.TEXTATTR = kNormalAttr;
  RESTORESCREEN(ui);
  restoreMode(ui, inverse, high);
  return static_cast<uint8_t>(result);
}

}  // namespace dam
