/*
 * Draws the cross table of the loaded group on a text screen of 25 rows and lets the user page and
 * scroll through it. BEELDPRINT sees to the sorting, then has TEKENBLAD draw a page, once or again
 * after each key. TEKENBLAD lets KADERBEELDPRINT prepare the screen, with the whole frame at first
 * and only blanked cells later, and writes the standings over it. Frame, heading, blanking and
 * value columns each keep their own fixed column numbers for a display variant, so a change to one
 * layout must be made in all of them.
 */
#include "reports/cross_table.h"

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/cp437.h"
#include "frame/heading.h"
#include "results/standings_dialog.h"
#include "standings/cross_table_symbol.h"
#include "standings/standings.h"
#include "store/games.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/screen.h"

namespace dam {
namespace {

constexpr int kLightRed = 12;
constexpr int kCyan = 3;
constexpr int kYellow = 14;

// The field for the results runs from column 28 to 47, between the separators at 27 and 48, so it
// holds exactly this many one-character cells.
constexpr int kPageRows = 20;  // standing places per page, also result columns per page

// The columns of the frame that the six display variants share.
constexpr int kThinCols[] = {3, 6, 27, 54, 57};
constexpr int kDoubleCols[] = {48, 51, 60, 63};

// The six layouts of the value columns, one per display (standingsDisplay), worked out from the
// record each time. A record that names no scoring system is drawn as the points system.
enum class Variant { Points, Keizer, Swiss, Moyenne, OwnMoyenne, MoyenneTimesPoints };

Variant variantOf(const DAMKOMP60& b) {
  const std::optional<StandingsDisplay> d = standingsDisplay(b);
  if (!d) return Variant::Points;
  switch (d->system) {
    case ScoringSystem::Points:
      return Variant::Points;
    case ScoringSystem::Keizer:
      return Variant::Keizer;
    case ScoringSystem::Swiss:
      return Variant::Swiss;
    case ScoringSystem::Moyenne:
      switch (d->moyenne) {
        case MoyenneDisplay::Weighted:
          return Variant::Moyenne;
        case MoyenneDisplay::Own:
          return Variant::OwnMoyenne;
        case MoyenneDisplay::OwnTimesPoints:
          return Variant::MoyenneTimesPoints;
      }
  }
  // Reached when no case above matched; such a record is drawn as the points system too.
  return Variant::Points;
}

// The result is the column of the right border, one past the last value: the points system has its
// value in 64..66 and the border at 67, the weighted moyenne ends at 79 with the border at 80.
int frameWidth(Variant v) {
  switch (v) {
    case Variant::Points:
      return 67;
    case Variant::Keizer:
      return 72;
    case Variant::Swiss:
      return 71;
    case Variant::Moyenne:
      return 80;
    case Variant::OwnMoyenne:
    case Variant::MoyenneTimesPoints:
      return 71;
  }
  return 67;
}

// These separators fill the single column between two values: the weighted moyenne uses 64..68,
// 70..74 and 76..79, which leaves 69 and 75.
std::vector<int> extraThinCols(Variant v) {
  switch (v) {
    case Variant::Keizer:
      return {68};
    case Variant::Swiss:
      return {67};
    case Variant::Moyenne:
      return {69, 75};
    case Variant::Points:
    case Variant::OwnMoyenne:
    case Variant::MoyenneTimesPoints:
      return {};
  }
  return {};
}

// On a screen without colour this does nothing, so callers need not test for it.
void colour(Ui& ui, int k) {
  if (ui.io.COLOR) ui.con.TEXTCOLOR(k);
}

// The player on standing place i, 0 when the standings list holds no valid number there.
int playerAt(const DAMKOMP60& b, int i) {
  const int p = b.SORTNR[i];
  return (p >= 1 && p <= MAXSPEL) ? p : 0;
}

int KLEINSTE(int a, int b) { return a < b ? a : b; }

// Capped at MAXSPEL, so loops over the standings stay within the range playerAt accepts as player
// numbers.
int playerCount(const DAMKOMP60& b) { return KLEINSTE(b.AANTAL_SPELERS, MAXSPEL); }

// Writes row 3. The headings start in the same columns as the cells TEKENBLAD and variantColumns
// write below them.
void headerRow(App& app, int c0, int c1) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app.g.B;
  const int n = playerCount(b);
  auto inverse = [&](int x, std::string_view s) {
    con.GOTOXY(x, 3);
    INVIN(ui);
    con.write(s);
    INVUIT(ui);
  };
  // A run of inverse texts with a normal "│" between them.
  auto pieces = [&](int x, std::initializer_list<std::string> parts) {
    // The cursor is placed once and every part follows the one before, so the width of a text
    // decides where the next bar lands: for the Swiss system a first text of 3 characters from
    // column 64 puts the bar at 67, on the frame's separator.
    con.GOTOXY(x, 3);
    bool first = true;
    for (const std::string& p : parts) {
      if (!first) con.write(box::BAR);
      first = false;
      INVIN(ui);
      con.write(p);
      INVUIT(ui);
    }
  };

  inverse(7, app.VT[txt::CROSS_NAME]);
  if (b.DRUKPLAATS) {
    inverse(28, app.VT[txt::CROSS_PLACE]);
  } else {
    std::string digits;
    // Each result column is headed by the last digit of its standing place: places 8 to 12 give
    // 89012. The upper limit keeps digits from appearing beyond the last player.
    for (int j = c0; j <= KLEINSTE(c1, n); ++j) digits += static_cast<char>('0' + j % 10);
    inverse(28, digits);
  }
  inverse(49, app.VT[txt::CROSS_GAMES]);
  inverse(52, " +");
  inverse(55, " =");
  inverse(58, " -");
  inverse(61, app.VT[txt::CROSS_POINTS]);
  switch (variantOf(b)) {
    case Variant::Points:
      pieces(64, {app.VT[txt::CROSS_SB]});
      break;
    case Variant::Keizer:
      pieces(64, {app.VT[txt::CROSS_KEIZER_COLUMNS]});
      break;
    case Variant::Swiss:
      pieces(64, {app.VT[txt::CROSS_WP], app.VT[txt::CROSS_SB]});
      break;
    case Variant::Moyenne:
      pieces(64, {app.VT[txt::CROSS_AVERAGE], app.VT[txt::CROSS_OPPONENTS_AVERAGE],
                  app.VT[txt::CROSS_TOTAL]});
      break;
    case Variant::OwnMoyenne:
    case Variant::MoyenneTimesPoints:
      pieces(64, {app.VT[txt::CROSS_AVERAGE_ONLY]});
      break;
  }
}

void fullFrame(App& app, Variant v) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const int w = frameWidth(v);
  std::vector<int> thin(std::begin(kThinCols), std::end(kThinCols));
  for (int c : extraThinCols(v)) thin.push_back(c);

  con.CLRSCR();
  KOP(app, app.VT[txt::CROSS_TABLE_TITLE]);
  // The rule is only as wide as the frame, so the row is cleared first to remove what would stay
  // to the right of it.
  con.GOTOXY(1, 2);
  con.CLREOL();
  STREEP(ui, box::DOUBLE_RULE, w);
  for (int y = 3; y <= 23; ++y) {
    for (int c : thin) writeAt(con, c, y, std::string(1, box::BAR));
    for (int c : kDoubleCols) writeAt(con, c, y, std::string(1, box::DOUBLE_BAR));
    writeAt(con, w, y, std::string(1, box::DOUBLE_BAR));
  }
  // Row 24 held the status bar of the heading: cleared like row 2, so no part of it stays
  // standing to the right of a narrow frame.
  con.GOTOXY(1, 24);
  con.CLREOL();
  STREEP(ui, box::DOUBLE_RULE, w);
  // The junctions come after both rules, which would otherwise overwrite them.
  for (int c : thin) {
    writeAt(con, c, 2, std::string(1, box::TOP_TEE));
    writeAt(con, c, 24, std::string(1, box::FOOT_TEE));
  }
  for (int c : kDoubleCols) {
    writeAt(con, c, 2, std::string(1, box::DOUBLE_TOP_TEE));
    writeAt(con, c, 24, std::string(1, box::DOUBLE_FOOT_TEE));
  }
  writeAt(con, w, 2, std::string(1, box::DOUBLE_TOP_RIGHT));
  writeAt(con, w, 24, std::string(1, box::DOUBLE_FOOT_RIGHT));
}

// Blanks the data cells of rows 3..23, leaving every separator standing.
void blankCells(Console& con, Variant v) {
  struct Run {
    int x, len;
  };
  // These are the gaps between the separators all variants share; from column 67 on the layouts
  // differ, and the switch adds the rest.
  std::vector<Run> runs = {{1, 2},  {4, 2},  {7, 20}, {28, 20}, {49, 2},
                           {52, 2}, {55, 2}, {58, 2}, {61, 2},  {64, 3}};
  switch (v) {
    // Column 67 is the right border here, so this run clears the screen to the right of the frame.
    case Variant::Points:
      runs.push_back({68, 13});
      break;
    // The total takes 64..67, one column more than the shared run; 68 and 72 are skipped as
    // separator and border.
    case Variant::Keizer:
      runs.insert(runs.end(), {{67, 1}, {69, 3}, {73, 8}});
      break;
    // Column 67 holds a separator and 71 the border, which leaves 68..70.
    case Variant::Swiss:
      runs.push_back({68, 3});
      break;
    case Variant::Moyenne:
      // The moyenne fills 64..68 and the separators stand at 69 and 75.
      runs.insert(runs.end(), {{67, 2}, {70, 5}, {76, 4}});
      break;
    // One value fills 64..70, so the shared run is simply extended up to the border at 71.
    case Variant::OwnMoyenne:
    case Variant::MoyenneTimesPoints:
      runs.push_back({67, 4});
      break;
  }
  // Row 3 is blanked as well, which is why the heading has to be written again afterwards.
  for (int y = 3; y <= 23; ++y)
    for (const Run& r : runs)
      writeAt(con, r.x, y, std::string(static_cast<std::size_t>(r.len), ' '));
  con.GOTOXY(1, 24);
}

// The value columns of the display variant from column 64, in the current colour.
void variantColumns(Console& con, const DAMKOMP60& b, const SPELERREC60& s, int y) {
  switch (variantOf(b)) {
    case Variant::Points:
      writeAt(con, 64, y, rightAligned(s.SB, 3));
      break;
    case Variant::Keizer:
      writeAt(con, 64, y, fixedPoint(s.KEIZERTOT, 4, 0));
      writeAt(con, 69, y, rightAligned(s.KEIZERPNT, 3));
      break;
    case Variant::Swiss:
      writeAt(con, 64, y, rightAligned(s.WP, 3));
      writeAt(con, 68, y, rightAligned(s.SB, 3));
      break;
    case Variant::Moyenne:
      writeAt(con, 64, y, fixedPoint(s.MOYENNE, 5, 3));
      writeAt(con, 70, y, fixedPoint(s.TEGMOYENNE, 5, 3));
      // The total weighs the player's own average against that of his opponents: with weights 2
      // and 1 and averages 1.200 and 0.900 it shows 3.30.
      writeAt(con, 76, y, fixedPoint(b.MOYWRDEIGEN * s.MOYENNE + b.MOYWRDTEG * s.TEGMOYENNE, 4, 2));
      break;
    case Variant::OwnMoyenne:
      writeAt(con, 64, y, fixedPoint(s.MOYENNE, 7, 5));
      break;
    case Variant::MoyenneTimesPoints:
      // The product is worked out here for display: 12 points at an average of 1.250 give 15.000.
      writeAt(con, 64, y, fixedPoint(s.WEDSTRPNT * s.MOYENNE, 7, 3));
      break;
  }
}

// The standing place in the top row and the first result column, both counted from 1. They are
// kept between draws, so a key only has to change them.
struct ViewState {
  int EERSTERIJ = 1;
  int EERSTEKOLOM = 1;
  uint8_t drawing = 1;  // 1 for the first page (whole frame), 2 afterwards
};

void TEKENBLAD(App& app, ViewState& view, int r0, int c0) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const DAMKOMP60& b = app.g.B;
  const int n = playerCount(b);
  const bool totals = loadedIsTotals(app.g);
  // The last page may be short: with 45 players and a first place of 41 the rows stop at 45.
  const int r1 = KLEINSTE(n, r0 + kPageRows - 1);
  const int c1 = KLEINSTE(n, c0 + kPageRows - 1);

  // This must come before the rows, as it clears the cells they are written in.
  KADERBEELDPRINT(app, view.drawing, static_cast<uint8_t>(c0), static_cast<uint8_t>(c1));
  for (int i = r0; i <= r1; ++i) {
    // Twenty places fill rows 4 to 23, between the heading and the bottom rule in row 24.
    const int y = 4 + (i - r0);
    const int p = playerAt(b, i);
    // The row stays empty, since the frame step has already cleared it.
    if (p == 0) continue;
    const SPELERREC60& s = b.SPELER[p];

    colour(ui, kLightRed);
    // A place shared with the standing above is left blank.
    writeAt(con, 1, y, sharesPlaceAbove(b, i) ? std::string("  ") : rightAligned(i, 2));
    if (b.DRUKVORNOT) {
      colour(ui, kCyan);
      writeAt(con, 4, y,
              !hasPreviousPlace(s.VOR_PLAATS) ? std::string("--") : rightAligned(s.VOR_PLAATS, 2));
    }
    colour(ui, kYellow);
    writeAt(con, 7, y, s.NAAM.str());

    con.GOTOXY(28, y);
    // Town and results use the same field, so with DRUKPLAATS set no results are shown and
    // scrolling sideways changes nothing in the rows.
    if (b.DRUKPLAATS) {
      con.write(s.PLAATS.str());
    } else {
      std::string cells;
      for (int j = c0; j <= c1; ++j) {
        const int q = playerAt(b, j);
        if (q == p) {
          cells += '*';
          continue;
        }
        // A place without a valid player still takes one character, or the results after it would
        // no longer stand under their digits.
        if (q == 0) {
          cells += ' ';
          continue;
        }
        cells += crossTableSymbol(b, totals, s.RESULT[q]);
      }
      con.write(cells);
    }

    colour(ui, kLightRed);
    writeAt(con, 49, y, rightAligned(s.WEDSTR, 2));
    colour(ui, kCyan);
    writeAt(con, 52, y, rightAligned(s.GEW, 2));
    writeAt(con, 55, y, rightAligned(s.REM, 2));
    writeAt(con, 58, y, rightAligned(s.VERL, 2));
    colour(ui, kLightRed);
    writeAt(con, 61, y, rightAligned(s.WEDSTRPNT, 2));
    colour(ui, kCyan);
    variantColumns(con, b, s, y);
    // The key line that BEELDPRINT writes after the last row takes this colour.
    colour(ui, kYellow);
  }
}

}  // namespace

// Any kader other than 1 relies on a frame of the same variant already being on the screen,
// because only the cells are blanked then. The heading is written in both cases.
void KADERBEELDPRINT(App& app, uint8_t kader, uint8_t c0, uint8_t c1) {
  const Variant v = variantOf(app.g.B);
  if (kader == 1)
    fullFrame(app, v);
  else
    blankCells(app.ui.con, v);
  headerRow(app, c0, c1);
}

void BEELDPRINT(App& app, bool interactive, uint8_t /*soort*/) {
  HelpScope help(app.ui.kit, HelpTopic::CrossTable);
  Ui& ui = app.ui;
  Console& con = ui.con;
  DAMKOMP60& b = app.g.B;
  // The rows are read through SORTNR, so a record not marked as sorted is sorted before the first
  // page is drawn.
  if (!b.GESORTEERD) SORTVOORB(app, interactive ? 1 : 0);

  con.CLRSCR();
  ViewState view;
  const int n = playerCount(b);

  if (!interactive) {
    TEKENBLAD(app, view, view.EERSTERIJ, view.EERSTEKOLOM);
    con.flush();  // shown while the printout that follows runs
  } else {
    for (;;) {
      TEKENBLAD(app, view, view.EERSTERIJ, view.EERSTEKOLOM);
      // From the second draw on the frame is left standing and only its contents are replaced.
      view.drawing = 2;
      con.GOTOXY(1, 25);
      con.write("<ESC> <ENTER> <PgDn> <PgUp> ");
      // In CP437 the codes 24 to 27 are the arrows up, down, right and left.
      con.write(std::string{static_cast<char>(24), ' ', static_cast<char>(25), ' ',
                            static_cast<char>(26), ' ', static_cast<char>(27)});
      ui.io.SHOWCURSOR = false;
      INPUT(ui, 0, 0, 1, 0, 0);
      const KODETYPE k = ui.io.INVOER.KODE;
      // Tested before the switch, as a break inside it would leave only the switch and not the
      // loop.
      if (k == KODETYPE::ESC) break;
      switch (k) {
        case KODETYPE::NORM:
        case KODETYPE::PAGEDOWN:
          // The page turns only when the next one has at least one place: with 45 players the
          // first place goes 1, 21, 41 and then stays, as 61 is past the end.
          if (view.EERSTERIJ + kPageRows <= n) view.EERSTERIJ += kPageRows;
          break;
        case KODETYPE::PAGEUP:
          // After scrolling by single lines the first place can be, say, 15; a page back then
          // stops at 1.
          view.EERSTERIJ = view.EERSTERIJ > kPageRows ? view.EERSTERIJ - kPageRows : 1;
          break;
        case KODETYPE::PLUS:
          // Scrolling by line can go on until the last place stands alone in the top row.
          if (view.EERSTERIJ + 1 <= n) ++view.EERSTERIJ;
          break;
        case KODETYPE::MIN:
          if (view.EERSTERIJ > 1) --view.EERSTERIJ;
          break;
        case KODETYPE::LINKS:
          if (view.EERSTEKOLOM > 1) --view.EERSTEKOLOM;
          break;
        case KODETYPE::RECHTS:
          // Likewise the last player's column can become the only one shown.
          if (view.EERSTEKOLOM < n) ++view.EERSTEKOLOM;
          break;
        default:
          break;
      }
    }
  }

  VULDEF(ui);
}

}  // namespace dam
