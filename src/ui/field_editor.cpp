// The field editor: one fixed-length field on the screen, edited from a default text, ended by
// Enter or by one of the navigation and function keys; the result goes to INVOER.
#include "ui/field_editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "ui/screen.h"
#include "ui/toolkit/getkey.h"

namespace dam {
namespace {

constexpr char kEmpty = '_';  // how an empty position is shown
constexpr int kMaxLength = 80;
constexpr double kRealMax = 1.7e38;  // the largest magnitude the stored six-byte real holds

bool numericChar(uint8_t c) { return c == '-' || c == '.' || (c >= '0' && c <= '9'); }
bool digit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipLeadingBlanks(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return s;
}

// The text as a whole decimal integer with an optional sign; false when it is none or when it
// lies outside -99999..99999 (which no caller's integer can hold anyway).
bool parseInteger(std::string_view s, long& value) {
  s = skipLeadingBlanks(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return false;
  long v = 0;
  for (char c : s) {
    if (!digit(c)) return false;
    v = v * 10 + (c - '0');
    if (v > 99999) return false;
  }
  value = negative ? -v : v;
  return true;
}

// One edit of a field: the working text and the editor's local state.
struct FieldEdit {
  Ui& ui;
  int x, y, length;
  bool numeric, endWhenFull;
  bool inverse, high;       // the mode the field is drawn in
  std::string text;         // INVOER.TEKST while editing, "_" for empty positions
  int pos = 1;              // POSITIE
  bool untouched = true;    // ONGEWIJZIGD
  bool insertMode = false;  // INVOEGMODUS
  bool done = false;        // KLAAR

  bool visible() const { return ui.io.SHOWCURSOR; }
  char& at(int i) { return text[static_cast<std::size_t>(i - 1)]; }

  void fieldMode() { restoreMode(ui, inverse, high); }

  void drawField() {
    ui.con.GOTOXY(x, y);
    fieldMode();
    ui.con.write(text);
  }

  void drawWithMark() {
    drawField();
    const int col = x + pos - 1;
    if (pos <= length && (pos >= 2 || ui.io.SHOW_EERSTE) && col <= SCREEN_COLS) {
      ui.con.GOTOXY(col, y);
      restoreMode(ui, !inverse, high);
      ui.con.write(at(pos));
      fieldMode();
    }
    ui.con.GOTOXY(col, y);  // the blinking cursor stands on the mark (ignored past column 80)
  }

  void showInsertMode() {
    if (!visible()) return;
    const int cx = ui.con.WHEREX(), cy = ui.con.WHEREY();
    ui.con.GOTOXY(70, 25);
    if (insertMode) {
      INVIN(ui);
      ui.con.write("INSERT");
    } else {
      restoreMode(ui, false, false);
      ui.con.write("      ");
    }
    fieldMode();
    ui.con.GOTOXY(cx, cy);
  }

  void deleteAtCursor() {
    for (int i = pos; i < length; ++i) at(i) = at(i + 1);
    at(length) = kEmpty;
  }

  void type(uint8_t k) {
    if (pos > length) return;
    if (untouched) {
      for (int i = 1; i <= length; ++i) at(i) = kEmpty;
      if (visible()) drawField();
      untouched = false;
    }
    if (numeric && !numericChar(k)) {
      // Refused: the text stays as it is (also in insert mode), the cursor moves on.
      BEEP(ui);
    } else {
      if (insertMode)
        for (int i = length; i > pos; --i) at(i) = at(i - 1);
      at(pos) = static_cast<char>(k);
    }
    ++pos;
    if (endWhenFull && pos > length) done = true;
  }

  void act(uint8_t k) {
    RECINVOER& r = ui.io.INVOER;
    switch (k) {
      case key::ENTER:
      case MOUSE_LEFT:
        done = true;
        return;
      case key::ESC:
      case MOUSE_RIGHT:
        r.KODE = KODETYPE::ESC;
        return;
      case key::UP:
      case MOUSE_UP:
        r.KODE = KODETYPE::MIN;
        return;
      case key::DOWN:
      case MOUSE_DOWN:
        r.KODE = KODETYPE::PLUS;
        return;
      case key::PGUP:
        r.KODE = KODETYPE::PAGEUP;
        return;
      case key::PGDN:
        r.KODE = KODETYPE::PAGEDOWN;
        return;
      case key::LEFT:
      case MOUSE_LEFTWARD:
        if (pos == 1) {
          r.KODE = KODETYPE::LINKS;
        } else {
          --pos;
          untouched = false;
        }
        return;
      case key::RIGHT:
      case MOUSE_RIGHTWARD:
        if (length == 1) {
          r.KODE = KODETYPE::RECHTS;
        } else {
          pos = std::min(pos + 1, length);
          untouched = false;
        }
        return;
      case key::HOME:
        pos = 1;
        untouched = false;
        return;
      case key::END: {
        int j = length;
        while (j > 1 && at(j) == kEmpty) --j;
        pos = std::min(j + 1, length);
        untouched = false;
        return;
      }
      case key::INS:
        if (length == 1 || untouched) {
          r.KODE = KODETYPE::INSERT;
        } else {
          insertMode = !insertMode;
          showInsertMode();
        }
        return;
      case key::BACKSPACE:
        if (pos > 1) --pos;
        untouched = false;
        [[fallthrough]];
      case key::DEL:
        if (length == 1 || untouched)
          r.KODE = KODETYPE::DELETE;
        else
          deleteAtCursor();
        return;
      default:
        break;
    }
    if (k >= key::F1 && k <= key::F10) {
      r.KODE = static_cast<KODETYPE>(k - key::F1);
    } else if (k >= 32) {
      type(k);
    }
    // Other control characters mean nothing here.
  }

  void finish() {
    RECINVOER& r = ui.io.INVOER;
    ui.con.GOTOXY(x, y);
    if (visible()) drawField();

    // Cut after the last position of the field that is not empty.
    int last = 0;
    for (int i = 1; i <= length; ++i)
      if (at(i) != kEmpty) last = i;
    const std::string cut = text.substr(0, static_cast<std::size_t>(last));

    if (visible()) {
      ui.con.GOTOXY(x, y);
      fieldMode();
      ui.con.write(std::string(static_cast<std::size_t>(length), ' '));
      ui.con.GOTOXY(x, y);
      ui.con.write(cut);
      // The indicator of insert mode goes with the field that showed it.
      if (insertMode) {
        insertMode = false;
        showInsertMode();
      }
    }

    r.TEKEN = upcase(at(1));
    r.WRDR = VALREAL(cut);
    r.WRDI = VALINTEGER(cut);
    r.WRDB = VALBYTE(cut);
    r.TEKST = cut + std::string(static_cast<std::size_t>(length - last), ' ');

    if (ui.kit.MOUSED) {
      // Wait for the click that ended this field to be over, so the next field does not see it.
      for (;;) {
        BUTTON b = BUTTON::NOB;
        int mx = 0, my = 0;
        GET_MOUSE_ACTION(ui, b, mx, my);
        if (b == BUTTON::NOB) break;
        ui.os.sleepMs(10);
      }
    }
    fieldMode();
    ui.io.SHOWCURSOR = true;
  }
};

}  // namespace

void INPUT(Ui& ui, uint8_t Y, uint8_t X, uint8_t LENGTE, uint8_t NUMERIEK, uint8_t VOLAFSLUIT) {
  HelpScope help(ui.kit, HelpTopic::Field, true);
  Console& con = ui.con;
  if (ui.io.SHOWCURSOR) {
    // Type-ahead is thrown away: the operator answers what the screen now asks.
    while (con.KEYPRESSED()) con.READKEY();
  }
  const int length = std::clamp<int>(LENGTE, 1, kMaxLength);
  FieldEdit f{ui,
              X == 0 ? con.WHEREX() : X,
              Y == 0 ? con.WHEREY() : Y,
              length,
              NUMERIEK != 0,
              VOLAFSLUIT != 0,
              ui.io.INVERSE,
              ui.io.HOOGVIDEO,
              ui.io.DEFAULT.TEKST.str()};

  RECINVOER& r = ui.io.INVOER;
  r.TEKST = ui.io.DEFAULT.TEKST;
  r.KODE = KODETYPE::NORM;
  r.WRDI = 0;
  r.WRDB = 0;
  r.WRDR = 0;
  if (f.text.size() < static_cast<std::size_t>(length))
    f.text.append(static_cast<std::size_t>(length) - f.text.size(), kEmpty);

  while (!f.done && r.KODE == KODETYPE::NORM) {
    if (f.visible()) f.drawWithMark();
    f.act(GETKEY(ui));
  }
  f.finish();
}

void VULDEF(Ui& ui) {
  ui.io.DEFAULT.TEKST = "";
  ui.io.DEFAULT.KODE = KODETYPE::NORM;
  ui.io.INVOER.TEKST = "";
  ui.io.INVOER.KODE = KODETYPE::NORM;
}

void AKKOORD(Ui& ui, char& antwoord) {
  const UiTexts& t = ui.texts;
  ui.con.write(t.confirm);
  yesNoAnswer(ui, std::string(1, t.yes), std::string(1, t.yes), std::string(1, t.no));
  const std::string typed = ui.io.INVOER.TEKST.str();
  antwoord = typed.size() == 1 && upcase(typed[0]) == upcase(t.yes) ? t.yes : t.no;
}

bool typedAnswer(const Ui& ui, std::string_view answer) {
  return !answer.empty() && ui.io.INVOER.TEKEN == upcase(answer[0]);
}

void yesNoAnswer(Ui& ui, std::string_view deflt, std::string_view yes, std::string_view no) {
  const int x = ui.con.WHEREX(), y = ui.con.WHEREY();
  for (;;) {
    ui.con.GOTOXY(x, y);
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = std::string(deflt);
    INPUT(ui, 0, 0, 1, 0, 1);
    const RECINVOER& r = ui.io.INVOER;
    if (r.KODE != KODETYPE::NORM) return;
    if (typedAnswer(ui, yes) || typedAnswer(ui, no)) return;
    BEEP(ui);
  }
}

bool confirmDestructive(Ui& ui, std::string_view yes, std::string_view no) {
  VULDEF(ui);
  ui.io.DEFAULT.TEKST = std::string(no);
  ui.io.SHOW_EERSTE = false;
  INPUT(ui, 0, 0, 1, 0, 1);
  ui.io.SHOW_EERSTE = true;
  const bool ok = ui.io.INVOER.KODE == KODETYPE::NORM && typedAnswer(ui, yes);
  VULDEF(ui);
  return ok;
}

double VALREAL(std::string_view s) {
  s = skipLeadingBlanks(s);
  // Syntax: [sign] (digits [. [digits]] | . digits) [(e|E) [sign] digits]
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t start = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && digit(s[i])) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && digit(s[i])) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++expDigits;
    if (expDigits == 0) return 0;
  }
  if (i != s.size()) return 0;

  // The sign is taken off above: from_chars reads no "+".
  std::string plain(s.substr(start));
  if (!plain.empty() && plain.front() == '.') plain.insert(plain.begin(), '0');
  double v = 0;
  auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), v);
  if (ec == std::errc::result_out_of_range) {
    // Too small to tell from zero gives 0; too large is no stored real at all.
    return 0;
  }
  if (ec != std::errc() || end != plain.data() + plain.size()) return 0;
  if (!std::isfinite(v) || std::fabs(v) > kRealMax) return 0;
  return negative ? -v : v;
}

int16_t VALINTEGER(std::string_view s) {
  long v = 0;
  if (!parseInteger(s, v) || v < -32768 || v > 32767) return 0;
  return static_cast<int16_t>(v);
}

uint8_t VALBYTE(std::string_view s) {
  return static_cast<uint8_t>(static_cast<uint16_t>(VALINTEGER(s)) & 0xFF);
}

}  // namespace dam
