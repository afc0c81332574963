#include "data/comp_files.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "data/codec.h"
#include "data/games.h"
#include "data/heading.h"
#include "ui/field_editor.h"
#include "ui/file_picker.h"
#include "ui/windows.h"

namespace dam {

namespace {

using platform::FileStatus;

// The placeholder name of an unnamed competition, as the header holds it (8 characters).
std::string placeholder(const Texts& VT) { return PString<8>(VT[59]).str(); }

std::string rtrim(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A name from which the sub-competition and round files can be named; when it is not, the
// user is asked for one first.
bool usableName(const Globals& g, const Texts& VT) {
  const std::string name = g.A.NAAM_VELDORAN.str();
  return !name.empty() && name != placeholder(VT) && safeFileStem(name);
}

// Counts a record read from disk must respect before it replaces the one in memory.
bool plausible(const DAMHOOFD60& a) { return a.AANTAL_VELDORANS <= AANTAL_SUB; }
bool plausible(const DAMKOMP60& b) {
  if (b.AANTAL_SPELERS > MAXSPEL) return false;
  for (long i = 0; i <= MAXSPEL; ++i)
    if (b.SORTNR[i] < 0 || b.SORTNR[i] > MAXSPEL) return false;
  return true;
}

// Decodes into a fresh record and copies it over `into` only when size and counts are sound.
template <typename T>
bool decodeInto(const std::vector<uint8_t>& bytes, T& into) {
  auto tmp = std::make_unique<T>();
  if (!decode(bytes, *tmp) || !plausible(*tmp)) return false;
  into = *tmp;
  return true;
}

void clearPairsFrom(Globals& g, long first) {
  for (long i = first; i <= MAXSPEL; ++i)
    for (long j = 1; j <= 2; ++j) {
      g.B.WEDSTRIJDSUB[i][j] = 0;
      g.A.WEDSTRIJDHOOFD[i][j] = 0;
    }
}

}  // namespace

bool safeFileStem(std::string_view name) {
  if (!name.empty() && name.front() == '.') return false;
  for (char c : name) {
    const auto u = static_cast<uint8_t>(c);
    if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

bool VALIDE(std::string_view name, const Texts& VT) {
  const std::string_view n = name.substr(0, 8);
  return !n.empty() && n.front() != ' ' && n != placeholder(VT) && safeFileStem(n);
}

void MUTEERHOOFD(App& app) {
  Ui& ui = app.ui;
  DAMHOOFD60& A = app.g.A;
  for (;;) {
    ui.con.CLRSCR();
    KOP(app, app.VT[84]);
    ui.con.GOTOXY(1, 3);
    ui.con.write(app.VT[85]);
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = A.NAAM_VELDORAN.str();
    INPUT(ui, 0, 0, 8, 0, 0);
    if (ui.io.INVOER.KODE == KODETYPE::NORM) A.NAAM_VELDORAN = ui.io.INVOER.TEKST.str();
    A.NAAM_VELDORAN = rtrim(A.NAAM_VELDORAN.str());
    if (!VALIDE(A.NAAM_VELDORAN.str(), app.VT)) continue;
    // The name is asked only for a competition that has none yet: a name whose header file
    // exists belongs to another competition, whose files the first save would replace.
    if (!ui.os.exists(A.NAAM_VELDORAN.str() + app.g.EXTENSIE.str())) return;
    WFOUT(ui, app.VT[330]);
  }
}

bool readHeaderFile(App& app, const std::string& fileName) {
  std::vector<uint8_t> bytes;
  const FileStatus st =
      safeFileStem(fileName) ? app.ui.os.readFile(fileName, bytes) : FileStatus::NotFound;
  if (st == FileStatus::NotFound) {
    WFOUT(app.ui, app.VT.orDefault(392, "File niet gevonden"));
    return false;
  }
  if (st != FileStatus::Ok || !decodeInto(bytes, app.g.A)) {
    // The header, its name included, stays as it was.
    WFOUT(app.ui, app.VT.orDefault(393, "Inleesfout hoofd"));
    return false;
  }
  // The competition is named after the file that was picked.
  const auto dot = fileName.rfind('.');
  if (dot != std::string::npos && dot > 0) app.g.A.NAAM_VELDORAN = fileName.substr(0, dot);
  return true;
}

void LAADHOOFD(App& app, bool& ok) {
  Console& con = app.ui.con;
  con.CLRSCR();
  con.write(app.VT.orDefault(391, "Inlezen hoofdbestand"));
  con.GOTOXY(1, 3);
  std::string name = app.g.FORMAAT.str();
  WDIRECTORY(app.ui, name);  // NIET_GEVONDEN names no file: "File niet gevonden"
  ok = readHeaderFile(app, name);
}

bool SCHRIJFHOOFD(App& app, bool keep) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  ui.con.CLRSCR();
  KOP(app, app.VT.orDefault(394, "Wegschrijven hoofd"));
  g.A.LSUB = realSubNumber(g);
  if (!VALIDE(g.A.NAAM_VELDORAN.str(), app.VT)) {
    MUTEERHOOFD(app);
    ui.con.CLRSCR();
    KOP(app, app.VT.orDefault(394, "Wegschrijven hoofd"));
  }
  const std::string fileName = g.A.NAAM_VELDORAN.str() + g.EXTENSIE.str();
  if (ui.os.writeFile(fileName, encoded(g.A)) != FileStatus::Ok) {
    WFOUT(ui, app.VT.orDefault(395, "Fout bij wegschrijven hoofdbestand"));
    return false;
  }
  if (!keep) {
    g.A.AANTAL_VELDORANS = 0;
    g.A.NAAM_VELDORAN = "";
  }
  return true;
}

std::string subFileName(const Globals& g, int k) {
  return g.A.NAAM_VELDORAN.str() + "." + std::to_string(k);
}

bool LAADSUB(App& app, int n) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const int k = std::abs(n);
  if (n > 0) KOP(app, app.VT[86]);
  ui.con.GOTOXY(1, 24);
  if (!usableName(g, app.VT)) {
    MUTEERHOOFD(app);
    if (n > 0) {
      ui.con.CLRSCR();
      KOP(app, app.VT[86]);
    }
    ui.con.GOTOXY(1, 24);
  }
  const std::string fileName = subFileName(g, k);
  std::vector<uint8_t> bytes;
  const FileStatus st = ui.os.readFile(fileName, bytes);
  bool ok = true;
  if (st == FileStatus::NotFound) {
    ui.con.write(app.VT[87] + std::to_string(k));
    WFOUT(ui, app.VT[88] + fileName + app.VT[89]);
    ok = false;
  } else if (st != FileStatus::Ok || !decodeInto(bytes, g.B)) {
    WFOUT(ui, app.VT[90] + fileName);
    ok = false;
  }
  // B still holds the record that was loaded before: it must not be saved as number k.
  if (!ok) g.SUBNR = 0;
  g.PASVORNOTAAN = true;
  return ok;
}

bool SCHRIJFSUB(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  if (g.SUBNR < 1 || g.SUBNR > AANTAL_SUB) return false;
  KOP(app, "Wegschrijven");
  if (!usableName(g, app.VT)) {
    MUTEERHOOFD(app);
    ui.con.CLRSCR();
    KOP(app, app.VT[18]);
  }
  if (ui.os.writeFile(subFileName(g, g.SUBNR), encoded(g.B)) != FileStatus::Ok) {
    WFOUT(ui, app.VT[79]);
    return false;
  }
  return true;
}

std::string roundFileName(const Globals& g, uint8_t round) {
  // A previous ranking list reads the round files of the sub-competition it was made from.
  return g.A.NAAM_VELDORAN.str().substr(0, 5) + "@" + std::to_string(round) + "." +
         std::to_string(realSubNumber(g));
}

void BEPAALRONDEFILE(const Globals& g, uint8_t round, std::string& name) {
  name = roundFileName(g, round);
}

// A missing file clears both pairing lists (false). A file of odd length stores the pairs read
// so far and the single byte after them, leaving the rest untouched (false). A file with more
// than 50 pairs stores the first 50 (false). A pair with a player number above 50 ends the
// list: it and the pairs after it are cleared (false).
bool LEESRONDEFILE(App& app, uint8_t round) {
  Globals& g = app.g;
  const std::string name = roundFileName(g, round);
  std::vector<uint8_t> bytes;
  if (!safeFileStem(name) || app.ui.os.readFile(name, bytes) != FileStatus::Ok) {
    clearPairsFrom(g, 1);
    return false;
  }
  long i = 1;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (i > MAXSPEL) return false;
    const uint8_t white = bytes[pos];
    if (pos + 1 >= bytes.size()) {
      if (white > MAXSPEL) {
        clearPairsFrom(g, i);
      } else {
        g.B.WEDSTRIJDSUB[i][1] = white;
        g.A.WEDSTRIJDHOOFD[i][1] = white;
      }
      return false;
    }
    const uint8_t black = bytes[pos + 1];
    if (white > MAXSPEL || black > MAXSPEL) {
      clearPairsFrom(g, i);
      return false;
    }
    g.B.WEDSTRIJDSUB[i][1] = g.A.WEDSTRIJDHOOFD[i][1] = white;
    g.B.WEDSTRIJDSUB[i][2] = g.A.WEDSTRIJDHOOFD[i][2] = black;
    pos += 2;
    ++i;
  }
  clearPairsFrom(g, i);
  return true;
}

bool SCHRIJFRONDEFILE(App& app, uint8_t round) {
  Globals& g = app.g;
  std::vector<uint8_t> bytes;
  for (long i = 1; i <= MAXSPEL && g.B.WEDSTRIJDSUB[i][1] != 0; ++i) {
    bytes.push_back(g.B.WEDSTRIJDSUB[i][1]);
    bytes.push_back(g.B.WEDSTRIJDSUB[i][2]);
  }
  const std::string name = roundFileName(g, round);
  if (!safeFileStem(name) || app.ui.os.writeFile(name, bytes) != FileStatus::Ok) {
    WFOUT(app.ui, app.VT.orDefault(396, "Fout bij wegschrijven rondebestand"));
    return false;
  }
  return true;
}

}  // namespace dam
