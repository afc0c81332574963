#include "ui/console/keys.h"

#include <optional>

#include "base/cp437.h"
#include "base/utf8.h"

namespace dam {
namespace {

constexpr int ESC = 27;
constexpr std::size_t kMaxSequence = 32;  // longer than any key sequence: not one of them

using Status = KeyDecode::Status;

KeyDecode event(InputEvent e, std::size_t used) { return {Status::Event, e, used}; }
KeyDecode ext(uint8_t scanCode, std::size_t used) { return event(InputEvent::ext(scanCode), used); }
KeyDecode chr(uint8_t c, std::size_t used) { return event(InputEvent::chr(c), used); }
KeyDecode skipped(std::size_t used) { return {Status::Skipped, {}, used}; }
KeyDecode incomplete() { return {Status::Incomplete, {}, 0}; }
KeyDecode refused(std::size_t used) { return {Status::Refused, {}, used}; }
KeyDecode loneEsc() { return chr(ESC, 1); }

uint8_t fkey(int n) { return static_cast<uint8_t>(scan::F1 + n - 1); }

// The "ESC [ n ~" family (VT220, xterm, rxvt, linux console) by its number.
std::optional<uint8_t> tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return scan::HOME;
    case 2:
      return scan::INS;
    case 3:
      return scan::DEL;
    case 4:
    case 8:
      return scan::END;
    case 5:
      return scan::PGUP;
    case 6:
      return scan::PGDN;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return fkey(n - 10);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return fkey(n - 11);
    default:
      return std::nullopt;
  }
}

// Final letters shared by "ESC [" and "ESC O" (with or without a modifier parameter, which is
// ignored: shifted cursor keys are the cursor keys).
std::optional<uint8_t> letterKey(int c) {
  switch (c) {
    case 'A':
    case 'a':  // rxvt: shifted (CSI) or control (SS3) forms
      return scan::UP;
    case 'B':
    case 'b':
      return scan::DOWN;
    case 'C':
    case 'c':
      return scan::RIGHT;
    case 'D':
    case 'd':
      return scan::LEFT;
    case 'H':
      return scan::HOME;
    case 'F':
      return scan::END;
    case 'P':
      return fkey(1);
    case 'Q':
      return fkey(2);
    case 'R':
      return fkey(3);
    case 'S':
      return fkey(4);
    case 'Z':
      return scan::SHIFT_TAB;
    default:
      return std::nullopt;
  }
}

// The keypad in application mode sends "ESC O" and a letter for its digits and signs.
std::optional<uint8_t> keypadChar(int c) {
  if (c >= 'p' && c <= 'y') return static_cast<uint8_t>('0' + (c - 'p'));
  switch (c) {
    case 'M':
      return 13;
    case 'j':
      return '*';
    case 'k':
      return '+';
    case 'l':
      return ',';
    case 'm':
      return '-';
    case 'n':
      return '.';
    case 'o':
      return '/';
    case 'X':
      return '=';
    default:
      return std::nullopt;
  }
}

bool isParam(int c) { return c >= 0x30 && c <= 0x3F; }
bool isIntermediate(int c) { return c >= 0x20 && c <= 0x2F; }
bool isFinal(int c) { return c >= 0x40 && c <= 0x7E; }

// The first number of a parameter string ("1;5" gives 1); -1 when there is none.
int firstParam(std::span<const int> params) {
  int n = -1;
  for (int c : params) {
    if (c < '0' || c > '9') break;
    n = (n < 0 ? 0 : n * 10) + (c - '0');
    if (n > 9999) return -1;
  }
  return n;
}

// units[0] is ESC, units[1] is '[' (CSI) or 'O' (SS3).
KeyDecode decodeSequence(std::span<const int> u, bool complete) {
  const bool csi = u[1] == '[';
  const auto cut = [&]() { return complete ? loneEsc() : incomplete(); };
  std::size_t i = 2;
  if (i >= u.size()) return cut();

  if (csi && u[i] == '[') {  // linux console: ESC [ [ A..E for F1..F5
    if (i + 1 >= u.size()) return cut();
    int c = u[i + 1];
    if (c >= 'A' && c <= 'E') return ext(fkey(c - 'A' + 1), 4);
    return c < 256 && isFinal(c) ? skipped(4) : loneEsc();
  }
  if (csi && u[i] == 'M') {  // an old-style mouse report: three bytes follow
    if (u.size() < 6) return cut();
    return skipped(6);
  }

  const std::size_t paramStart = i;
  while (i < u.size() && u[i] < 256 && isParam(u[i])) ++i;
  const auto params = u.subspan(paramStart, i - paramStart);
  // rxvt ends shifted keys with '$', which would otherwise be an intermediate byte.
  if (csi && i < u.size() && u[i] == '$' && !params.empty()) {
    auto k = tildeKey(firstParam(params));
    return k ? ext(*k, i + 1) : skipped(i + 1);
  }
  while (i < u.size() && u[i] < 256 && isIntermediate(u[i])) ++i;
  if (i >= u.size()) return i >= kMaxSequence ? loneEsc() : cut();
  const int fin = u[i];
  if (fin >= 256 || !isFinal(fin)) return loneEsc();  // not a sequence after all
  const std::size_t used = i + 1;
  const bool plainParams = !params.empty() && params[0] != '<' && params[0] != '?';

  if (csi && (fin == '~' || fin == '^' || fin == '@')) {
    if (!plainParams) return skipped(used);
    auto k = tildeKey(firstParam(params));
    return k ? ext(*k, used) : skipped(used);
  }
  if (!csi) {
    if (auto c = keypadChar(fin)) return chr(*c, used);
  }
  if (fin == 'E' || fin == 'G') return skipped(used);  // keypad centre
  if (params.empty() || plainParams) {
    if (auto k = letterKey(fin)) return ext(*k, used);
  }
  return skipped(used);  // focus reports, mouse reports, F11 and up, and the like
}

// A UTF-8 character typed: its code page 437 byte, a letter the code page lacks as its nearest
// letter there or as the two letters it is spelled with (Ĳ I then J), or refused.
KeyDecode decodeTyped(std::span<const int> u, bool complete) {
  const Utf8Step d = decodeUtf8(u);
  switch (d.status) {
    case Utf8Step::Status::Incomplete:
      return complete ? refused(d.used) : incomplete();
    case Utf8Step::Status::Invalid:
      return refused(d.used);
    case Utf8Step::Status::Ok:
      break;
  }
  if (d.cp < 0xA0) return refused(d.used);  // the C1 controls
  const std::string letters = cp437Spelling(d.cp);
  if (letters.empty()) return refused(d.used);
  KeyDecode k = chr(static_cast<uint8_t>(letters[0]), d.used);
  if (letters.size() > 1) k.then = static_cast<uint8_t>(letters[1]);
  return k;
}

}  // namespace

KeyDecode decodeCursesKey(int code) {
  switch (code) {
    case ckey::UP:
      return ext(scan::UP, 1);
    case ckey::DOWN:
      return ext(scan::DOWN, 1);
    case ckey::LEFT:
      return ext(scan::LEFT, 1);
    case ckey::RIGHT:
      return ext(scan::RIGHT, 1);
    case ckey::HOME:
    case ckey::A1:
    case ckey::FIND:
      return ext(scan::HOME, 1);
    case ckey::END:
    case ckey::C1:
    case ckey::SELECT:
      return ext(scan::END, 1);
    case ckey::PPAGE:
    case ckey::A3:
      return ext(scan::PGUP, 1);
    case ckey::NPAGE:
    case ckey::C3:
      return ext(scan::PGDN, 1);
    case ckey::IC:
      return ext(scan::INS, 1);
    case ckey::DC:
      return ext(scan::DEL, 1);
    case ckey::BACKSPACE:
      return chr(8, 1);
    case ckey::ENTER:
      return chr(13, 1);
    case ckey::BTAB:
      return ext(scan::SHIFT_TAB, 1);
    default:
      if (code >= ckey::F(1) && code <= ckey::F(10)) return ext(fkey(code - ckey::F0), 1);
      return skipped(1);
  }
}

KeyDecode decodeKey(std::span<const int> u, bool complete) {
  if (u.empty()) return {Status::Skipped, {}, 0};
  const int b = u[0];
  if (b >= 256) return decodeCursesKey(b);
  if (b == ESC) {
    if (u.size() == 1) return complete ? loneEsc() : incomplete();
    if (u[1] == '[' || u[1] == 'O') return decodeSequence(u, complete);
    return loneEsc();  // Esc, then whatever was typed after it
  }
  if (b == 0) return skipped(1);  // would read as the prefix of an extended key
  if (b == 8 || b == 127) return chr(8, 1);
  if (b == 10 || b == 13) return chr(13, 1);
  if (b < 128) return chr(static_cast<uint8_t>(b), 1);
  return decodeTyped(u, complete);
}

}  // namespace dam
