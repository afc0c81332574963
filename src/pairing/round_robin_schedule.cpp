#include "pairing/round_robin_schedule.h"

#include <algorithm>
#include <functional>
#include <string>

#include "competition/comp_files.h"
#include "frame/heading.h"
#include "pairing/pairing_input.h"
#include "standings/round_robin_pairs.h"
#include "texts/text_format.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/select.h"
#include "ui/windows.h"

namespace dam {
namespace {

// A round number question on `row`: asked until the value is accepted; false when it is left
// with another key than Enter.
bool askRound(App& app, int row, int text, const std::string& deflt,
              const std::function<bool(int)>& accepted, int& value) {
  Ui& ui = app.ui;
  for (;;) {
    ui.con.GOTOXY(1, row);
    ui.con.write(app.VT[text]);
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = deflt;
    ui.io.SHOW_EERSTE = false;
    INPUT(ui, 0, 0, 3, 1, 1);
    ui.io.SHOW_EERSTE = true;
    if (ui.io.INVOER.KODE != KODETYPE::NORM) {
      VULDEF(ui);
      return false;
    }
    value = ui.io.INVOER.WRDB;
    if (accepted(value)) return true;
  }
}

}  // namespace

RoundRobinSchedule::RoundRobinSchedule(int n, bool reversed)
    : size(std::clamp(n, 0, MAXSPEL)), reversed(reversed) {}

std::pair<uint8_t, uint8_t> RoundRobinSchedule::colours(uint8_t a, uint8_t b) const {
  if (built == 1) {
    if (reversed) std::swap(a, b);
  } else if ((b > a && SCHEMA[b].KLEUR == 1) || (a > b && SCHEMA[a].KLEUR == 0)) {
    std::swap(a, b);
  }
  return {a, b};
}

std::vector<std::pair<uint8_t, uint8_t>> RoundRobinSchedule::nextRound() {
  std::vector<std::pair<uint8_t, uint8_t>> pairs;
  if (size < 2 || built >= size - 1) return pairs;
  ++built;
  Arr<uint8_t, 1, MAXSPEL> partner;
  for (const auto& [x, y] : roundRobinPairs(size, built)) {
    partner[x] = y;
    partner[y] = x;
  }
  for (int i = 1; i <= size; ++i) {
    SCHEMA[i].VORIGE = built == 1 ? 0 : SCHEMA[i].HUIDIGE;
    SCHEMA[i].HUIDIGE = 0;
  }
  for (int i = 1; i <= size; ++i) {
    if (SCHEMA[i].HUIDIGE != 0 || partner[i] == 0) continue;
    const auto [white, black] = colours(static_cast<uint8_t>(i), partner[i]);
    SCHEMA[white].KLEUR = 0;
    SCHEMA[black].KLEUR = 1;
    SCHEMA[white].HUIDIGE = black;
    SCHEMA[black].HUIDIGE = white;
    pairs.emplace_back(white, black);
  }
  return pairs;
}

int scheduleSize(int players) {
  const int n = players + (players % 2);
  return std::clamp(n, 0, MAXSPEL);
}

void STANDROOSTER(App& app) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  const Texts& VT = app.VT;
  DAMKOMP60& b = app.g.B;

  con.CLRSCR();
  KOP(app, VT[txt::SCHEDULE_TITLE]);
  const int n = scheduleSize(b.AANTAL_SPELERS);
  const int perPage = 66 / (n / 2 + 4);

  int first = 0, last = 0;
  const auto firstOk = [&](int v) { return 1 <= v && v < n; };
  const auto lastOk = [&](int v) { return first <= v && v < n; };
  if (!askRound(app, 3, txt::FIRST_ROUND_PROMPT, "1", firstOk, first)) return;
  if (!askRound(app, 4, txt::LAST_ROUND_PROMPT, std::to_string(n - 1), lastOk, last)) return;

  ui.sel.SELEKTRIJ[1] = VT[txt::NORMAL_COLOURS];
  ui.sel.SELEKTRIJ[2] = VT[txt::REVERSED_COLOURS];
  ui.sel.SELEKTRIJ[3] = std::string(SELEKT_EINDE);
  ui.sel.SELEKTTEKEN[1] = std::string(SELEKT_LETTERS);
  const uint8_t item = DUWMENU(ui, 5, 5, 0, 0);
  if (ui.io.INVOER.KODE == KODETYPE::ESC) {
    VULDEF(ui);
    return;
  }

  RoundRobinSchedule schedule(n, item == 2);
  // The printout of the run: after a failed write (the printer layer has said so) nothing more
  // is sent, while the schedule and its round files go on. Each line goes out in one write.
  PrinterOutput prn(ui);
  const auto printLine = [&prn](const std::string& text = {}) {
    prn.write(text + std::string(kCrLf));
  };
  const std::string name = loadedSubName(app.g);

  for (int r = 1; r <= last; ++r) {
    const bool printed = r >= first;
    if (printed) {  // RONDEKOP
      bool heading = true;
      if ((r - first) % perPage == 0) {
        heading = PRINTERKLAAR(ui);
        if (heading) printLine("\f");
      }
      if (heading) {
        printLine();
        printLine();
        printLine("\x0e" + VT[txt::ROUND_PREFIX] + std::to_string(r) + "\x14" + "   " + name);
        printLine(std::string(80, '-'));
      }
    }

    std::vector<std::pair<uint8_t, uint8_t>> stored;
    for (const auto& [white, black] : schedule.nextRound()) {  // KOPPEL
      if (!PRINTERKLAAR(ui)) {
        // Going on would leave this round without the pair and derive every later round from
        // the gap; the rounds stored so far stay as they are.
        WFOUT(ui, app.VT[txt::SCHEDULE_PRINTER_STOPPED] + std::to_string(r));
        return;
      }
      if (!printed) continue;
      const int width = r == 1 ? 2 : 3;
      printLine(rightAligned(white, width) + " " + playerName(b, white) + " - " +
                rightAligned(black, width) + " " + playerName(b, black) +
                (r == 1 ? "   -    " : "  -"));
      stored.emplace_back(white, black);
    }
    if (printed) {
      // The pairing list takes the round only once it is whole.
      for (long k = 1; k <= MAXSPEL; ++k) {
        const bool pair = k <= static_cast<long>(stored.size());
        b.WEDSTRIJDSUB[k][1] = pair ? stored[k - 1].first : 0;
        b.WEDSTRIJDSUB[k][2] = pair ? stored[k - 1].second : 0;
      }
      SCHRIJFRONDEFILE(app, static_cast<uint8_t>(r));
    }
  }
}

}  // namespace dam
