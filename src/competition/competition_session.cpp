#include "competition/competition_session.h"

#include <algorithm>
#include <string>

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "store/games.h"
#include "store/store.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/file_picker.h"
#include "ui/screen.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

// The first character of a text, or 0 for an empty one.
char firstChar(const std::string& s) { return s.empty() ? '\0' : s.front(); }

bool inUse(const DAMHOOFD60& a, int k) {
  return k >= 1 && k <= AANTAL_SUB && a.SUBKOMP[k].INGEBRUIK;
}

// The 2-digit number field of the new, renumber and copy questions, at the cursor; the number
// typed, or 0 when the field was left otherwise than with Enter or holds no number 1..99.
int askSubNumber(Ui& ui, int deflt) {
  VULDEF(ui);
  if (deflt > 0) ui.io.DEFAULT.TEKST = std::to_string(deflt);
  INPUT(ui, 0, 0, 2, 1, 1);
  if (ui.io.INVOER.KODE != KODETYPE::NORM) return 0;
  const int v = ui.io.INVOER.WRDI;
  return v >= 1 && v <= AANTAL_SUB ? v : 0;
}

// Entry v takes over the settings of entry o that the header keeps; a totals competition that
// would now count itself or sub-competitions after it is no longer one.
void takeEntry(DAMHOOFD60& a, int o, int v) {
  SUBHOOFD60& to = a.SUBKOMP[v];
  const SUBHOOFD60& from = a.SUBKOMP[o];
  to.NAAM = from.NAAM;
  to.TELKOMP = from.TELKOMP;
  to.TELVAN = from.TELVAN;
  to.TELTOT = from.TELTOT;
  to.INGEBRUIK = true;
  if (to.TELKOMP && to.TELTOT >= v) to.TELKOMP = false;
}

// The questions of renumber and copy: which sub-competition (o) and its new number (v). False
// when the operator gave no usable pair; a new number that is taken shows txt::NUMBER_IN_USE.
bool askRenumber(App& app, int& o, int& v) {
  Ui& ui = app.ui;
  const DAMHOOFD60& a = app.g.A;
  VULSELEKTKOMP(app);
  ui.con.GOTOXY(1, 3);
  ui.con.write(app.VT[txt::WHICH_SUB_PROMPT]);
  const int c = DUWMENU(ui, 1, 4, 0, 10);
  o = c > 0 ? TEKENWAARDE(ui.sel.SELEKTTEKEN[c].str()) : 0;
  if (!inUse(a, o)) return false;
  ui.con.GOTOXY(1, 4);
  ui.con.write(app.VT[txt::NEW_NUMBER_PROMPT]);
  v = askSubNumber(ui, o);
  if (v == 0) return false;
  if (inUse(a, v)) {
    WFOUT(ui, app.VT[txt::NUMBER_IN_USE]);
    return false;
  }
  return true;
}

// Loads sub-competition o and stores it as number v as well. False, with SUBNR and the header
// as they were before the store, when o cannot be read or v cannot be written.
bool storeUnderNewNumber(App& app, int o, int v) {
  Globals& g = app.g;
  if (!LAADSUB(app, o)) return false;  // B and SUBNR are as they were
  g.SUBNR = static_cast<uint8_t>(v);
  if (!SCHRIJFSUB(app)) {
    g.SUBNR = static_cast<uint8_t>(o);
    return false;
  }
  return true;
}

void renumber(App& app) {
  int o = 0, v = 0;
  if (!askRenumber(app, o, v) || !storeUnderNewNumber(app, o, v)) return;
  DAMHOOFD60& a = app.g.A;
  takeEntry(a, o, v);
  SUBHOOFD60& old = a.SUBKOMP[o];
  old.NAAM = "";
  old.INGEBRUIK = false;
  old.TELKOMP = false;
  old.TELVAN = 0;
  old.TELTOT = 0;
  // The count stays; the file of number o stays on disk; the header is written next time.
}

void copy(App& app) {
  int o = 0, v = 0;
  if (!askRenumber(app, o, v)) return;
  // The copy and the header naming it go to disk together.
  saveTogether(app, [&] {
    if (!storeUnderNewNumber(app, o, v)) return;
    DAMHOOFD60& a = app.g.A;
    // The entry first, then the count and the header: the file never holds one without the other.
    takeEntry(a, o, v);
    ++a.AANTAL_VELDORANS;
    SCHRIJFHOOFD(app, true);
  });
}

void newSubCompetition(App& app, uint8_t& outcome, NewSubCompetition INVOERKOMP) {
  Ui& ui = app.ui;
  ui.con.GOTOXY(1, 23);
  HVIN(ui);
  ui.con.write(app.VT[txt::NEW_SUB_NUMBER_PROMPT]);
  HVUIT(ui);
  const int v = askSubNumber(ui, 0);
  if (v == 0) return;
  if (inUse(app.g.A, v)) {
    WFOUT(ui, app.VT[txt::NUMBER_IN_USE]);
    return;
  }
  app.g.SUBNR = static_cast<uint8_t>(v);
  INVOERKOMP(app);
  outcome = 255;
}

void clearFromRow3(Ui& ui) {
  ui.con.GOTOXY(1, 3);
  CLREOSC(ui);
}

}  // namespace

int firstSubInUse(const DAMHOOFD60& a) {
  int k = a.LSUB;
  if (k == 0 || k > AANTAL_SUB) k = 1;
  for (int i = k; i <= AANTAL_SUB; ++i)
    if (a.SUBKOMP[i].INGEBRUIK) return i;
  for (int i = 1; i < k; ++i)
    if (a.SUBKOMP[i].INGEBRUIK) return i;
  return 0;
}

void LADEN(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  bool ok = false;
  LAADHOOFD(app, ok);
  if (ok) {
    // Files made elsewhere or before the names were checked: say once that the rounds are shared.
    const auto other = sharedRoundStem(ui.os, g.A.NAAM_VELDORAN.str(), g.EXTENSIE.str());
    if (!other.empty())
      WFOUT(ui, app.VT.orDefault(txt::ROUND_FILES_SHARED, "Rondebestanden gedeeld met ") +
                    other.front());
    const int k = firstSubInUse(g.A);
    // Nothing of the new header is loaded until this load succeeds.
    if (k > 0) LAADSUB(app, k);
  }
  VULDEF(ui);
}

void VULSELEKTKOMP(App& app) {
  std::vector<std::string> texts, tags;
  for (int k = 1; k <= AANTAL_SUB; ++k) {
    const SUBHOOFD60& s = app.g.A.SUBKOMP[k];
    if (!s.INGEBRUIK) continue;
    texts.push_back(s.NAAM.str());
    tags.push_back(rightAligned(k, 2));
  }
  setItems(app.ui.sel, texts, tags);
}

void VULWISSELLIJST(App& app) {
  VULSELEKTKOMP(app);
  SelectList& sel = app.ui.sel;
  long line = 1;
  while (line <= SELEKT_MAX && !(sel.SELEKTRIJ[line] == SELEKT_EINDE)) ++line;
  // With nearly every number in use the list is full: lines that do not fit are left out.
  auto add = [&](int text, int tag) {
    if (line > SELEKT_MAX) return;
    sel.SELEKTRIJ[line] = app.VT[text];
    sel.SELEKTTEKEN[line] = app.VT[tag];
    ++line;
  };
  add(txt::SWITCH_NEW, txt::SWITCH_NEW_TAG);
  if (app.g.A.AANTAL_VELDORANS > 0) {
    add(txt::SWITCH_RENUMBER, txt::SWITCH_RENUMBER_TAG);
    add(txt::SWITCH_COPY, txt::SWITCH_COPY_TAG);
  } else {
    add(txt::SWITCH_LEAVE, txt::SWITCH_LEAVE_TAG);
  }
  sel.SELEKTRIJ[line] = SELEKT_EINDE;
}

int16_t TEKENWAARDE(std::string_view tag) {
  while (!tag.empty() && tag.front() == ' ') tag.remove_prefix(1);
  while (!tag.empty() && tag.back() == ' ') tag.remove_suffix(1);
  if (tag.empty() || tag.size() > 4) return 0;
  int v = 0;
  for (char c : tag) {
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return static_cast<int16_t>(v);
}

void KIESKOMP(App& app, uint8_t& outcome, NewSubCompetition INVOERKOMP) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const int c = DUWMENU(ui, 3, 3, 0, 10);
  std::string tag = c > 0 ? ui.sel.SELEKTTEKEN[c].str() : app.VT[txt::SWITCH_LEAVE_TAG];
  if (c > 0) {
    const int n = TEKENWAARDE(tag);
    if (n > 0) {
      // A sub-competition that cannot be read is not loaded: the dialogue goes on.
      if (LAADSUB(app, n)) outcome = static_cast<uint8_t>(n);
      return;
    }
  }
  const char t = firstChar(tag);
  const bool some = g.A.AANTAL_VELDORANS > 0;
  if (t == firstChar(app.VT[txt::SWITCH_NEW_TAG])) {
    newSubCompetition(app, outcome, INVOERKOMP);
    if (outcome == 0) clearFromRow3(ui);
  } else if (some && t == firstChar(app.VT[txt::SWITCH_RENUMBER_TAG])) {
    renumber(app);
    outcome = 0;
    VULWISSELLIJST(app);
    clearFromRow3(ui);
  } else if (some && t == firstChar(app.VT[txt::SWITCH_COPY_TAG])) {
    copy(app);
    outcome = 0;
    VULWISSELLIJST(app);
    clearFromRow3(ui);
  } else if (t == firstChar(app.VT[txt::SWITCH_LEAVE_TAG])) {
    if (!some)
      outcome = 255;
    else
      WFOUT(ui, app.VT[txt::SWITCH_CHOOSE_SUB]);
  }
}

void WISSELKOMP(App& app, NewSubCompetition INVOERKOMP) {
  Ui& ui = app.ui;
  ui.con.CLRSCR();
  VULWISSELLIJST(app);
  uint8_t outcome = 0;
  if (app.g.SUBNR > 0) SCHRIJFSUB(app);
  do {
    KOP(app, app.VT[txt::MENU_SWITCH_SUB]);
    KIESKOMP(app, outcome, INVOERKOMP);
  } while (outcome == 0);
  VULDEF(ui);
}

void STOPPEN(App& app) {
  saveTogether(app, [&] {
    SCHRIJFSUB(app);
    SCHRIJFHOOFD(app, true);
  });
  app.g.SUBNR = 0;
}

bool saveOnHangup(App& app) {
  // The group and the header go in place together, as when closing.
  const std::string name = app.g.saved.A->NAAM_VELDORAN.str();
  app.ui.os.beginChanges(lockFileName(name));
  const bool written =
      saveOnHangup(app.ui.os, app.g, PString<8>(app.VT[txt::PLACEHOLDER_NAME]).str()) ==
      StoreStatus::Ok;
  return endChangesOf(app, name).empty() && written;
}

}  // namespace dam
