/*
 * Draws a box border with console writes at computed positions, taking its width from the top
 * text.
 */
#include "ui/frame.h"

#include "base/cp437.h"

namespace dam {

std::string frameRule(std::size_t n) { return std::string(n, box::DOUBLE_RULE); }

void drawFrame(Console& con, int x, int y, const std::string& top, int rows) {
  const int w = static_cast<int>(top.size());
  con.GOTOXY(x, y);
  con.write(box::RULED_TOP_LEFT + top + box::RULED_TOP_RIGHT);
  for (int r = y + 1; r <= y + rows; ++r) {
    con.GOTOXY(x, r);
    con.write(box::BAR);
    // With x = 5 and a 10-character top, the right side stands in column 16.
    con.GOTOXY(x + w + 1, r);
    con.write(box::BAR);
  }
  con.GOTOXY(x, y + rows + 1);
  con.write(box::RULED_FOOT_LEFT + frameRule(top.size()) + box::RULED_FOOT_RIGHT);
}

}  // namespace dam
