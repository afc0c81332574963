#include "pairing/bye.h"

#include <string>
#include <vector>

#include "competition/comp_files.h"
#include "pairing/swiss_pairing.h"
#include "ui/screen.h"

namespace dam {
namespace {

// A name as stored, without the blanks that pad it to its field.
std::string withoutPadding(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

}  // namespace

Arr<int, 1, MAXSPEL> satOutCounts(App& app, int rounds) {
  Arr<int, 1, MAXSPEL> count;
  count.fill(0);
  const int n = std::min<int>(app.g.B.AANTAL_SPELERS, MAXSPEL);
  for (int r = 1; r <= rounds && r <= 255; ++r) {
    const std::string name = roundFileName(app.g, static_cast<uint8_t>(r));
    std::vector<uint8_t> bytes;
    if (!safeFileStem(name) || app.ui.os.readFile(name, bytes) != platform::FileStatus::Ok)
      continue;
    Arr<bool, 1, MAXSPEL> played;
    played.fill(false);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
      if (bytes[i] == 0) break;  // the end mark of a pairing list
      for (std::size_t k = i; k <= i + 1; ++k)
        if (bytes[k] >= 1 && bytes[k] <= MAXSPEL) played[bytes[k]] = true;
    }
    for (int p = 1; p <= n; ++p)
      if (!played[p]) ++count[p];
  }
  return count;
}

bool gamesDifferBeyondSatOut(App& app, const PairingInput& in) {
  if (!in.unequalGames()) return false;
  const int n = std::min(in.n, MAXSPEL);
  const Arr<int, 1, MAXSPEL> satOut = satOutCounts(app, in.maxWedstr());
  const int first = in.SPELER[1].WEDSTR + satOut[1];
  for (int p = 2; p <= n; ++p)
    if (in.SPELER[p].WEDSTR + satOut[p] != first) return true;
  return false;
}

int byePlace(const PairingInput& in, const Arr<int, 1, MAXSPEL>& satOut) {
  int best = 0;
  for (int j = 1; j <= in.n; ++j) {
    const int p = in.SORTNR[j];
    if (in.absent[j] || p < 1 || p > MAXSPEL) continue;
    // Places run from the top down: a later place with as few rounds sat out is lower placed.
    if (best == 0 || satOut[p] <= satOut[in.SORTNR[best]]) best = j;
  }
  return best;
}

bool oddCountSettled(App& app, PairingInput& in, int& present) {
  if (present % 2 == 0) return true;
  // A bye needs others to pair: a lone player present gets the refusal as it stands.
  const int J = present >= 3 ? byePlace(in, satOutCounts(app, in.maxWedstr())) : 0;
  if (J > 0) {
    Ui& ui = app.ui;
    Console& con = ui.con;
    const Texts& VT = app.VT;
    const int p = in.SORTNR[J];
    con.GOTOXY(1, 3);
    CLREOSC(ui);
    con.writeln(VT[txt::BYE_ODD_PRESENT]);
    con.writeln();
    con.write(VT[txt::PLAYER_WORD] + " " + std::to_string(p) + " " +
              withoutPadding(app.g.B.SPELER[p].NAAM.str()) + VT[txt::BYE_SITS_OUT] +
              VT.yesNoSuffix());
    HelpTextScope help(ui.kit, txt::HELP_Q_BYE);
    yesNoField(app, VT[txt::NO_LETTER]);
    if (answeredYes(app)) {
      in.absent[J] = true;
      in.bye = p;
      --present;
      con.GOTOXY(1, 3);
      CLREOSC(ui);
      return true;
    }
  }
  oddCountMessage(app);
  return false;
}

}  // namespace dam
