#include "competition/conversion.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "competition/comp_files.h"
#include "core/init.h"
#include "frame/heading.h"
#include "ui/file_picker.h"
#include "ui/windows.h"

namespace dam {

namespace {

// A file of another size is unreadable: a file that has already been converted (it then holds
// a current record) is never taken for an old one.
enum class OldRead { Ok, Missing, Unreadable };

template <typename T>
OldRead readOld(platform::Os& os, const std::string& name, T& rec) {
  switch (readRecord(os, name, rec)) {
    case StoreStatus::Ok:
      return OldRead::Ok;
    case StoreStatus::NotFound:
      return OldRead::Missing;
    default:
      return OldRead::Unreadable;
  }
}

// A message on the bottom line that waits for its own key, so that two messages in a row are
// both seen.
void message(Ui& ui, std::string_view text) {
  FOUT(ui, text);
  while (ui.con.KEYPRESSED()) ui.con.READKEY();
}

// Writes and closes the competition that is open, as closing it does. False when something
// could not be written: the competition then stays open.
bool closeOpen(App& app) {
  Globals& g = app.g;
  if (g.SUBNR == 0) return true;
  if (g.SUBNR <= AANTAL_SUB && !SCHRIJFSUB(app)) return false;
  // A previous ranking list has no file; the header remembers the sub-competition it shows.
  if (g.SUBNR > AANTAL_SUB) g.SUBNR = static_cast<uint8_t>(g.SUBNR - AANTAL_SUB);
  if (!SCHRIJFHOOFD(app, true)) return false;
  g.SUBNR = 0;
  return true;
}

}  // namespace

void convertHeader(const DAMHOOFD& old, DAMHOOFD60& a) {
  const int count = std::min<int>(old.AANTAL_VELDORANS, OUD_AANTAL_SUB);
  a.AANTAL_VELDORANS = static_cast<uint8_t>(count);
  for (int k = 1; k <= count; ++k) {
    SUBHOOFD60& e = a.SUBKOMP[k];
    e.NAAM = old.NAAM_SUBKOMP[k].str();
    e.INGEBRUIK = true;
    e.TELVAN = 0;
    e.TELTOT = 0;
  }
}

void convertSub(const DAMKOMP& old, DAMKOMP60& b, bool totals) {
  bool pasvor = true;
  INIT(b, pasvor);
  const int n = std::min<int>(old.AANTAL_SPELERS, MAXSPEL);
  for (int p = 1; p <= n; ++p) {
    const SPELERREC& o = old.SPELER[p];
    SPELERREC60& s = b.SPELER[p];
    s.NAAM = o.NAAM;
    s.PLAATS = o.PLAATS;
    s.KORT = o.KORT;
    s.RESULT = o.RESULT;
    s.WEDSTR = o.WEDSTR;
    s.GEW = o.GEW;
    s.REM = o.REM;
    s.VERL = o.VERL;
    s.WEDSTRPNT = o.WEDSTRPNT;
    s.SB = o.SB;
    s.WP = o.WP;
    s.KEIZERTOT = o.KEIZERTOT;
    s.KEIZERPNT = o.KEIZERPNT;
    s.VOR_PLAATS = o.VOR_PLAATS;
    s.KLEURVERH = o.KLEURVERH;
    s.BARRAGE = o.BARRAGE;
    s.MOYENNE = 0;
    s.TEGMOYENNE = 0;
    b.SORTGET[p] = old.SORTGET[p];
    b.SORTNR[p] = old.SORTNR[p];
  }
  b.SOORTKOMP = old.SOORTKOMP;
  b.KEIZERBASIS = old.KEIZERBASIS;
  b.GESORTEERD = old.GESORTEERD;
  b.AANTAL_SPELERS = static_cast<uint8_t>(n);
  b.DRUKPLAATS = old.DRUKPLAATS;
  b.DRUKVORNOT = old.DRUKVORNOT;
  b.AFRONDING = old.AFRONDING;
  b.ONDRES = old.ONDRES;
  b.MINWED = 0;
  b.PUNTWINST = 2;
  b.PUNTREMISE = 1;
  b.PUNTVERLIES = 0;
  b.KEIZERREKENFAKTOR = 0;  // the old calculation setting has no counterpart
  b.KEIZERDAAL = 1;
  b.KEIZERWRDWINST = totals ? 86 : 83;
  b.KEIZERWRDREMISE = 50;
  b.KEIZERWRDVERLIES = totals ? 19 : 17;
  b.KEIZERWRDNIETSPEEL = 40;
}

std::vector<std::string> convertedBefore(platform::Os& os, const std::string& oldHeaderFile,
                                         const DAMHOOFD& old) {
  const std::string name = oldCompetitionName(oldHeaderFile);
  std::vector<std::string> present;
  if (name.empty()) return present;  // the name is asked for, and a taken one refused, later
  const std::string header = headerFileName(name, ".K60");
  if (os.exists(header)) present.push_back(header);
  // A group file is the old format's too (NAME.k): only one of the current size counts.
  const int count = std::min<int>(old.AANTAL_VELDORANS, OUD_AANTAL_SUB);
  auto probe = std::make_unique<DAMKOMP60>();
  for (int k = 1; k <= count + 1; ++k) {
    const std::string file = subFileName(name, k);
    const StoreStatus st = readRecord(os, file, *probe);
    if (st == StoreStatus::Ok || st == StoreStatus::Implausible) present.push_back(file);
  }
  return present;
}

bool unreadableCompetition(platform::Os& os, const std::string& name) {
  if (name.empty()) return false;
  auto a = std::make_unique<DAMHOOFD60>();
  const StoreStatus st = readRecord(os, headerFileName(name, ".K60"), *a);
  if (st == StoreStatus::NotFound) return false;
  if (st != StoreStatus::Ok) return true;
  auto b = std::make_unique<DAMKOMP60>();
  for (int k = 1; k <= a->AANTAL_VELDORANS; ++k) {
    const StoreStatus sub = readRecord(os, subFileName(name, k), *b);
    if (sub != StoreStatus::Ok && sub != StoreStatus::NotFound) return true;
  }
  return false;
}

std::string oldCompetitionName(std::string_view fileName) {
  return competitionOfFileName(fileName).value_or(std::string());
}

void CONVERTEREN(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  ui.con.CLRSCR();
  KOP(app, app.VT.orDefault(txt::CONVERT_TITLE, "Inlezen / converteren"));
  ui.con.GOTOXY(1, 3);
  std::string fileName = "*.khf";
  DIRECTORY(ui, fileName);

  auto oldHeader = std::make_unique<DAMHOOFD>();
  switch (readOld(ui.os, fileName, *oldHeader)) {
    case OldRead::Missing:
      message(ui, app.VT.orDefault(txt::FILE_NOT_FOUND, CONV_NIET_GEVONDEN));
      message(ui, app.VT.orDefault(txt::CONVERT_FAILED, CONV_FOUT));
      return;
    case OldRead::Unreadable:
      // The open competition, its name included, is left as it is.
      message(ui, app.VT.orDefault(txt::CONVERT_HEADER_READ_ERROR, CONV_INLEESFOUT_HOOFD));
      message(ui, app.VT.orDefault(txt::CONVERT_FAILED, CONV_FOUT));
      return;
    case OldRead::Ok:
      break;
  }

  // The competition it becomes is ours before any of its files is looked into.
  CompetitionLock lock;
  if (!claimCompetition(app, oldCompetitionName(fileName), lock)) return;
  // Files of the current format under the new names hold work done since an earlier conversion
  // (or made by hand): nothing is converted over them.
  if (const auto present = convertedBefore(ui.os, fileName, *oldHeader); !present.empty()) {
    std::string names;
    for (const auto& f : present) names += (names.empty() ? "" : " ") + f;
    message(ui, app.VT.orDefault(txt::ALREADY_CONVERTED, "Al omgezet, niets geschreven: ") + names);
    // What an earlier conversion left half-done is put back from its versions, not over them.
    if (unreadableCompetition(ui.os, oldCompetitionName(fileName)))
      message(ui, app.VT.orDefault(txt::CONVERTED_UNREADABLE, CONV_ONLEESBAAR));
    return;
  }
  if (const std::string target = oldCompetitionName(fileName); !target.empty()) {
    if (const auto other = sharedRoundStem(ui.os, target, ".K60"); !other.empty()) {
      message(ui, app.VT.orDefault(txt::SAME_FIVE_LETTERS, "Zelfde 5 letters als competitie ") +
                      other.front());
      return;
    }
  }

  // The converted competition starts from an empty header, after the open one is safe on disk.
  if (!closeOpen(app)) {
    message(ui, app.VT.orDefault(txt::CONVERT_FAILED, CONV_FOUT));
    return;
  }
  emptyState(app);
  const std::string oldName = oldCompetitionName(fileName);
  // The converted competition is ours from here on: its lock, taken above, is kept.
  if (!oldName.empty()) keepLock(g, std::move(lock));
  // The files of the conversion are put in place together once it has finished, or none of them
  // (platform/Os::beginChanges): a conversion cut off or failing leaves the old competition as it
  // was, to be converted again.
  ui.os.beginChanges(lockFileName(oldName.empty() ? std::string("CONVERT") : oldName));
  // Left by an exception (a hang-up while a name is asked for), nothing of it is written, and the
  // writes after it are not held back.
  struct HeldBack {
    platform::Os& os;
    bool open = true;
    ~HeldBack() {
      if (open) os.endChanges(false);
    }
  } held{ui.os};
  // The record of the last sub-competition written, which is the one loaded at the end.
  int lastWritten = 0;
  auto lastRecord = std::make_unique<DAMKOMP60>();
  const auto convertAll = [&]() -> bool {
    // The old files are found under the old name; the new ones get the competition's name, which
    // is asked for when the old one cannot serve.
    if (!oldName.empty()) g.A.NAAM_VELDORAN = oldName;
    convertHeader(*oldHeader, g.A);
    if (!SCHRIJFHOOFD(app, true)) return false;
    const int count = g.A.AANTAL_VELDORANS;
    if (count == 0) return true;

    auto converted = std::make_unique<DAMKOMP60>();
    auto oldSub = std::make_unique<DAMKOMP>();
    auto store = [&](int k, bool totals) {
      *converted = DAMKOMP60{};
      convertSub(*oldSub, *converted, totals);
      g.B = *converted;
      g.SUBNR = static_cast<uint8_t>(k);
      if (!SCHRIJFSUB(app)) return false;
      lastWritten = k;
      *lastRecord = g.B;
      return true;
    };

    for (int k = 1; k <= count; ++k) {
      ui.con.GOTOXY(1, 24);
      if (!VALIDE(g.A.NAAM_VELDORAN.str(), app.VT)) {
        MUTEERHOOFD(app);
        ui.con.CLRSCR();
        KOP(app, app.VT.orDefault(txt::CONVERT_READING_SUB, "Inlezen sub"));
        ui.con.GOTOXY(1, 24);
      }
      const std::string oldFile = oldName + "." + std::to_string(k);
      switch (readOld(ui.os, oldFile, *oldSub)) {
        case OldRead::Missing:
          ui.con.write(app.VT.orDefault(txt::CONVERT_SUB_NUMBER, "Subnummer:") + std::to_string(k));
          message(ui, app.VT.orDefault(txt::CONVERT_FILE, "Bestand ") + oldFile +
                           app.VT.orDefault(txt::CONVERT_NOT_ON_DISK, " niet op schijf"));
          break;
        case OldRead::Unreadable:
          message(ui, app.VT.orDefault(txt::CONVERT_READ_ERROR, CONV_INLEESFOUT));
          break;
        case OldRead::Ok:
          if (!store(k, false)) return false;
          break;
      }
    }

    // The totals file becomes one more sub-competition, counting all the others.
    switch (readOld(ui.os, oldName + ".KON", *oldSub)) {
      case OldRead::Missing:
        break;
      case OldRead::Unreadable:
        message(ui, app.VT.orDefault(txt::CONVERT_READ_ERROR, CONV_INLEESFOUT));
        break;
      case OldRead::Ok: {
        const int t = g.A.AANTAL_VELDORANS + 1;
        if (!store(t, true)) return false;
        g.A.AANTAL_VELDORANS = static_cast<uint8_t>(t);
        SUBHOOFD60& e = g.A.SUBKOMP[t];
        e.NAAM = CONV_TELBESTAND;
        e.TELKOMP = true;
        e.INGEBRUIK = true;
        e.TELVAN = 1;
        e.TELTOT = static_cast<uint8_t>(t - 1);
        if (!SCHRIJFHOOFD(app, true)) return false;
        break;
      }
    }

    return true;
  };
  // The pages follow the converted competition once all of it is in place.
  PublishWhenInPlace publishing(app);
  const bool converted = convertAll();
  held.open = false;
  if (ui.os.endChanges(converted) != platform::FileStatus::Ok || !converted) {
    publishing.done(false);
    emptyState(app);
    message(ui, app.VT.orDefault(txt::CONVERT_FAILED, CONV_FOUT));
    message(ui, app.VT.orDefault(txt::NOTHING_CONVERTED, CONV_NIETS_OMGEZET));
    return;
  }
  g.SUBNR = static_cast<uint8_t>(lastWritten);
  if (lastWritten > 0) g.B = *lastRecord;
  g.PASVORNOTAAN = true;
  publishing.done(true);
}

}  // namespace dam
