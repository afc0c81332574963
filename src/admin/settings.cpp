#include "admin/settings.h"

#include "admin/players.h"
#include "competition/comp_files.h"
#include "core/init.h"
#include "core/standings_columns.h"
#include "frame/heading.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

constexpr int kLastLine = 19;       // the last line of the list under the Keizer system
constexpr int kLastPlainLine = 15;  // the last line under the other systems

// The header entry of the loaded sub-competition; none while a previous ranking list is shown.
SUBHOOFD60* entry(App& app) {
  const int k = app.g.SUBNR;
  return k >= 1 && k <= AANTAL_SUB ? &app.g.A.SUBKOMP[k] : nullptr;
}
const SUBHOOFD60* entry(const App& app) {
  const int k = app.g.SUBNR;
  return k >= 1 && k <= AANTAL_SUB ? &app.g.A.SUBKOMP[k] : nullptr;
}

bool isTotals(const App& app) {
  const SUBHOOFD60* e = entry(app);
  return e && e->TELKOMP;
}

bool anySubInUse(const DAMHOOFD60& a) {
  for (const auto& s : a.SUBKOMP)
    if (s.INGEBRUIK) return true;
  return false;
}

void rebuildAll(App& app) {
  for (int line = 1; line <= kLastLine; ++line) VULINSTELREGEL(app, line);
  VULINSTELREGEL(app, 99);
}

// Clears the row of a question once it has been answered.
void clearRow(Ui& ui, int row) {
  ui.con.GOTOXY(1, row);
  ui.con.CLREOL();
}

// One of the numeric settings of lines 13 to 19: the prompt of the line at (1, line - 5) and a
// field of `width` digits that ends by itself when full. Whatever ends it, the number in the
// field is stored, cut to a byte.
void askNumber(App& app, int line, int label, int width, uint8_t& value) {
  Ui& ui = app.ui;
  const int row = line - 5;
  ui.con.GOTOXY(1, row);
  ui.con.write(app.VT[label]);
  VULDEF(ui);
  ui.io.DEFAULT.TEKST = std::to_string(value);
  INPUT(ui, 0, 0, static_cast<uint8_t>(width), 1, 1);
  value = ui.io.INVOER.WRDB;
  clearRow(ui, row);
}

// The first or last counted sub-competition (lines 4 and 5): chosen from the sub-competitions in
// use; a choice without a number is refused.
void askCounted(App& app, int row, int label, int listColumn, uint8_t& value) {
  Ui& ui = app.ui;
  ui.con.GOTOXY(1, row);
  ui.con.write(app.VT[label]);
  VULSELEKTKOMP(app);
  for (;;) {
    const int c = DUWMENU(ui, static_cast<uint8_t>(listColumn), static_cast<uint8_t>(row), 0, 0);
    const int n = c > 0 ? TEKENWAARDE(ui.sel.SELEKTTEKEN[c].str()) : 0;
    if (n > 0) {
      value = static_cast<uint8_t>(n);
      break;
    }
    WFOUT(ui, app.VT[txt::SETTINGS_CHOOSE_SUB]);
  }
  clearRow(ui, row);
}

}  // namespace

int settingsHelp(const App& app, int line) {
  const std::optional<ScoringSystem> sys = scoringSystem(app.g.B.SOORTKOMP);
  int first = 0;
  if (line >= 2 && line <= 12) {
    first = txt::HELP_SETTINGS_LINES + 6 * (line - 2);
  } else if (line >= 13 && line <= kLastLine) {
    if (sys == ScoringSystem::Keizer)
      first = txt::HELP_SETTINGS_KEIZER + 6 * (line - 13);
    else if (line <= kLastPlainLine)
      first = (sys == ScoringSystem::Moyenne ? txt::HELP_SETTINGS_MOYENNE
                                             : txt::HELP_SETTINGS_POINTS) +
              6 * (line - 13);
  }
  return first != 0 && !app.VT[first].empty() ? first : 0;
}

std::string settingsLine(const App& app, int line) {
  const DAMKOMP60& b = app.g.B;
  const Texts& VT = app.VT;
  const SUBHOOFD60* e = entry(app);
  const bool totals = isTotals(app);
  const std::optional<ScoringSystem> sys = scoringSystem(b.SOORTKOMP);
  switch (line) {
    case 1:
      return VT[txt::SETTINGS_BACK_TO_MENU];
    case 2:
      return VT[txt::SETTINGS_NAME] + (e ? e->NAAM.str() : VT[txt::OLD_LIST_NAME]);
    case 3:
      return VT[txt::SETTINGS_KIND] + VT[totals ? txt::KIND_TOTALS : txt::KIND_ORDINARY];
    case 4:
      return totals ? VT[txt::SETTINGS_COUNTS_FROM] + rightAligned(e->TELVAN, 3) : "   ";
    case 5:
      return totals ? VT[txt::SETTINGS_COUNTS_TO] + rightAligned(e->TELTOT, 3) : "   ";
    case 6:
      return VT[txt::SETTINGS_MIN_GAMES] + rightAligned(b.MINWED, 3);
    case 7:
      return VT[txt::SETTINGS_SORTED] + VT.yesNo(b.GESORTEERD);
    case 8:
      return VT[txt::SETTINGS_PRINT_PLACE] + VT.yesNo(b.DRUKPLAATS);
    case 9:
      return VT[txt::SETTINGS_PRINT_PREVIOUS_PLACE] + VT.yesNo(b.DRUKVORNOT);
    case 10:
      return VT[txt::SETTINGS_SORT_VALUES] + VT[b.AFRONDING ? txt::ROUNDED : txt::NOT_ROUNDED];
    case 11:
      return VT[txt::SETTINGS_MUTUAL_RESULT] + VT.yesNo(b.ONDRES);
    case 12:
      return VT[txt::SETTINGS_SYSTEM] + systemName(VT, b.SOORTKOMP);
    case 13:
      if (sys == ScoringSystem::Keizer)
        return VT[txt::SETTINGS_KEIZER_BASE] + rightAligned(b.KEIZERBASIS, 3);
      if (sys == ScoringSystem::Moyenne)
        return VT[txt::SETTINGS_OWN_AVERAGE_WEIGHT] + rightAligned(b.MOYWRDEIGEN, 3);
      return VT[txt::SETTINGS_POINTS_WIN] + rightAligned(b.PUNTWINST, 3);
    case 14:
      if (sys == ScoringSystem::Keizer)
        return VT[txt::SETTINGS_KEIZER_FACTOR] + rightAligned(b.KEIZERREKENFAKTOR, 3);
      if (sys == ScoringSystem::Moyenne)
        return VT[txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHT] + rightAligned(b.MOYWRDTEG, 3);
      return VT[txt::SETTINGS_POINTS_DRAW] + rightAligned(b.PUNTREMISE, 3);
    case 15:
      if (sys == ScoringSystem::Keizer)
        return VT[txt::SETTINGS_KEIZER_DROP] + rightAligned(b.KEIZERDAAL, 3);
      if (sys == ScoringSystem::Moyenne)
        return VT[txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHTED] + VT.yesNo(b.MOYTEGWEGEN);
      return VT[txt::SETTINGS_POINTS_LOSS] + rightAligned(b.PUNTVERLIES, 3);
    case 16:
      return sys != ScoringSystem::Keizer
                 ? std::string()
                 : VT[txt::SETTINGS_KEIZER_WIN_PERCENT] + rightAligned(b.KEIZERWRDWINST, 3);
    case 17:
      return sys != ScoringSystem::Keizer
                 ? std::string()
                 : VT[txt::SETTINGS_KEIZER_DRAW_PERCENT] + rightAligned(b.KEIZERWRDREMISE, 3);
    case 18:
      return sys != ScoringSystem::Keizer
                 ? std::string()
                 : VT[txt::SETTINGS_KEIZER_LOSS_PERCENT] + rightAligned(b.KEIZERWRDVERLIES, 3);
    case 19:
      return sys != ScoringSystem::Keizer ? std::string()
                                          : VT[txt::SETTINGS_KEIZER_UNPLAYED_PERCENT] +
                                                rightAligned(b.KEIZERWRDNIETSPEEL, 3);
    default:
      return std::string();
  }
}

void VULINSTELREGEL(App& app, int line) {
  SelectList& sel = app.ui.sel;
  if (line == 99) {
    sel.SELEKTRIJ[(scoringSystem(app.g.B.SOORTKOMP) == ScoringSystem::Keizer ? kLastLine
                                                                             : kLastPlainLine) +
                  1] = SELEKT_EINDE;
    sel.SELEKTTEKEN[1] = SELEKT_NUMMERS;
    return;
  }
  if (line >= 1 && line <= kLastLine) sel.SELEKTRIJ[line] = settingsLine(app, line);
}

void VULREKEN(App& app) {
  const Texts& VT = app.VT;
  setItems(app.ui.sel,
           {VT[txt::SYSTEM_POINTS] + " " + VT[txt::SYSTEM_WORD],
            VT[txt::SYSTEM_KEIZER] + VT[txt::SYSTEM_WORD],
            VT[txt::SYSTEM_SWISS] + " " + VT[txt::SYSTEM_WORD],
            VT[txt::SYSTEM_AVERAGE] + VT[txt::SYSTEM_WORD]},
           SELEKT_LETTERS);
}

namespace {

// Lines 2 to 5 change the sub-competition's entry in the header: its name, whether it is a totals
// sub-competition and the range it counts.
void changeHeaderEntry(App& app, SUBHOOFD60& e, int line) {
  Ui& ui = app.ui;
  switch (line) {
    case 2:
      ui.con.GOTOXY(1, 3);
      ui.con.write(app.VT[txt::SETTINGS_NAME]);
      VULDEF(ui);
      ui.io.DEFAULT.TEKST = e.NAAM.str();
      INPUT(ui, 0, 0, 20, 0, 0);
      if (ui.io.INVOER.KODE == KODETYPE::NORM) e.NAAM = ui.io.INVOER.TEKST.str();
      clearRow(ui, 3);
      VULINSTELREGEL(app, 2);
      return;
    case 3:
      e.TELKOMP = !e.TELKOMP;
      if (e.TELKOMP) {
        for (;;) {
          changeHeaderEntry(app, e, 4);
          changeHeaderEntry(app, e, 5);
          if (e.TELTOT >= e.TELVAN || !anySubInUse(app.g.A)) break;
          WFOUT(ui, app.VT[txt::LAST_SUB_BEFORE_FIRST]);
        }
      }
      rebuildAll(app);
      return;
    case 4:
      if (!anySubInUse(app.g.A)) {
        WFOUT(ui, app.VT[txt::NO_SUBS_YET]);
        return;
      }
      askCounted(app, 4, txt::SETTINGS_COUNTS_FROM, 18, e.TELVAN);
      rebuildAll(app);
      return;
    case 5:
      if (!anySubInUse(app.g.A)) return;
      askCounted(app, 5, txt::SETTINGS_COUNTS_TO, 23, e.TELTOT);
      rebuildAll(app);
      return;
    default:
      return;
  }
}

// Lines 6 to 12: the minimum number of games, the switches of the standings and the reports,
// and the scoring system.
void changeGeneral(App& app, int line) {
  Ui& ui = app.ui;
  DAMKOMP60& b = app.g.B;
  switch (line) {
    case 6:
      ui.con.GOTOXY(1, 6);
      ui.con.write(app.VT[txt::SETTINGS_MIN_GAMES]);
      VULDEF(ui);
      ui.io.DEFAULT.TEKST = std::to_string(b.MINWED);
      INPUT(ui, 0, 0, 2, 1, 0);
      if (ui.io.INVOER.KODE == KODETYPE::NORM) {
        b.MINWED = ui.io.INVOER.WRDB;
        b.GESORTEERD = false;
      }
      clearRow(ui, 6);
      VULINSTELREGEL(app, 6);
      VULINSTELREGEL(app, 7);
      return;
    case 7:
      b.GESORTEERD = false;
      VULINSTELREGEL(app, 7);
      return;
    case 8:
      b.DRUKPLAATS = !b.DRUKPLAATS;
      VULINSTELREGEL(app, 8);
      return;
    case 9:
      b.DRUKVORNOT = !b.DRUKVORNOT;
      VULINSTELREGEL(app, 9);
      return;
    case 10:
      b.AFRONDING = !b.AFRONDING;
      if (!b.AFRONDING) {
        b.DRUKPLAATS = true;
        b.DRUKVORNOT = false;
        b.ONDRES = true;
      }
      for (int l = 8; l <= 11; ++l) VULINSTELREGEL(app, l);
      return;
    case 11:
      b.ONDRES = !b.ONDRES;
      b.GESORTEERD = false;
      VULINSTELREGEL(app, 7);
      VULINSTELREGEL(app, 11);
      return;
    case 12: {
      ui.con.GOTOXY(1, 7);
      ui.con.write(app.VT[txt::SETTINGS_SYSTEM]);
      VULREKEN(app);
      const int c = DUWMENU(ui, 20, 7, 0, 0);
      if (c >= 1 && c <= 4) b.SOORTKOMP = static_cast<uint8_t>(c - 1);
      b.GESORTEERD = false;
      clearRow(ui, 7);
      rebuildAll(app);
      return;
    }
    default:
      return;
  }
}

// Lines 13 to 19: the values of the scoring system (the Keizer system has seven, the others three).
void changeScoringValue(App& app, int line) {
  DAMKOMP60& b = app.g.B;
  const std::optional<ScoringSystem> sys = scoringSystem(b.SOORTKOMP);
  if (line < 13 || line > kLastLine) return;
  if (sys != ScoringSystem::Keizer && line > kLastPlainLine) return;
  if (sys == ScoringSystem::Keizer) {
    if (line == 13) {
      // A base value not set yet is proposed from the number of players.
      if (b.KEIZERBASIS == 0)
        b.KEIZERBASIS =
            static_cast<uint8_t>((b.KEIZERDAAL * b.AANTAL_SPELERS + b.AANTAL_SPELERS / 2) & 0xFF);
      askNumber(app, 13, txt::SETTINGS_KEIZER_BASE, 3, b.KEIZERBASIS);
    } else {
      // Lines 14 to 19: the prompt's text, the field's width and the setting.
      struct Asked {
        int text, width;
        uint8_t DAMKOMP60::*value;
      };
      static constexpr Asked kLines[] = {
          {txt::SETTINGS_KEIZER_FACTOR, 1, &DAMKOMP60::KEIZERREKENFAKTOR},
          {txt::SETTINGS_KEIZER_DROP, 2, &DAMKOMP60::KEIZERDAAL},
          {txt::SETTINGS_KEIZER_WIN_PERCENT, 3, &DAMKOMP60::KEIZERWRDWINST},
          {txt::SETTINGS_KEIZER_DRAW_PERCENT, 3, &DAMKOMP60::KEIZERWRDREMISE},
          {txt::SETTINGS_KEIZER_LOSS_PERCENT, 3, &DAMKOMP60::KEIZERWRDVERLIES},
          {txt::SETTINGS_KEIZER_UNPLAYED_PERCENT, 3, &DAMKOMP60::KEIZERWRDNIETSPEEL}};
      const Asked& a = kLines[line - 14];
      askNumber(app, line, a.text, a.width, b.*a.value);
    }
  } else if (sys == ScoringSystem::Moyenne) {
    if (line == 13) askNumber(app, 13, txt::SETTINGS_OWN_AVERAGE_WEIGHT, 2, b.MOYWRDEIGEN);
    if (line == 14) askNumber(app, 14, txt::SETTINGS_OPPONENTS_AVERAGE_WEIGHT, 2, b.MOYWRDTEG);
    if (line == 15) b.MOYTEGWEGEN = !b.MOYTEGWEGEN;
  } else {
    if (line == 13) askNumber(app, 13, txt::SETTINGS_POINTS_WIN, 1, b.PUNTWINST);
    if (line == 14) askNumber(app, 14, txt::SETTINGS_POINTS_DRAW, 1, b.PUNTREMISE);
    if (line == 15) askNumber(app, 15, txt::SETTINGS_POINTS_LOSS, 1, b.PUNTVERLIES);
  }
  b.GESORTEERD = false;
  VULINSTELREGEL(app, 7);
  VULINSTELREGEL(app, line);
}

}  // namespace

void MUTINSTELLING(App& app, int line) {
  // F1 in the line's own field or list explains the line too.
  HelpTextScope help(app.ui.kit, settingsHelp(app, line));
  if (line >= 2 && line <= 5) {
    // The name and the totals range belong to the header entry, which a previous ranking list
    // does not have.
    SUBHOOFD60* e = entry(app);
    if (e)
      changeHeaderEntry(app, *e, line);
    else
      WFOUT(app.ui, app.VT[txt::NOT_ON_OLD_LIST]);
  } else if (line >= 6 && line <= 12) {
    changeGeneral(app, line);
  } else {
    changeScoringValue(app, line);
  }
}

void MUTSUBKOMP(App& app, uint8_t /*nieuw*/) {
  Ui& ui = app.ui;
  ui.con.CLRSCR();
  KOP(app, app.VT[txt::SETTINGS_TITLE]);
  ui.con.GOTOXY(1, 3);
  rebuildAll(app);
  int c = 0;
  do {
    ui.sel.itemHelp = [&app](int line) { return settingsHelp(app, line); };
    c = DUWMENU(ui, 10, 3, 0, 70);
    ui.sel.itemHelp = nullptr;
    if (c >= 2) MUTINSTELLING(app, c);
  } while (c != 1 && c != 0);
  VULDEF(ui);
  // The settings as accepted are kept by a hang-up from here on, also while the header is
  // written or the players of a new sub-competition are entered.
  commitState(app.g);
  SCHRIJFHOOFD(app, true);
}

void INVOERKOMP(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  // A competition without a name gets one first; left without one, nothing is created.
  if (!VALIDE(g.A.NAAM_VELDORAN.str(), app.VT) && !MUTEERHOOFD(app)) {
    g.SUBNR = 0;
    return;
  }
  ui.con.CLRSCR();
  KOP(app, app.VT[txt::NEW_SUB_TITLE]);
  ui.con.GOTOXY(1, 4);
  SUBHOOFD60* e = entry(app);
  if (e) {
    e->NAAM = app.VT[txt::PLACEHOLDER_NAME];
    e->TELKOMP = false;
    e->TELVAN = 0;
    e->TELTOT = 0;
  }
  ui.con.GOTOXY(1, 1);
  ui.con.CLREOL();
  INIT(g.B, g.PASVORNOTAAN);
  ++g.A.AANTAL_VELDORANS;
  if (e) e->INGEBRUIK = true;
  // The new, empty record goes to disk with the header, so that the header never names a
  // sub-competition that has no file.
  saveTogether(app, [&] {
    SCHRIJFHOOFD(app, true);
    SCHRIJFSUB(app);
  });
  MUTSUBKOMP(app, 0);
  if (e && !e->TELKOMP) VOERNAAM(app, 1, 1);
  HVUIT(ui);
  INVUIT(ui);
  VULDEF(ui);
}

}  // namespace dam
