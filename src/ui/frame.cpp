#include "ui/frame.h"

#include "base/cp437.h"

namespace dam {
namespace {

constexpr char kTopLeft = box::RULED_TOP_LEFT;
constexpr char kTopRight = box::RULED_TOP_RIGHT;
constexpr char kSide = box::BAR;
constexpr char kBottomLeft = box::RULED_FOOT_LEFT;
constexpr char kBottomRight = box::RULED_FOOT_RIGHT;
constexpr char kRule = box::DOUBLE_RULE;

}  // namespace

std::string frameRule(std::size_t n) { return std::string(n, kRule); }

void drawFrame(Console& con, int x, int y, const std::string& top, int rows) {
  const int w = static_cast<int>(top.size());
  con.GOTOXY(x, y);
  con.write(kTopLeft + top + kTopRight);
  for (int r = y + 1; r <= y + rows; ++r) {
    con.GOTOXY(x, r);
    con.write(kSide);
    con.GOTOXY(x + w + 1, r);
    con.write(kSide);
  }
  con.GOTOXY(x, y + rows + 1);
  con.write(kBottomLeft + frameRule(top.size()) + kBottomRight);
}

}  // namespace dam
