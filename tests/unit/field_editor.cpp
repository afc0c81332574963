// The field editor on the scripted console: ending keys, editing, the drawn field and the result
// record; the text-to-number conversions; the yes/no question.
#include "ui/field_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/test_app.h"
#include "ui/screen.h"

namespace dam {
namespace {

using K = KODETYPE;

// Console text of columns x .. x+n-1 of row y, as the program holds it now.
std::string cellsText(const Console& con, int x, int y, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += static_cast<char>(con.cell(x + i, y).ch);
  return s;
}

struct Editor {
  test::TestApp t;
  Ui& ui = t.app.ui;
  Editor() {
    initIolib(ui);
    VULDEF(ui);
  }
  const RECINVOER& run(std::string_view def, uint8_t len, uint8_t numeric = 0, uint8_t full = 0,
                       uint8_t y = 5, uint8_t x = 10) {
    ui.io.DEFAULT.TEKST = def;
    INPUT(ui, y, x, len, numeric, full);
    return ui.io.INVOER;
  }
};

std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}

TEST(FieldEditor, EditingAndEndingKeys) {
  struct Case {
    const char* name;
    std::string def;
    uint8_t len, numeric, full;
    std::function<void(ScriptTerminal&)> keys;
    std::string tekst;  // before padding to the field length
    KODETYPE kode;
    char teken;
    int bells = 0;
  };
  const Case cases[] = {
      // The default is thrown away by the first character typed.
      {"replace default", "12", 3, 1, 0, [](auto& k) { k.type("5").enter(); }, "5", K::NORM, '5'},
      // Any cursor movement keeps it.
      {"edit default", "12", 3, 1, 0, [](auto& k) { k.ext(77).type("5").enter(); }, "15", K::NORM,
       '1'},
      {"one key answer", "J", 1, 0, 1, [](auto& k) { k.type("n"); }, "n", K::NORM, 'N'},
      {"enter keeps default", "J", 1, 0, 1, [](auto& k) { k.enter(); }, "J", K::NORM, 'J'},
      {"empty", "", 3, 0, 0, [](auto& k) { k.enter(); }, "", K::NORM, '_'},
      {"delete first", "Jansen", 20, 0, 0, [](auto& k) { k.ext(83); }, "Jansen", K::DELETE, 'J'},
      {"insert first", "Jansen", 20, 0, 0, [](auto& k) { k.ext(82); }, "Jansen", K::INSERT, 'J'},
      // Backspace is no ending key in a longer field: on the first position it deletes there.
      {"backspace first", "Jansen", 20, 0, 0, [](auto& k) { k.type("\b").enter(); }, "ansen",
       K::NORM, 'A'},
      {"delete after move", "Jansen", 20, 0, 0, [](auto& k) { k.ext(77).ext(83).enter(); }, "Jnsen",
       K::NORM, 'J'},
      {"delete after home", "Jansen", 20, 0, 0, [](auto& k) { k.ext(71).ext(83).enter(); }, "ansen",
       K::NORM, 'A'},
      {"delete pulls in an empty position", "abc", 3, 0, 0,
       [](auto& k) { k.ext(77).ext(83).ext(79).type("x").enter(); }, "acx", K::NORM, 'A'},
      {"len1 insert", "J", 1, 0, 0, [](auto& k) { k.ext(82); }, "J", K::INSERT, 'J'},
      {"len1 delete", "J", 1, 0, 0, [](auto& k) { k.ext(83); }, "J", K::DELETE, 'J'},
      {"len1 backspace", "J", 1, 0, 0, [](auto& k) { k.type("\b"); }, "J", K::DELETE, 'J'},
      {"len1 right", "J", 1, 0, 0, [](auto& k) { k.ext(77); }, "J", K::RECHTS, 'J'},
      {"len1 left", "J", 1, 0, 0, [](auto& k) { k.ext(75); }, "J", K::LINKS, 'J'},
      {"left on first after editing", "", 5, 0, 0, [](auto& k) { k.type("ab").ext(71).ext(75); },
       "ab", K::LINKS, 'A'},
      {"backspace after typing", "", 5, 0, 0, [](auto& k) { k.type("abc\bx").enter(); }, "abx",
       K::NORM, 'A'},
      {"backspace on first position", "abc", 5, 0, 0, [](auto& k) { k.ext(71).type("\b").enter(); },
       "bc", K::NORM, 'B'},
      {"letter in numeric field", "", 3, 1, 0, [](auto& k) { k.type("a5").enter(); }, "_5", K::NORM,
       '_', 1},
      {"insert mode", "abc", 5, 0, 0, [](auto& k) { k.ext(77).ext(82).type("XY").enter(); },
       "aXYbc", K::NORM, 'A'},
      {"insert mode loses last", "abc", 3, 0, 0,
       [](auto& k) { k.ext(77).ext(82).type("X").enter(); }, "aXb", K::NORM, 'A'},
      {"insert toggled off again", "abc", 5, 0, 0,
       [](auto& k) { k.ext(77).ext(82).ext(82).type("X").enter(); }, "aXc", K::NORM, 'A'},
      // A refused character leaves the text as it was, also in insert mode.
      {"refused in insert mode", "12", 4, 1, 0,
       [](auto& k) { k.ext(77).ext(82).type("a").enter(); }, "12", K::NORM, '1', 1},
      {"end after two letters", "ab", 10, 0, 0, [](auto& k) { k.ext(79).type("X").enter(); }, "abX",
       K::NORM, 'A'},
      {"end in empty field", "", 10, 0, 0, [](auto& k) { k.ext(79).type("X").enter(); }, "_X",
       K::NORM, '_'},
      {"end in full field", "abc", 3, 0, 0, [](auto& k) { k.ext(79).type("X").enter(); }, "abX",
       K::NORM, 'A'},
      {"full field ends itself", "", 3, 1, 1, [](auto& k) { k.type("123"); }, "123", K::NORM, '1'},
      {"typing past the end is ignored", "", 2, 0, 0, [](auto& k) { k.type("abc").enter(); }, "ab",
       K::NORM, 'A'},
      {"control characters ignored", "", 4, 0, 0, [](auto& k) { k.type("a\tb\x01").enter(); }, "ab",
       K::NORM, 'A'},
      {"unlisted extended key is typed", "", 3, 0, 0, [](auto& k) { k.ext(115).enter(); }, "\xF3",
       K::NORM, '\xF3'},
      {"default longer than field is cut", "abcdef", 3, 0, 0, [](auto& k) { k.enter(); }, "abc",
       K::NORM, 'A'},
      {"underscore inside stays", "", 5, 0, 0, [](auto& k) { k.type("a_b__").enter(); }, "a_b",
       K::NORM, 'A'},
      {"esc keeps text", "xy", 4, 0, 0, [](auto& k) { k.esc(); }, "xy", K::ESC, 'X'},
      {"esc after typing", "xy", 4, 0, 0, [](auto& k) { k.type("q").esc(); }, "q", K::ESC, 'Q'},
      {"up", "", 2, 0, 0, [](auto& k) { k.ext(72); }, "", K::MIN, '_'},
      {"down", "", 2, 0, 0, [](auto& k) { k.ext(80); }, "", K::PLUS, '_'},
      {"page up", "", 2, 0, 0, [](auto& k) { k.ext(73); }, "", K::PAGEUP, '_'},
      {"page down", "", 2, 0, 0, [](auto& k) { k.ext(81); }, "", K::PAGEDOWN, '_'},
      {"F1", "", 2, 0, 0, [](auto& k) { k.fkey(1); }, "", K::F1, '_'},
      {"F2", "", 2, 0, 0, [](auto& k) { k.fkey(2); }, "", K::F2, '_'},
      {"F10", "", 2, 0, 0, [](auto& k) { k.fkey(10); }, "", K::F10, '_'},
  };
  for (const auto& c : cases) {
    Editor e;
    c.keys(e.t.term);
    try {
      e.run(c.def, c.len, c.numeric, c.full);
    } catch (const ScriptExhausted&) {
      ADD_FAILURE() << c.name << ": the field did not end";
      continue;
    }
    const RECINVOER& r = e.ui.io.INVOER;
    EXPECT_EQ(r.TEKST.str(), pad(c.tekst, c.len)) << c.name;
    EXPECT_EQ(r.KODE, c.kode) << c.name;
    EXPECT_EQ(r.TEKEN, c.teken) << c.name;
    EXPECT_EQ(e.t.term.bells(), c.bells) << c.name;
    EXPECT_EQ(e.t.term.pending(), 0u) << c.name;  // every key was used, none too many
  }
}

// Letters typed on a keyboard that code page 437 lacks reach the field as their nearest letter;
// only a character with no such letter is refused, with the bell, and leaves no trace.
TEST(FieldEditor, TypedLettersOutsideTheCodePage) {
  struct Case {
    std::string typed;  // UTF-8, as the terminal sends it
    std::string tekst;  // code page 437
    int bells;
  };
  const Case cases[] = {
      {"Geertje \xc3\x98"
       "deg\xc3\xa5rd",
       "Geertje Odeg\x86rd", 0},
      {"\xc5\x81ukasz", "Lukasz", 0},
      {"\xc3\x9cmit Y\xc4\xb1lmaz", "\x9Amit Yilmaz", 0},
      {"Erd\xc5\x91s", "Erd\x94s", 0},
      {"\xc5\xa0"
       "ari\xc4\x87",
       "Saric", 0},
      {"5\xe2\x82\xac", "5", 1},  // the euro sign has no letter
      // A letter the code page spells with two letters types both, as two keys.
      {"\xc5\x92"
       "uvray \xc4\xb2sbrand",
       "OEuvray IJsbrand", 0},
      {"\xc3\x9e\xc3\xb3rsson", "Th\xA2rsson", 0},
      // The second letter of the last position has no room: the field keeps its 20.
      {"Abcdefghijklmnopqrs\xc4\xb2", "AbcdefghijklmnopqrsI", 0},
  };
  for (const auto& c : cases) {
    Editor e;
    test::typeUtf8(e.t.term, c.typed);
    e.t.term.enter();
    e.run("", 20);
    EXPECT_EQ(e.ui.io.INVOER.TEKST.str(), pad(c.tekst, 20)) << c.typed;
    EXPECT_EQ(e.t.term.bells(), c.bells) << c.typed;
  }
}

TEST(FieldEditor, MouseActions) {
  struct Case {
    std::string def;
    uint8_t len;
    uint8_t code;
    KODETYPE kode;
  };
  const Case cases[] = {
      {"ab", 4, MOUSE_LEFT, K::NORM},      {"ab", 4, MOUSE_RIGHT, K::ESC},
      {"ab", 4, MOUSE_UP, K::MIN},         {"ab", 4, MOUSE_DOWN, K::PLUS},
      {"ab", 4, MOUSE_LEFTWARD, K::LINKS}, {"a", 1, MOUSE_RIGHTWARD, K::RECHTS},
  };
  for (const auto& c : cases) {
    Editor e;
    e.ui.kit.MOUSED = true;
    e.t.term.mouse(c.code);
    const RECINVOER& r = e.run(c.def, c.len);
    EXPECT_EQ(r.KODE, c.kode) << int(c.code);
    EXPECT_EQ(r.TEKST.str(), pad(c.def, c.len)) << int(c.code);
  }
  // Moving right and left by mouse edits like the cursor keys.
  Editor e;
  e.ui.kit.MOUSED = true;
  e.t.term.mouse(MOUSE_RIGHTWARD).mouse(MOUSE_RIGHTWARD).mouse(MOUSE_LEFTWARD).type("X");
  e.t.term.mouse(MOUSE_LEFT);
  EXPECT_EQ(e.run("abc", 3).TEKST.str(), "aXc");
}

TEST(FieldEditor, NumbersOfTheResult) {
  struct Case {
    const char* keys;
    double wrdr;
    int wrdi, wrdb;
  };
  const Case cases[] = {
      {"1.5", 1.5, 0, 0}, {"300", 300, 300, 44}, {"-1", -1, -1, 255},
      {"5", 5, 5, 5},     {"", 0, 0, 0},         {"a5", 0, 0, 0},  // the refused letter leaves "_5"
  };
  for (const auto& c : cases) {
    Editor e;
    e.t.term.type(c.keys).enter();
    const RECINVOER& r = e.run("", 5, 1);
    EXPECT_DOUBLE_EQ(r.WRDR, c.wrdr) << c.keys;
    EXPECT_EQ(r.WRDI, c.wrdi) << c.keys;
    EXPECT_EQ(r.WRDB, c.wrdb) << c.keys;
  }
}

TEST(FieldEditor, ConversionFunctions) {
  struct Case {
    const char* text;
    double r;
    int i, b;
  };
  const Case cases[] = {
      {"1.5", 1.5, 0, 0},
      {"300", 300, 300, 44},
      {"-1", -1, -1, 255},
      {"  42", 42, 42, 42},  // leading blanks are skipped
      {"4 2", 0, 0, 0},      // a blank inside is no number
      {"12 ", 0, 0, 0},      // nor a blank behind
      {"", 0, 0, 0},
      {"abc", 0, 0, 0},
      {"-", 0, 0, 0},
      {".", 0, 0, 0},
      {"1_5", 0, 0, 0},
      {"+7", 7, 7, 7},
      {"00012", 12, 12, 12},
      {"5.", 5, 0, 0},
      {".5", 0.5, 0, 0},
      {"-.25", -0.25, 0, 0},
      {"1e3", 1000, 0, 0},
      {"1.5E-2", 0.015, 0, 0},
      {"1e", 0, 0, 0},
      {"1e+", 0, 0, 0},
      {"32767", 32767, 32767, 255},
      {"-32768", -32768, -32768, 0},
      // An integer outside -32768..32767 is no integer: 0, as for any text that is none.
      {"32768", 32768, 0, 0},
      {"70000", 70000, 0, 0},
      {"-99999999999", -99999999999.0, 0, 0},
      // A real beyond what the stored real holds is none either.
      {"1e40", 0, 0, 0},
      {"1e-400", 0, 0, 0},
      {"nan", 0, 0, 0},
      {"inf", 0, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(VALREAL(c.text), c.r) << '"' << c.text << '"';
    EXPECT_EQ(VALINTEGER(c.text), c.i) << '"' << c.text << '"';
    EXPECT_EQ(VALBYTE(c.text), c.b) << '"' << c.text << '"';
  }
}

TEST(FieldEditorScreen, FieldWithUnderscoresAndCursorMark) {
  Editor e;
  e.t.con.GOTOXY(10, 5);
  e.t.con.write("Naam: ");
  e.ui.io.DEFAULT.TEKST = "Ab";
  // No key: the run stops at the first wait, with the screen as the operator sees it.
  EXPECT_THROW(INPUT(e.ui, 0, 0, 5, 0, 0), ScriptExhausted);
  EXPECT_EQ(e.t.term.row(5).substr(9, 12), "Naam: Ab___ ");
  EXPECT_EQ(e.t.term.attrAt(16, 5), 0x71);  // the mark on the first position: inverse
  for (int x = 17; x <= 20; ++x) EXPECT_EQ(e.t.term.attrAt(x, 5), 0x1E) << x;
  EXPECT_EQ(e.t.term.cursorX(), 16);
  EXPECT_EQ(e.t.term.cursorY(), 5);
}

TEST(FieldEditorScreen, TypingClearsTheDefaultAndMovesTheMark) {
  Editor e;
  e.t.term.type("5");
  EXPECT_THROW(e.run("12", 3, 1, 0, 7, 20), ScriptExhausted);
  EXPECT_EQ(e.t.term.row(7).substr(19, 3), "5__");
  EXPECT_EQ(e.t.term.attrAt(20, 7), 0x1E);
  EXPECT_EQ(e.t.term.attrAt(21, 7), 0x71);
  EXPECT_EQ(e.t.term.attrAt(22, 7), 0x1E);
}

TEST(FieldEditorScreen, EndWritesTheCutTextAndLeavesTheCursorBehindIt) {
  Editor e;
  e.t.con.GOTOXY(1, 3);
  e.t.term.type("12").enter();
  e.run("", 4, 1, 0, 0, 0);
  EXPECT_EQ(cellsText(e.t.con, 1, 3, 5), "12   ");
  for (int x = 1; x <= 4; ++x) EXPECT_EQ(e.t.con.cell(x, 3).attr, 0x1E) << x;
  EXPECT_EQ(e.t.con.WHEREX(), 3);
  EXPECT_EQ(e.t.con.WHEREY(), 3);

  // A question repeated at the cursor begins right after the previous answer.
  e.t.term.type("7").enter();
  VULDEF(e.ui);
  e.run("", 2, 1, 0, 0, 0);
  EXPECT_EQ(cellsText(e.t.con, 1, 3, 5), "127  ");
  EXPECT_EQ(e.ui.io.INVOER.WRDI, 7);
}

TEST(FieldEditorScreen, ShowEersteHidesTheMarkOnlyOnTheFirstPosition) {
  for (bool first : {true, false}) {
    Editor e;
    e.ui.io.SHOW_EERSTE = first;
    EXPECT_THROW(e.run("abc", 3), ScriptExhausted);
    EXPECT_EQ(e.t.term.attrAt(10, 5), first ? 0x71 : 0x1E);

    Editor moved;
    moved.ui.io.SHOW_EERSTE = first;
    moved.t.term.ext(77);
    EXPECT_THROW(moved.run("abc", 3), ScriptExhausted);
    EXPECT_EQ(moved.t.term.attrAt(10, 5), 0x1E);
    EXPECT_EQ(moved.t.term.attrAt(11, 5), 0x71);
    EXPECT_EQ(moved.ui.io.SHOW_EERSTE, first);
  }
}

TEST(FieldEditorScreen, DrawnInTheCurrentModeWithTheMarkInTheOpposite) {
  struct Case {
    bool inverse, high;
    uint8_t field, mark;
  };
  const Case cases[] = {
      {false, false, 0x1E, 0x71},
      {false, true, 0x1D, 0x74},
      {true, false, 0x71, 0x1E},
      {true, true, 0x74, 0x1D},
  };
  for (const auto& c : cases) {
    Editor e;
    restoreMode(e.ui, c.inverse, c.high);
    e.t.term.ext(77).type("x");
    EXPECT_THROW(e.run("abc", 4), ScriptExhausted);
    EXPECT_EQ(e.t.term.row(5).substr(9, 4), "axc_");
    EXPECT_EQ(e.t.term.attrAt(10, 5), c.field);
    EXPECT_EQ(e.t.term.attrAt(11, 5), c.field);
    EXPECT_EQ(e.t.term.attrAt(12, 5), c.mark);
    EXPECT_EQ(e.t.term.attrAt(13, 5), c.field);

    // Ended: the field in its mode, and the caller's mode back in place.
    Editor done;
    restoreMode(done.ui, c.inverse, c.high);
    done.t.con.TEXTATTR = 0x4F;
    done.t.term.enter();
    done.run("ab", 3);
    EXPECT_EQ(done.t.con.cell(10, 5).attr, c.field);
    EXPECT_EQ(done.t.con.cell(12, 5).attr, c.field);
    EXPECT_EQ(done.t.con.TEXTATTR, c.field);
    EXPECT_EQ(done.ui.io.INVERSE, c.inverse);
    EXPECT_EQ(done.ui.io.HOOGVIDEO, c.high);
  }
}

TEST(FieldEditorScreen, InsertIndicator) {
  Editor e;
  e.t.term.ext(77).ext(82);
  EXPECT_THROW(e.run("abc", 5), ScriptExhausted);
  EXPECT_EQ(e.t.term.row(25).substr(69, 6), "INSERT");
  EXPECT_EQ(e.t.term.attrAt(70, 25), 0x71);

  Editor off;
  off.t.term.ext(77).ext(82).ext(82);
  EXPECT_THROW(off.run("abc", 5), ScriptExhausted);
  EXPECT_EQ(off.t.term.row(25).substr(69, 6), "      ");
  EXPECT_EQ(off.t.term.attrAt(70, 25), 0x1E);

  // A field that ends in insert mode takes its indicator away with it.
  Editor ended;
  ended.t.term.ext(77).ext(82).type("X").enter();
  ended.run("abc", 5);
  EXPECT_EQ(cellsText(ended.t.con, 70, 25, 6), "      ");
  EXPECT_EQ(ended.t.con.WHEREX(), 14);  // behind "aXbc"
  EXPECT_EQ(ended.t.con.WHEREY(), 5);
}

TEST(FieldEditorScreen, InvisibleInputDrawsNothingAndKeepsTypeAhead) {
  Editor e;
  e.t.con.GOTOXY(4, 4);
  const Cells before = e.t.con.screen();
  e.ui.io.SHOWCURSOR = false;
  e.t.term.typeAhead("ab\r");
  const RECINVOER& r = e.run("zz", 3, 0, 0, 0, 0);
  EXPECT_EQ(r.TEKST.str(), "ab ");
  EXPECT_EQ(r.KODE, K::NORM);
  EXPECT_TRUE(e.ui.io.SHOWCURSOR);
  Cells after = e.t.con.screen();
  for (int x = 71; x <= 78; ++x) after[x - 1] = before[x - 1];  // the clock may run
  EXPECT_EQ(after, before);

  // Insert mode and a refused character draw nothing either.
  Editor quiet;
  const Cells blank = quiet.t.con.screen();
  quiet.ui.io.SHOWCURSOR = false;
  quiet.t.term.ext(77).ext(82).type("1").enter();
  EXPECT_EQ(quiet.run("12", 3, 1).TEKST.str(), "112");
  Cells now = quiet.t.con.screen();
  for (int x = 71; x <= 78; ++x) now[x - 1] = blank[x - 1];
  EXPECT_EQ(now, blank);
}

TEST(FieldEditorScreen, TypeAheadIsDiscardedAtTheStart) {
  Editor e;
  e.t.term.typeAhead("zzq");  // waiting before the question is asked
  e.t.term.type("x").enter();
  EXPECT_EQ(e.run("J", 3).TEKST.str(), "x  ");
  EXPECT_EQ(e.t.term.pending(), 0u);
}

TEST(FieldEditor, VuldefResetsTextAndCode) {
  Editor e;
  e.ui.io.DEFAULT.TEKST = "abc";
  e.ui.io.DEFAULT.KODE = K::ESC;
  e.ui.io.INVOER.TEKST = "xyz";
  e.ui.io.INVOER.KODE = K::F3;
  e.ui.io.INVOER.WRDI = 12;
  VULDEF(e.ui);
  EXPECT_TRUE(e.ui.io.DEFAULT.TEKST.empty());
  EXPECT_EQ(e.ui.io.DEFAULT.KODE, K::NORM);
  EXPECT_TRUE(e.ui.io.INVOER.TEKST.empty());
  EXPECT_EQ(e.ui.io.INVOER.KODE, K::NORM);
  EXPECT_EQ(e.ui.io.INVOER.WRDI, 12);  // the rest stays
}

TEST(FieldEditor, DefaultIsOfferedAgain) {
  Editor e;
  e.t.term.enter().enter();
  e.ui.io.DEFAULT.TEKST = "7";
  INPUT(e.ui, 5, 10, 2, 1, 0);
  INPUT(e.ui, 6, 10, 2, 1, 0);
  EXPECT_EQ(e.ui.io.INVOER.WRDI, 7);
}

TEST(Akkoord, AnswerFromTheOneKeyField) {
  struct Case {
    std::function<void(ScriptTerminal&)> keys;
    char answer;
    const char* shown;
    int bells = 0;
  };
  const Case cases[] = {
      {[](auto& k) { k.type("j"); }, 'J', "j"},
      {[](auto& k) { k.type("J"); }, 'J', "J"},
      {[](auto& k) { k.type("n"); }, 'N', "n"},
      // Neither letter: a beep and the same field again.
      {[](auto& k) { k.type("x").type("n"); }, 'N', "n", 1},
      {[](auto& k) { k.type("1").type(" ").type("j"); }, 'J', "j", 2},
      {[](auto& k) { k.enter(); }, 'J', "J"},
      {[](auto& k) { k.esc(); }, 'J', "J"},  // the ending key is not looked at
  };
  for (const auto& c : cases) {
    Editor e;
    e.ui.io.DEFAULT.TEKST = "N";  // AKKOORD sets its own default
    e.t.con.GOTOXY(1, 25);
    c.keys(e.t.term);
    char answer = '?';
    AKKOORD(e.ui, answer);
    EXPECT_EQ(answer, c.answer) << c.shown;
    EXPECT_EQ(cellsText(e.t.con, 1, 25, 17), std::string("Akkoord? (J/N) ") + c.shown + " ");
    EXPECT_EQ(e.t.term.pending(), 0u);
    EXPECT_EQ(e.t.term.bells(), c.bells) << c.shown;
  }
}

}  // namespace
}  // namespace dam

namespace dam {
namespace {

// With another language's texts the confirmation asks and answers in that language.
TEST(Akkoord, AnswersWithTheLanguagesLetters) {
  const std::pair<const char*, char> cases[] = {{"y", 'Y'}, {"Y", 'Y'}, {"N", 'N'}, {"n", 'N'}};
  for (auto [typed, answer] : cases) {
    Editor e;
    e.ui.texts.confirm = "Agreed? (Y/N) ";
    e.ui.texts.yes = 'Y';
    e.ui.texts.no = 'N';
    e.t.con.GOTOXY(1, 25);
    e.t.term.type("j");  // the Dutch yes is no answer here: asked again
    e.t.term.type(typed);
    char got = '?';
    AKKOORD(e.ui, got);
    EXPECT_EQ(got, answer) << typed;
    EXPECT_EQ(cellsText(e.t.con, 1, 25, 16), std::string("Agreed? (Y/N) ") + typed + " ");
    EXPECT_EQ(e.t.term.bells(), 1) << typed;
  }
  Editor e;  // Enter keeps the default, the yes letter
  e.ui.texts.yes = 'Y';
  e.t.term.enter();
  char got = '?';
  AKKOORD(e.ui, got);
  EXPECT_EQ(got, 'Y');
}

}  // namespace
}  // namespace dam

namespace dam {
namespace {

// A yes/no question ends on the yes or the no letter in either case, or on a key that is no
// character; anything else beeps and asks the same field again.
TEST(YesNoAnswer, EitherCaseAndAskedAgain) {
  struct Case {
    std::function<void(ScriptTerminal&)> keys;
    char teken;
    KODETYPE kode;
    int bells;
  };
  const Case cases[] = {
      {[](auto& k) { k.type("y"); }, 'Y', K::NORM, 0},
      {[](auto& k) { k.type("n"); }, 'N', K::NORM, 0},
      {[](auto& k) { k.type("Y"); }, 'Y', K::NORM, 0},
      {[](auto& k) { k.enter(); }, 'N', K::NORM, 0},  // the default
      {[](auto& k) { k.type("j").type("q").type("y"); }, 'Y', K::NORM, 2},
      {[](auto& k) { k.type("x").esc(); }, 'N', K::ESC, 1},
  };
  for (const auto& c : cases) {
    Editor e;
    e.t.con.GOTOXY(30, 25);
    c.keys(e.t.term);
    yesNoAnswer(e.ui, "N", "Yes", "No");
    EXPECT_EQ(e.ui.io.INVOER.TEKEN, c.teken);
    EXPECT_EQ(e.ui.io.INVOER.KODE, c.kode);
    EXPECT_EQ(e.t.term.bells(), c.bells);
    // Asked again in the same place: the field stays at column 30.
    EXPECT_EQ(e.t.con.cell(31, 25).ch, ' ');
  }
}

}  // namespace
}  // namespace dam
