// Play-off places: the group of players level on points and games with the chosen player.
#include "results/playoff_entry.h"

#include <string>

#include "base/number_format.h"
#include "frame/heading.h"
#include "store/store.h"
#include "ui/field_editor.h"
#include "ui/screen.h"

namespace dam {
void BARRAGEINVOER(App& app, PlayerLookup HAALNAAM) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  DAMKOMP60& b = app.g.B;
  con.CLRSCR();
  KOP(app, app.VT[txt::PLAYOFF_TITLE]);
  con.GOTOXY(1, 3);
  con.write(app.VT[txt::PLAYOFF_PLAYER_PROMPT]);
  if (HAALNAAM == nullptr) return;
  HAALNAAM(app, 24, 3);
  const int chosen = app.g.NRSPELER;
  if (chosen < 1 || chosen > b.AANTAL_SPELERS) return;

  con.GOTOXY(1, 3);
  CLREOSC(ui);
  con.GOTOXY(25, 3);
  con.write(app.VT[txt::PLAYOFF_PLACE_PROMPT]);
  con.GOTOXY(1, 4);

  const uint8_t pts = b.SPELER[chosen].WEDSTRPNT;
  const uint8_t games = b.SPELER[chosen].WEDSTR;
  for (int i = 1; i <= b.AANTAL_SPELERS; ++i) {
    SPELERREC60& s = b.SPELER[i];
    if (s.WEDSTRPNT != pts || s.WEDSTR != games) continue;
    con.write(s.NAAM.str() + " " + rightAligned(s.WEDSTRPNT, 2) + "  ");
    const int x = con.WHEREX(), y = con.WHEREY();
    // A place is a number from 0 up; a negative one is asked again.
    do {
      VULDEF(ui);
      INPUT(ui, static_cast<uint8_t>(y), static_cast<uint8_t>(x), 2, 1, 1);
    } while (ui.io.INVOER.WRDI < 0);
    s.BARRAGE = ui.io.INVOER.WRDB;
    b.GESORTEERD = false;
    commitState(app.g);  // each place given is kept by a hang-up
    con.writeln();
  }
  b.GESORTEERD = false;
}

}  // namespace dam
