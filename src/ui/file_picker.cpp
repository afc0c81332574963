// The two file pickers over the directory search of the operating system.
#include "ui/file_picker.h"

#include <cstdio>
#include <vector>

#include "base/cp437.h"
#include "ui/field_editor.h"
#include "ui/screen.h"
#include "ui/select.h"

namespace dam {
namespace {

constexpr int kPage = 19;       // files on one page of DIRECTORY
constexpr int kLineWidth = 79;  // a line never reaches the last column, so it never wraps

struct Stamp {
  int year, month, day, hour, minute, second;
};

Stamp unpack(const platform::DirEntry& e) {
  return Stamp{1980 + (e.dosDate >> 9), (e.dosDate >> 5) & 0x0F, e.dosDate & 0x1F,
               e.dosTime >> 11,         (e.dosTime >> 5) & 0x3F, (e.dosTime & 0x1F) * 2};
}

// Name part padded to 8, a blank, the extension (at most 3 characters), a blank, the size in 6
// positions, a blank, the date as day-month-year. A name without "." has an empty name part and
// the start of its name as extension.
std::string nameSizeDate(const platform::DirEntry& e) {
  const auto dot = e.name.find('.');
  std::string stem = dot == std::string::npos ? std::string() : e.name.substr(0, dot);
  std::string ext = e.name.substr(dot == std::string::npos ? 0 : dot + 1, 3);
  if (stem.size() < 8) stem.resize(8, ' ');
  const Stamp s = unpack(e);
  char tail[64];
  std::snprintf(tail, sizeof tail, " %6u %2d-%2d-%4d", static_cast<unsigned>(e.size), s.day,
                s.month, s.year);
  std::string out = stem + ' ' + ext + tail;
  // A byte that would move the cursor is shown as "?".
  for (char& c : out)
    if (static_cast<uint8_t>(c) < 32) c = '?';
  return out;
}

// Files the pickers offer: those of the search that are not hidden.
std::vector<platform::DirEntry> listed(Ui& ui, const std::string& mask) {
  std::vector<platform::DirEntry> out;
  for (auto& e : ui.os.findFiles(mask))
    if (!e.name.empty() && e.name.front() != '.') out.push_back(std::move(e));
  return out;
}

// The number field of DIRECTORY, asked until it ends with Enter or Esc.
void askNumber(Ui& ui) {
  do {
    VULDEF(ui);
    INPUT(ui, 23, 38, 2, 1, 1);
  } while (ui.io.INVOER.KODE != KODETYPE::NORM && ui.io.INVOER.KODE != KODETYPE::ESC);
}

}  // namespace

std::string directoryLine(const platform::DirEntry& e) {
  const Stamp s = unpack(e);
  char time[16];
  std::snprintf(time, sizeof time, "  %2d:%02d", s.hour, s.minute);
  return std::string{box::DOUBLE_BAR, ' '} + nameSizeDate(e) + time;
}

std::string selectionLine(const platform::DirEntry& e) {
  const Stamp s = unpack(e);
  char time[16];
  std::snprintf(time, sizeof time, "   %2d:%02d:%02d", s.hour, s.minute, s.second);
  return nameSizeDate(e) + time;
}

void directoryHeading(Ui& ui) {
  Console& con = ui.con;
  con.CLRSCR();
  con.GOTOXY(1, 1);
  INVIN(ui);
  con.write("Directory");
  INVUIT(ui);
  con.GOTOXY(1, 2);
  STREEP(ui, box::DOUBLE_RULE, 80);
}

void DIRECTORY(Ui& ui, std::string& name) {
  Console& con = ui.con;
  const bool inverse = ui.io.INVERSE, high = ui.io.HOOGVIDEO;
  directoryHeading(ui);
  con.GOTOXY(1, 3);
  const auto files = listed(ui, name);

  std::size_t next = 0;
  std::vector<std::string> page;  // names by the number shown, from 1
  for (;;) {
    page.clear();
    while (page.size() < kPage && next < files.size()) {
      const auto& e = files[next++];
      page.push_back(e.name);
      char nr[8];
      std::snprintf(nr, sizeof nr, "%2d ", static_cast<int>(page.size()));
      HVIN(ui);
      con.write(nr);
      HVUIT(ui);
      con.writeln(directoryLine(e).substr(0, kLineWidth - 3));
    }
    if (page.size() < kPage) break;

    con.GOTOXY(1, 23);
    con.write(ui.texts.pickMore);
    askNumber(ui);
    if (ui.io.INVOER.KODE == KODETYPE::ESC) {
      name = NIET_GEVONDEN;
      restoreMode(ui, inverse, high);
      return;
    }
    const int n = ui.io.INVOER.WRDI;
    if (n >= 1 && n <= static_cast<int>(page.size())) {
      name = page[static_cast<std::size_t>(n - 1)];
      restoreMode(ui, inverse, high);
      return;
    }
    con.GOTOXY(1, 3);
    CLREOSC(ui);
    con.GOTOXY(1, 3);
  }

  con.GOTOXY(1, 23);
  con.write(ui.texts.pickLast);
  askNumber(ui);
  if (ui.io.INVOER.KODE == KODETYPE::ESC) {
    name = NIET_GEVONDEN;
  } else {
    const int n = ui.io.INVOER.WRDI;
    if (n >= 1 && n <= static_cast<int>(page.size())) name = page[static_cast<std::size_t>(n - 1)];
  }
  restoreMode(ui, inverse, high);
}

std::string WDIRECTORY(Ui& ui, const std::vector<platform::DirEntry>& files) {
  directoryHeading(ui);
  SelectList& sel = ui.sel;
  std::vector<std::string> names;  // names[k - 1] is item k
  for (const auto& e : files) {
    if (static_cast<int>(names.size()) >= SELEKT_MAX) break;
    names.push_back(e.name);
    sel.SELEKTRIJ[static_cast<long>(names.size())] = selectionLine(e);
  }
  sel.SELEKTRIJ[static_cast<long>(names.size()) + 1] = SELEKT_EINDE;
  sel.SELEKTTEKEN[1] = SELEKT_NUMMERS;

  const int k = DUWMENU(ui, 10, 8, 0, 10);
  return k == 0 ? std::string(NIET_GEVONDEN) : names[static_cast<std::size_t>(k - 1)];
}

void WDIRECTORY(Ui& ui, std::string& name) { name = WDIRECTORY(ui, listed(ui, name)); }

}  // namespace dam
