#include "competition/comp_files.h"

#include <algorithm>
#include <cstdlib>

#include "base/text.h"
#include "frame/heading.h"
#include "ui/field_editor.h"
#include "ui/file_picker.h"
#include "ui/windows.h"

namespace dam {

namespace {

// The placeholder name of an unnamed competition, as the header holds it (8 characters).
std::string placeholder(const Texts& VT) { return PString<8>(VT[txt::PLACEHOLDER_NAME]).str(); }

// A name from which the sub-competition and round files can be named; when it is not, the
// user is asked for one first.
bool usableName(const Globals& g, const Texts& VT) {
  return validCompetitionName(g.A.NAAM_VELDORAN.str(), placeholder(VT));
}

// A save has succeeded: the pages are brought up to date where that was asked for. What failed
// stands on the status row, without a wait; the save itself stays done.
void afterSave(App& app) {
  if (app.publishHeld) {
    app.publishWanted = true;
    return;
  }
  if (!app.afterSave) return;
  const std::string note = app.afterSave(app.ui.os, app.g.A.NAAM_VELDORAN.str(), app.g.KON.LOTING);
  if (note.empty()) return;
  Console& con = app.ui.con;
  const int x = con.WHEREX(), y = con.WHEREY();
  con.GOTOXY(1, 25);
  con.CLREOL();
  // Put straight into the cells: a message of the full 80 columns must not scroll the screen.
  for (std::size_t i = 0; i < note.size() && i < 80; ++i)
    con.putCell(1 + static_cast<int>(i), 25, static_cast<uint8_t>(note[i]), con.TEXTATTR);
  con.GOTOXY(x, y);
}

}  // namespace

PublishWhenInPlace::PublishWhenInPlace(App& a)
    : app(a), outerHeld(a.publishHeld), outerWanted(a.publishWanted) {
  app.publishHeld = true;
  app.publishWanted = false;
}

PublishWhenInPlace::~PublishWhenInPlace() {
  if (finished) return;
  app.publishHeld = outerHeld;
  app.publishWanted = outerWanted;
}

void PublishWhenInPlace::done(bool inPlace) {
  if (finished) return;
  finished = true;
  const bool publish = inPlace && app.publishWanted;
  app.publishHeld = outerHeld;
  app.publishWanted = outerWanted || (outerHeld && publish);
  if (publish && !outerHeld) afterSave(app);
}

bool VALIDE(std::string_view name, const Texts& VT) {
  return validCompetitionName(name, placeholder(VT));
}

bool claimCompetition(App& app, std::string_view name, CompetitionLock& out) {
  using Why = platform::LockRefusal::Why;
  out = CompetitionLock{};
  if (holdsLock(app.g, name)) return true;
  out = lockCompetition(app.ui.os, name);
  if (out.held || out.refusal.why == Why::Error) return true;
  const platform::LockRefusal& r = out.refusal;
  if (r.why == Why::NotRegular) {
    WFOUT(app.ui, app.VT[txt::LOCK_FILE_NOT_PLAIN] + lockFileName(name));
    return false;
  }
  std::string by = r.program;
  if (r.holder > 0)
    by += (by.empty() ? "" : ", ") + app.VT[txt::LOCK_HOLDER_PROCESS] + std::to_string(r.holder);
  WFOUT(app.ui, std::string(name) + app.VT[txt::COMPETITION_IN_USE] +
                    (by.empty() ? std::string() : " (" + by + ")"));
  return false;
}

bool MUTEERHOOFD(App& app) {
  Ui& ui = app.ui;
  DAMHOOFD60& A = app.g.A;
  // What was typed stays the field's default until it is a name that can stand; the header
  // (and so the status bar) keeps its name until then.
  std::string typed = A.NAAM_VELDORAN.str();
  for (;;) {
    ui.con.CLRSCR();
    KOP(app, app.VT[txt::COMPETITION_NAME_TITLE]);
    ui.con.GOTOXY(1, 3);
    ui.con.write(app.VT[txt::COMPETITION_NAME_PROMPT]);
    VULDEF(ui);
    ui.io.DEFAULT.TEKST = typed;
    INPUT(ui, 0, 0, 8, 0, 0);
    if (ui.io.INVOER.KODE == KODETYPE::ESC) return false;
    if (ui.io.INVOER.KODE == KODETYPE::NORM) typed = trimRight(ui.io.INVOER.TEKST.str());
    if (!VALIDE(typed, app.VT)) continue;
    // Nobody else may be making or using a competition of that name meanwhile.
    CompetitionLock lock;
    if (!claimCompetition(app, typed, lock)) continue;
    // The name is asked only for a competition that has none yet: a name whose header file
    // exists belongs to another competition, whose files the first save would replace.
    if (ui.os.exists(typed + app.g.EXTENSIE.str())) {
      WFOUT(ui, app.VT[txt::COMPETITION_EXISTS]);
      continue;
    }
    // Round files are named by the first 5 letters: two competitions sharing them would
    // overwrite each other's rounds.
    if (const auto other = sharedRoundStem(ui.os, typed, app.g.EXTENSIE.str()); !other.empty()) {
      WFOUT(ui, app.VT.orDefault(txt::SAME_FIVE_LETTERS, "Zelfde 5 letters als competitie ") +
                    other.front());
      continue;
    }
    A.NAAM_VELDORAN = typed;
    keepLock(app.g, std::move(lock));
    return true;
  }
}

void showHeaderReadError(App& app, StoreStatus st) {
  // The header, its name included, stays as it was.
  WFOUT(app.ui, st == StoreStatus::NotFound
                    ? app.VT.orDefault(txt::FILE_NOT_FOUND, "File niet gevonden")
                    : app.VT.orDefault(txt::HEADER_READ_ERROR, "Inleesfout hoofd"));
}

bool readHeaderFile(App& app, const std::string& fileName) {
  const StoreStatus st = openHeader(app.ui.os, app.g, fileName);
  if (st != StoreStatus::Ok) showHeaderReadError(app, st);
  return st == StoreStatus::Ok;
}

std::vector<platform::DirEntry> headerFileChoices(App& app) {
  const std::string ext = app.g.EXTENSIE.str();
  std::vector<platform::DirEntry> out;
  for (auto& e : app.ui.os.findFiles(app.g.FORMAAT.str())) {
    const auto dot = e.name.rfind('.');
    if (dot == std::string::npos || dot == 0) continue;
    const std::string stem = e.name.substr(0, dot);
    if (stem.size() > 8 || !VALIDE(stem, app.VT)) continue;
    const bool exact = e.name.substr(dot) == ext;
    auto same = std::find_if(out.begin(), out.end(), [&](const platform::DirEntry& o) {
      return sameIgnoringCase(o.name, e.name);
    });
    if (same == out.end()) {
      out.push_back(std::move(e));
    } else if (exact && same->name.substr(same->name.rfind('.')) != ext) {
      *same = std::move(e);
    }
  }
  return out;
}

void LAADHOOFD(App& app, bool& ok) {
  Console& con = app.ui.con;
  con.CLRSCR();
  con.write(app.VT.orDefault(txt::READING_HEADER, "Inlezen hoofdbestand"));
  con.GOTOXY(1, 3);
  const std::string name = WDIRECTORY(app.ui, headerFileChoices(app));
  ok = false;
  if (name == NIET_GEVONDEN) {
    WFOUT(app.ui, app.VT.orDefault(txt::FILE_NOT_FOUND, "File niet gevonden"));
    return;
  }
  // The competition is ours before anything of it is read; the one in memory keeps its own
  // lock until the new header has been read.
  CompetitionLock lock;
  if (!claimCompetition(app, competitionOfFileName(name).value_or(std::string()), lock)) return;
  ok = readHeaderFile(app, name);
  if (ok) keepLock(app.g, std::move(lock));
}

bool SCHRIJFHOOFD(App& app, bool keep) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  ui.con.CLRSCR();
  KOP(app, app.VT.orDefault(txt::WRITING_HEADER, "Wegschrijven hoofd"));
  if (!VALIDE(g.A.NAAM_VELDORAN.str(), app.VT)) {
    if (!MUTEERHOOFD(app)) return false;  // left without a name: nothing is written
    ui.con.CLRSCR();
    KOP(app, app.VT.orDefault(txt::WRITING_HEADER, "Wegschrijven hoofd"));
  }
  if (saveHeader(ui.os, g) != StoreStatus::Ok) {
    WFOUT(ui, app.VT.orDefault(txt::HEADER_WRITE_ERROR, "Fout bij wegschrijven hoofdbestand"));
    return false;
  }
  afterSave(app);
  if (!keep) {
    g.A.AANTAL_VELDORANS = 0;
    g.A.NAAM_VELDORAN = "";
  }
  return true;
}

bool LAADSUB(App& app, int n) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const int k = std::abs(n);
  if (n > 0) KOP(app, app.VT[txt::READING_SUB_TITLE]);
  ui.con.GOTOXY(1, 24);
  if (!usableName(g, app.VT)) {
    if (!MUTEERHOOFD(app)) return false;  // without a name there is no file to read
    if (n > 0) {
      ui.con.CLRSCR();
      KOP(app, app.VT[txt::READING_SUB_TITLE]);
    }
    ui.con.GOTOXY(1, 24);
  }
  // The record and SUBNR change together, and only when the load succeeds; the windows come
  // after, so that however they end, B is the record of SUBNR.
  const StoreStatus st = loadSub(ui.os, g, k);
  g.PASVORNOTAAN = true;
  const std::string fileName = subFileName(g, k);
  if (st == StoreStatus::NotFound) {
    ui.con.write(app.VT[txt::READING_SUB] + std::to_string(k));
    WFOUT(ui, app.VT[txt::FILE_PREFIX] + fileName + app.VT[txt::NOT_FOUND_SUFFIX]);
  } else if (st != StoreStatus::Ok) {
    WFOUT(ui, app.VT[txt::READ_ERROR_IN_FILE] + fileName);
  }
  return st == StoreStatus::Ok;
}

bool SCHRIJFSUB(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  if (g.SUBNR < 1 || g.SUBNR > AANTAL_SUB) return false;
  KOP(app, app.VT.orDefault(txt::WRITING_TITLE, "Wegschrijven"));
  if (!usableName(g, app.VT)) {
    if (!MUTEERHOOFD(app)) return false;
    ui.con.CLRSCR();
    KOP(app, app.VT[txt::MENU_CLOSE_COMPETITION]);
  }
  if (saveSub(ui.os, g) != StoreStatus::Ok) {
    WFOUT(ui, app.VT[txt::SUB_WRITE_ERROR]);
    return false;
  }
  afterSave(app);
  return true;
}

void saveTogether(App& app, const std::function<void()>& saves) {
  Globals& g = app.g;
  platform::Os& os = app.ui.os;
  if (!usableName(g, app.VT) || !VALIDE(g.A.NAAM_VELDORAN.str(), app.VT)) {
    saves();
    return;
  }
  const std::string name = g.A.NAAM_VELDORAN.str();
  const std::string header = headerFileName(name, g.EXTENSIE.str());
  os.beginChanges(lockFileName(name));
  // Left by an exception (a hang-up in a window), what was saved so far is put in place: the
  // hang-up's own saves come after it.
  struct HeldBack {
    platform::Os& os;
    bool open = true;
    ~HeldBack() {
      if (open) os.endChanges(true);
    }
  } held{os};
  // The pages follow once the files are all in place (and not after an exception: what is put in
  // place then is published by the next save).
  PublishWhenInPlace publishing(app);
  saves();
  held.open = false;
  const std::vector<std::string> unwritten = endChangesOf(app, name);
  for (const std::string& f : unwritten)
    WFOUT(app.ui, f == header ? app.VT.orDefault(txt::HEADER_WRITE_ERROR,
                                                 "Fout bij wegschrijven hoofdbestand")
                              : app.VT[txt::SUB_WRITE_ERROR]);
  publishing.done(unwritten.empty());
}

std::vector<std::string> endChangesOf(App& app, const std::string& name) {
  platform::Os& os = app.ui.os;
  const std::vector<std::string> held = os.heldChanges();
  if (os.endChanges(true) == platform::FileStatus::Ok) return {};
  // None of them is in place: each, by the name the saves give it, is a file not written.
  const std::string header = headerFileName(name, app.g.EXTENSIE.str());
  std::vector<std::string> files;
  for (const std::string& f : held) {
    const auto dot = f.rfind('.');
    files.push_back(sameIgnoringCase(f, header) ? header
                    : dot == std::string::npos  ? f
                                                : name + f.substr(dot));
    noteUnwritten(app.g, files.back());
  }
  return files;
}

void BEPAALRONDEFILE(const Globals& g, uint8_t round, std::string& name) {
  name = roundFileName(g, round);
}

bool LEESRONDEFILE(App& app, uint8_t round) {
  return loadRound(app.ui.os, app.g, round) == StoreStatus::Ok;
}

bool SCHRIJFRONDEFILE(App& app, uint8_t round) {
  if (saveRound(app.ui.os, app.g, round) != StoreStatus::Ok) {
    WFOUT(app.ui, app.VT.orDefault(txt::ROUND_WRITE_ERROR, "Fout bij wegschrijven rondebestand"));
    return false;
  }
  afterSave(app);
  return true;
}

}  // namespace dam
