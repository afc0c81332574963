/*
 * Builds and prints a chart of running totals over a range of rounds. The range is asked first,
 * then the round files are added one by one into a table held only for this run, and the text is
 * made from that table in standings order. Printing comes last, so a round that cannot be read
 * leaves no partial chart on paper.
 */
#include "reports/progress_chart.h"

#include <cstdio>

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "reports/round_question.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/windows.h"

namespace dam {
namespace {

bool validPlayer(int p) { return p >= 1 && p <= MAXSPEL; }

}  // namespace

std::string progressChartText(const Globals& g, const Texts& VT, const ProgressTable& t, int f,
                              int l) {
  const DAMKOMP60& b = g.B;
  const int n = l - f + 1;
  std::string out;
  out += g.P_BREED.str() + VT[txt::PROGRESS_CHART_TITLE];
  out += kCrLf;
  out += g.P_NORM.str();
  // From 20 rounds on the lines are printed compressed; P_NORM after the closing rule ends that.
  if (n >= 20) {
    out += g.P_COMPR.str();
    out += kCrLf;
  }
  out += VT[txt::CHART_NAME_HEADING];
  for (int r = f; r <= l; ++r) out += rightAligned(r, 2) + " ";
  out += kCrLf;
  // Three characters per round column plus 20: rounds 3 to 7 give 35 dashes.
  const std::string rule(static_cast<std::size_t>(3 * n + 20), '-');
  out += rule;
  out += kCrLf;
  for (int pos = 1; pos <= b.AANTAL_SPELERS && pos <= MAXSPEL; ++pos) {
    const int p = b.SORTNR[pos];
    if (!validPlayer(p)) continue;
    out += b.SPELER[p].NAAM.str() + " ";
    for (int r = f; r <= l; ++r) {
      const int k = r - f + 1;
      // A negative cell, or a column beyond the table, prints as dashes of the same width.
      const int v = k <= MAXRONDES_GRAFIEK ? t.cell[p][k] : -1;
      out += v < 0 ? std::string("-- ") : rightAligned(v, 2) + " ";
    }
    out += kCrLf;
  }
  out += rule;
  out += g.P_NORM.str();
  out += kCrLf;
  out += kCrLf;
  return out;
}

void VOORTSCHRIJDING(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  DAMKOMP60& b = app.g.B;

  KOP(app, app.VT[txt::PROGRESS_CHART_TITLE]);
  int f = 0, l = 0;
  con.GOTOXY(1, 3);
  con.write(app.VT[txt::CHART_FIRST_ROUND_PROMPT]);
  if (!askRoundNumber(ui, "1", f)) return;

  // The highest number of games of any player serves as the default last round.
  int played = 0;
  for (int p = 1; p <= b.AANTAL_SPELERS && p <= MAXSPEL; ++p)
    if (b.SPELER[p].WEDSTR > played) played = b.SPELER[p].WEDSTR;
  con.GOTOXY(1, 4);
  con.write(app.VT[txt::CHART_LAST_ROUND_PROMPT]);
  for (;;) {
    if (!askRoundNumber(ui, std::to_string(played), l)) return;
    if (l < f) continue;
    if (l - f + 1 > MAXRONDES_GRAFIEK) {
      WFOUT(ui, app.VT[txt::CHART_TOO_MANY_ROUNDS]);
      continue;
    }
    break;
  }

  ProgressTable table;
  // Reading starts at round 1 even when the chart starts later, because the totals run on from
  // there. Earlier rounds go to column 0: with f = 3, rounds 1 and 2 give 0 and round 3 gives 1.
  for (int r = 1; r <= l; ++r) {
    if (!LEESRONDEFILE(app, static_cast<uint8_t>(r))) {
      WFOUT(ui, app.VT[txt::CHART_ROUND] + rightAligned(r, 2) + app.VT[txt::CHART_ROUND_MISSING]);
      VULDEF(ui);
      return;
    }
    const int k = r - f + 1;
    addRoundToProgress(table, b, k < 1 ? 0 : k);
  }

  if (!PRINTERKLAAR(ui)) return;
  printerWrite(ui, progressChartText(app.g, app.VT, table, f, l));
}

}  // namespace dam
