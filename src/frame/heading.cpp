#include "frame/heading.h"

#include <cmath>
#include <string>

#include "base/cp437.h"
#include "texts/text_format.h"
#include "ui/screen.h"

namespace dam {

void KOP(Ui& ui, const Texts& VT, const Globals& g, std::string_view title) {
  Console& con = ui.con;
  const bool wasInverse = ui.io.INVERSE;

  // Title bar.
  con.GOTOXY(1, 1);
  con.CLREOL();
  INVIN(ui);
  STREEP(ui, ' ', 80);
  con.GOTOXY(1, 1);
  con.writeInRow(title);
  con.GOTOXY(25, 1);
  if (g.SUBNR >= 1 && g.SUBNR <= AANTAL_SUB) {
    con.write(box::HALF_BLOCK);
    con.write(rightAligned(g.SUBNR, 2));
    con.write(box::HALF_BLOCK);
    con.write(g.A.SUBKOMP[g.SUBNR].NAAM.str());
  } else if (g.SUBNR > AANTAL_SUB) {
    con.write(box::HALF_BLOCK);
    con.write(rightAligned(g.SUBNR, 3));
    con.write(box::HALF_BLOCK);
    con.write(VT.orDefault(txt::TITLE_OLD_LIST, "Oude ranglijst"));
    con.write(VT[txt::TITLE_AFTER_ROUND] + std::to_string(g.previousListRound));
  }
  con.GOTOXY(70, 1);
  con.write(box::HALF_BLOCK);
  INVUIT(ui);

  // Double line.
  con.GOTOXY(1, 2);
  STREEP(ui, box::DOUBLE_RULE, 80);

  // Status bar.
  con.GOTOXY(1, 24);
  INVIN(ui);
  STREEP(ui, ' ', 80);
  // Texts of up to 40 characters can make the counts longer than the row: they are cut at
  // column 80, never carried onto row 25.
  con.GOTOXY(1, 24);
  con.writeInRow(VT[txt::STATUS_BAR_COMPETITION] + g.A.NAAM_VELDORAN.str());
  con.GOTOXY(30, 24);
  con.writeInRow(std::string{box::HALF_BLOCK, ' '} + VT[txt::STATUS_BAR_IN_USE] +
                 std::to_string(g.A.AANTAL_VELDORANS) + VT[txt::STATUS_BAR_SUBS] + "  " +
                 box::HALF_BLOCK + ' ' + VT[txt::STATUS_BAR_PLAYERS] +
                 std::to_string(g.B.AANTAL_SPELERS));
  // The help key, ending at column 79, when at least two blanks stay between it and the counts.
  if (const std::string help = VT[txt::HELP_KEY]; !help.empty() && ui.kit.help) {
    const int x = 80 - static_cast<int>(help.size());
    if (con.WHEREY() == 24 && con.WHEREX() + 2 <= x) {
      con.GOTOXY(x, 24);
      con.writeInRow(help);
    }
  }

  KLOK(ui);
  if (!wasInverse) {
    INVUIT(ui);
    con.GOTOXY(1, 25);  // the start of the line below the status bar
  }
}

void SORTEREN(Ui& ui, DAMKOMP60& b) {
  sortStandings(b, [&ui] { KLOK(ui); });
}

}  // namespace dam
