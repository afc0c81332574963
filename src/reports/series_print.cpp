#include "reports/series_print.h"

#include <memory>

#include "competition/comp_files.h"
#include "competition/competition_session.h"
#include "reports/cross_table.h"
#include "results/standings_dialog.h"
#include "results/standings_report.h"
#include "ui/field_editor.h"
#include "ui/select.h"

namespace dam {

namespace {

// The sub-competition number of the line chosen from the list at (1, y); 0 when none.
int chooseSub(App& app, int textNr, uint8_t y) {
  Ui& ui = app.ui;
  ui.con.GOTOXY(1, y);
  ui.con.CLREOL();  // the report heading's questions may still stand on this row
  ui.con.write(app.VT[textNr]);
  VULSELEKTKOMP(app);
  const uint8_t line = DUWMENU(ui, 22, y, 0, 0);
  if (line == 0) return 0;
  const int k = TEKENWAARDE(ui.sel.SELEKTTEKEN[line].str());
  return k >= 1 && k <= AANTAL_SUB ? k : 0;
}

bool inUse(const Globals& g, int k) {
  return k >= 1 && k <= AANTAL_SUB && g.A.SUBKOMP[k].INGEBRUIK;
}

// Loads sub-competition k as the loaded one; false (the one before stays) when it cannot be read.
bool load(App& app, int k) { return LAADSUB(app, k); }

// The screen and the printout of the loaded sub-competition.
void showAndPrint(App& app) {
  if (!app.g.B.GESORTEERD) SORTVOORB(app, 0);
  BEELDPRINT(app, false, 83);
  PRINTERSTAND(app, 1, 80);
}

}  // namespace

void SERIEPRINT(App& app) {
  Globals& g = app.g;
  const int f = chooseSub(app, txt::SERIES_FROM_SUB, 10);
  if (f == 0) {
    VULDEF(app.ui);
    return;
  }
  const int l = chooseSub(app, txt::SERIES_TO_SUB, 11);
  const int s = g.SUBNR;
  if (l == 0 || l < f) return;

  // A previous ranking list lives in memory only: keep it to put back at the end.
  std::unique_ptr<DAMKOMP60> view;
  if (s > AANTAL_SUB) view = std::make_unique<DAMKOMP60>(g.B);

  if (g.SUBNR != f) {
    SCHRIJFSUB(app);
    if (load(app, f)) showAndPrint(app);
  } else {
    showAndPrint(app);
  }
  int k = f;
  while (k < l) {
    SCHRIJFSUB(app);
    ++k;
    while (k < l && !inUse(g, k)) ++k;
    if (inUse(g, k) && load(app, k)) showAndPrint(app);
  }

  if (g.SUBNR != s) {
    SCHRIJFSUB(app);
    if (view) {
      g.B = *view;
      g.SUBNR = static_cast<uint8_t>(s);
    } else if (s >= 1) {
      load(app, s);
    } else {
      g.SUBNR = 0;
    }
  }
}

}  // namespace dam
