// The one-line error and information windows over the current screen, and the bottom-line error.
#include "ui/windows.h"

#include <algorithm>
#include <string>

#include "ui/frame.h"
#include "ui/screen.h"
#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

constexpr std::size_t kMaxMessage = 60;
constexpr std::size_t kMaxBottomLine = 80;
constexpr int kBottomBlank = 49;  // columns cleared on row 25 after the key

constexpr int kBlue = 1;
constexpr int kGreen = 10;  // the console reduces it to 2
constexpr int kRed = 4;

// The three rows of a message frame whose top row is `top`, in the current attribute. Returns
// the frame's left column.
int drawMessageFrame(Ui& ui, const std::string& msg, std::string_view title, int top) {
  Console& con = ui.con;
  const std::size_t l = msg.size();
  const int left = 40 - static_cast<int>(l / 2);

  std::string titleLine;
  if (l > 7) {
    const std::size_t before = l / 2 - 2;
    titleLine = frameRule(before) + std::string(title) + frameRule(l - before - title.size());
  } else {
    titleLine = frameRule(l);
  }
  drawFrame(con, left, top, titleLine, 1);
  // The message goes into the cells as it stands: a control character in it is shown, not
  // obeyed, so the frame stays whole.
  for (std::size_t i = 0; i < l; ++i)
    con.putCell(left + 1 + static_cast<int>(i), top + 1, static_cast<uint8_t>(msg[i]),
                con.TEXTATTR);
  return left;
}

std::string cut(std::string_view s, std::size_t n) { return std::string(s.substr(0, n)); }

}  // namespace

void WFOUT(Ui& ui, std::string_view message) {
  Console& con = ui.con;
  const std::string msg = cut(message, kMaxMessage);
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;

  BEEP(ui);
  STORESCREEN(ui);
  if (ui.io.COLOR) con.TEXTBACKGROUND(kRed);
  drawMessageFrame(ui, msg, ui.texts.errorTitle, 21);
  if (ui.io.COLOR) con.TEXTBACKGROUND(kBlue);

  GETKEY(ui);
  while (con.KEYPRESSED()) con.READKEY();  // keys typed ahead answer nothing that follows

  RESTORESCREEN(ui);
  restoreMode(ui, inverse, high);
}

void WINFOIN(Ui& ui, std::string_view message, int& X, int& Y) {
  Console& con = ui.con;
  const std::string msg = cut(message, kMaxMessage);
  STORESCREEN(ui);
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;

  if (ui.io.COLOR) con.TEXTBACKGROUND(kGreen);
  const int left = drawMessageFrame(ui, msg, ui.texts.infoTitle, 18);

  X = left + 1;
  Y = 19;
  if (auto p = msg.find('#'); p != std::string::npos) X += static_cast<int>(p);

  restoreMode(ui, inverse, high);
}

void WINFOUIT(Ui& ui) { RESTORESCREEN(ui); }

void FOUT(Ui& ui, std::string_view message) {
  Console& con = ui.con;
  const std::string msg = cut(message, kMaxBottomLine);
  BEEP(ui);
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;

  INVUIT(ui);
  con.GOTOXY(1, 25);
  con.CLREOL();
  HVIN(ui);
  // Put straight into the cells: a message of the full 80 columns must not scroll the screen.
  for (std::size_t i = 0; i < msg.size(); ++i)
    con.putCell(1 + static_cast<int>(i), 25, static_cast<uint8_t>(msg[i]), con.TEXTATTR);

  // The key is only looked at, not read: the next field input or list empties the buffer.
  while (!con.KEYPRESSED()) {
    KLOK(ui);
    ui.os.sleepMs(50);
  }

  con.GOTOXY(1, 25);
  HVUIT(ui);
  STREEP(ui, ' ', kBottomBlank);
  con.GOTOXY(1, 1);
  restoreMode(ui, inverse, high);
}

void helpWindow(Ui& ui, std::string_view title, const std::vector<std::string>& lines,
                std::string_view footer) {
  Console& con = ui.con;
  std::size_t inner = std::max(footer.size(), title.size() + 4);
  for (const auto& l : lines) inner = std::max(inner, l.size());
  inner = std::min<std::size_t>(inner + 2, SCREEN_COLS - 2);  // a blank either side
  const int rows = static_cast<int>(lines.size()) + 2;
  const int left = (SCREEN_COLS - static_cast<int>(inner) - 2) / 2 + 1;
  const int top = std::max(3, (SCREEN_ROWS - rows - 2) / 2 + 1);

  const uint8_t attr = con.TEXTATTR;
  const bool cursor = con.isCursorVisible();
  STORESCREEN(ui);
  con.setCursorVisible(false);
  con.TEXTATTR = ui.io.COLOR ? 0x3F : 0x70;  // white on cyan; inverse on a monochrome screen
  std::string rule;
  const std::string named = " " + std::string(title) + " ";
  if (!title.empty() && named.size() + 2 <= inner) {
    const std::size_t before = (inner - named.size()) / 2;
    rule = frameRule(before) + named + frameRule(inner - before - named.size());
  } else {
    rule = frameRule(inner);
  }
  drawFrame(con, left, top, rule, rows);
  auto row = [&](int y, std::string_view text) {
    std::string cells = " " + std::string(text.substr(0, inner - 1));
    cells.resize(inner, ' ');
    for (std::size_t i = 0; i < cells.size(); ++i)
      con.putCell(left + 1 + static_cast<int>(i), y, static_cast<uint8_t>(cells[i]), con.TEXTATTR);
  };
  int y = top + 1;
  for (const auto& l : lines) row(y++, l);
  row(y++, "");
  row(y, footer);

  GETKEY(ui);
  RESTORESCREEN(ui);
  con.TEXTATTR = attr;
  con.setCursorVisible(cursor);
}

}  // namespace dam
