// The recount of the game counters as an operation of its own, with its screen heading.
#include "data/heading.h"
#include "data/init.h"
#include "store/games.h"

namespace dam {

void INITTOT(App& app) {
  app.ui.con.CLRSCR();
  KOP(app, app.VT[157]);
  recountGames(app.g.B, loadedIsTotals(app.g));
}

}  // namespace dam
