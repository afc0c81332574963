// The recount of the game counters as an operation of its own, with its screen heading.
#include "frame/heading.h"
#include "store/games.h"

namespace dam {

void INITTOT(Ui& ui, const Texts& VT, Globals& g) {
  ui.con.CLRSCR();
  KOP(ui, VT, g, VT[txt::COUNTING_RESULTS_TITLE]);
  recountGames(g.B, loadedIsTotals(g));
}

}  // namespace dam
