#include "results/rating_export.h"

#include <cstdio>
#include <vector>

#include "competition/comp_files.h"
#include "store/codec.h"
#include "store/games.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace dam {

namespace {

// The operating system's error number of a failed write, as the message shows it.
int errorNumber(platform::FileStatus st) {
  switch (st) {
    case platform::FileStatus::NotFound:
      return 3;  // path not found
    case platform::FileStatus::ReadError:
      return 100;  // disk read error
    default:
      return 101;  // disk write error
  }
}

}  // namespace

void fillRatingRecord(const DAMKOMP60& b, WEDSTRIJDREC& C) {
  const int n = b.AANTAL_SPELERS <= MAXSPEL ? b.AANTAL_SPELERS : MAXSPEL;
  for (int i = 1; i <= 255; ++i) {
    C.NAAM[i] = i <= n ? b.SPELER[i].NAAM : PString<20>();
    C.KLUB[i] = i <= n ? PString<20>(b.SPELER[i].PLAATS.str()) : PString<20>();
  }
  C.WEDSTRIJD.fill(UITSLAG{});
  int k = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      const int r = b.SPELER[i].RESULT[j];
      // One game: both cells entered and adding up to 2 (so no double loss and no sum).
      if (!isGame(b, i, j, false) || r + b.SPELER[j].RESULT[i] != 2) continue;
      UITSLAG& u = C.WEDSTRIJD[++k];
      u.WITNR = static_cast<uint8_t>(i);
      u.ZWARTNR = static_cast<uint8_t>(j);
      u.RES = r == RES_WINST ? 1 : r == RES_VERLIES ? 2 : 3;
    }
  }
}

std::string ratingFileName(const DAMHOOFD60& a) { return a.NAAM_VELDORAN.str() + ".wds"; }

void RATING(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  ui.con.CLRSCR();
  ui.con.writeln(app.VT.orDefault(txt::WRITING_GAMES_FILE, "Wegschrijven wedstrijdfile"));
  ui.con.write(std::string(80, '\xDF'));  // the full row: the cursor wraps to the next
  if (g.SUBNR == 0) {
    WFOUT(ui, app.VT[txt::EXPORT_NO_SUB]);
    return;
  }
  if (!VALIDE(g.A.NAAM_VELDORAN.str(), app.VT)) {
    WFOUT(ui, app.VT[txt::EXPORT_NO_VALID_NAME]);
    return;
  }
  fillRatingRecord(g.B, g.C);
  const std::vector<uint8_t> bytes = encoded(g.C);
  const platform::FileStatus st = ui.os.writeFileWithBackup(ratingFileName(g.A), bytes);
  if (st != platform::FileStatus::Ok) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", errorNumber(st));
    ui.con.writeln(app.VT.orDefault(txt::EXPORT_WRITE_ERROR, "Wegschrijffout:") + buf);
    INTOETS(ui, KARSET{13});
  }
}

}  // namespace dam
