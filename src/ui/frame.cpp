#include "ui/frame.h"

namespace dam {
namespace {

constexpr char kTopLeft = static_cast<char>(213);
constexpr char kTopRight = static_cast<char>(184);
constexpr char kSide = static_cast<char>(179);
constexpr char kBottomLeft = static_cast<char>(212);
constexpr char kBottomRight = static_cast<char>(190);
constexpr char kRule = static_cast<char>(205);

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
