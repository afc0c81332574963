/*
 * Turns competition, sub-competition and round numbers into file names, and moves whole records
 * between those files and the shared program state. Reads go through readRecord into a temporary
 * record, which replaces A or B once its size and counts have been accepted. Writes go through
 * writeRecord or writeRoundFile, and the savers here record the outcome by file name in
 * g.unwritten. Beside A and B stands the save point: loads, successful record saves and
 * commitState refresh it, and saveOnHangup writes from it alone. A header has to be opened or
 * named before a sub-competition or round can be loaded, because their file names are built from
 * A.NAAM_VELDORAN.
 */
#include "store/store.h"

#include <algorithm>

#include "store/games.h"

namespace dam {

namespace {

using platform::FileStatus;

// Only the letters a to z change, independent of the locale; other bytes, accented letters
// included, compare as they are.
std::string upper(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

// An empty string counts as no digits, so roundOfFileName never hands std::stoi an empty text.
bool allDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every status other than Ok and NotFound is folded into ReadError.
StoreStatus fromRead(FileStatus st) {
  switch (st) {
    case FileStatus::Ok:
      return StoreStatus::Ok;
    case FileStatus::NotFound:
      return StoreStatus::NotFound;
    default:
      return StoreStatus::ReadError;
  }
}

// The list of files whose last write failed.
void noteWrite(Globals& g, const std::string& file, StoreStatus st) {
  // A name stands in the list at most once: a repeated failure adds nothing, and one later success
  // is enough to take it off.
  auto& list = g.unwritten;
  const auto it = std::find(list.begin(), list.end(), file);
  if (st == StoreStatus::Ok) {
    if (it != list.end()) list.erase(it);
  } else if (it == list.end()) {
    list.push_back(file);
  }
}

std::string headerFile(const Globals& g) {
  return headerFileName(g.A.NAAM_VELDORAN.str(), g.EXTENSIE.str());
}

// Clears the header's list and the sub-competition's list together, so both end at the same pair.
// With first = 51, after a full round of 50 pairs, the loop does nothing.
void clearPairsFrom(Globals& g, long first) {
  for (long i = first; i <= MAXSPEL; ++i)
    for (long j = 1; j <= 2; ++j) {
      g.B.WEDSTRIJDSUB[i][j] = 0;
      g.A.WEDSTRIJDHOOFD[i][j] = 0;
    }
}

}  // namespace

const char* describe(StoreStatus st) {
  switch (st) {
    case StoreStatus::Ok:
      return "ok";
    case StoreStatus::NotFound:
      return "not found";
    case StoreStatus::ReadError:
      return "cannot be read";
    case StoreStatus::WrongSize:
      return "wrong size";
    case StoreStatus::Implausible:
      return "damaged (counts out of range)";
    case StoreStatus::WriteError:
      return "cannot be written";
    case StoreStatus::NoName:
      return "no valid competition name";
    case StoreStatus::NotStorable:
      return "nothing to store under this number";
  }
  return "unknown";
}

// --- File names ---------------------------------------------------------------------------

bool safeFileStem(std::string_view name) {
  // An empty name passes here, so callers that need a name test for emptiness themselves.
  if (!name.empty() && name.front() == '.') return false;
  for (char c : name) {
    // Plain char may be signed; without the cast, bytes above 127 could turn negative and be
    // refused as control characters.
    const auto u = static_cast<uint8_t>(c);
    if (u < 32 || u == 127 || c == '/' || c == '\\' || c == ':') return false;
  }
  return true;
}

// Just the first 8 characters are judged, so a forbidden character in the ninth place does not
// matter. The empty test must come before front().
bool storableName(std::string_view name) {
  const std::string_view n = name.substr(0, 8);
  return !n.empty() && n.front() != ' ' && safeFileStem(n);
}

// Both sides are cut to 8 characters before comparing, and the comparison is case-sensitive.
bool validCompetitionName(std::string_view name, std::string_view placeholder) {
  return storableName(name) && name.substr(0, 8) != placeholder.substr(0, 8);
}

std::string headerFileName(std::string_view name, std::string_view ext) {
  return std::string(name) + std::string(ext);
}

std::string subFileName(std::string_view name, int k) {
  return std::string(name) + "." + std::to_string(k);
}

std::string roundFileStem(std::string_view name) { return std::string(name.substr(0, 5)); }

std::string roundFileName(std::string_view name, int round, int sub) {
  return roundFileStem(name) + "@" + std::to_string(round) + "." + std::to_string(sub);
}

std::string subFileName(const Globals& g, int k) { return subFileName(g.A.NAAM_VELDORAN.str(), k); }

std::string lockFileName(std::string_view name) { return "." + std::string(name) + ".lck"; }

// A name that is not storable is refused with Why::Error without asking the platform for a lock,
// so callers need only test whether held is null.
CompetitionLock lockCompetition(platform::Os& os, std::string_view name) {
  CompetitionLock l;
  l.name = std::string(name);
  if (storableName(name))
    l.held = os.lockFile(lockFileName(name), &l.refusal);
  else
    l.refusal.why = platform::LockRefusal::Why::Error;
  return l;
}

bool holdsLock(const Globals& g, std::string_view name) {
  return g.lock && !name.empty() && upper(g.lockedName) == upper(name);
}

// A refused lock changes nothing: the lock already held stays, together with its name. On success
// the lock and its name must change together, since holdsLock relies on both.
void keepLock(Globals& g, CompetitionLock&& l) {
  if (!l.held) return;
  g.lock = std::move(l.held);
  g.lockedName = std::move(l.name);
}

void releaseLock(Globals& g) {
  g.lock.reset();
  g.lockedName.clear();
}

std::string describeRefusal(std::string_view name, const platform::LockRefusal& r) {
  using Why = platform::LockRefusal::Why;
  // None and Held share the wording "in use elsewhere"; the program and process number are added
  // in brackets only as far as they are known.
  switch (r.why) {
    case Why::NotRegular:
      return lockFileName(name) + " is a link or not a regular file";
    case Why::Error:
      return lockFileName(name) + " cannot be made";
    case Why::None:
    case Why::Held:
      break;
  }
  std::string by;
  if (!r.program.empty()) by = r.program;
  if (r.holder > 0)
    by += (by.empty() ? "" : ", ") + std::string("process ") + std::to_string(r.holder);
  return std::string(name) + " is in use elsewhere" + (by.empty() ? "" : " (" + by + ")");
}

// A previous ranking list uses the round files of its own sub-competition: SUBNR 102 gives 102 -
// 99 = 3, so the name ends in ".3".
std::string roundFileName(const Globals& g, int round) {
  return roundFileName(g.A.NAAM_VELDORAN.str(), round, realSubNumber(g));
}

std::vector<std::string> sharedRoundStem(platform::Os& os, std::string_view name,
                                         std::string_view ext) {
  std::vector<std::string> out;
  const std::string stem = upper(roundFileStem(name));
  // safeFileStem accepts an empty stem, which would make the search below match every file with
  // this extension.
  if (stem.empty() || !safeFileStem(stem)) return out;
  for (const auto& e : os.findFiles(roundFileStem(name) + "*" + std::string(ext))) {
    const auto other = competitionOfFileName(e.name);
    // competitionOfFileName cuts at 8 characters, so a longer file name leaves more than the
    // extension behind: "CLUBAVONDEN.K60" leaves "DEN.K60" and is skipped.
    if (!other || upper(e.name.substr(other->size())) != upper(ext)) continue;
    // The wildcard also finds longer stems: for "CLUB" it matches "CLUBA.K60", whose round files
    // start with "CLUBA@" and do not clash. The competition itself is left out too.
    if (upper(roundFileStem(*other)) != stem || upper(*other) == upper(name)) continue;
    if (std::find(out.begin(), out.end(), *other) == out.end()) out.push_back(*other);
  }
  return out;
}

std::optional<int> roundOfFileName(std::string_view fileName, std::string_view name, int sub) {
  const std::string stem = roundFileStem(name) + "@";
  const std::string ext = "." + std::to_string(sub);
  // Leaves at least one character for the round number and keeps the length subtractions below
  // from wrapping around.
  if (fileName.size() <= stem.size() + ext.size()) return std::nullopt;
  if (upper(fileName.substr(0, stem.size())) != upper(stem)) return std::nullopt;
  if (fileName.substr(fileName.size() - ext.size()) != ext) return std::nullopt;
  const std::string_view digits =
      fileName.substr(stem.size(), fileName.size() - stem.size() - ext.size());
  // At most three digits keep std::stoi within range. Leading zeros are accepted, so "007" is
  // round 7.
  if (!allDigits(digits) || digits.size() > 3) return std::nullopt;
  const int round = std::stoi(std::string(digits));
  // The upper bound matches the uint8_t round that loadRound and saveRound take.
  if (round < 1 || round > 255) return std::nullopt;
  return round;
}

std::optional<std::string> competitionOfFileName(std::string_view fileName) {
  const auto dot = fileName.rfind('.');
  // Both cases would leave no name in front of the dot.
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return std::string(fileName.substr(0, std::min<std::size_t>(dot, 8)));
}

// --- Records ------------------------------------------------------------------------------

bool plausible(const DAMHOOFD60& a) { return a.AANTAL_VELDORANS <= AANTAL_SUB; }

namespace {
// Serves the current and the previous record, which share these field names. SORTNR is signed and
// starts at index 0, so negative values and slot 0 are checked as well.
template <typename Sub>
bool plausibleSub(const Sub& b) {
  if (b.AANTAL_SPELERS > MAXSPEL) return false;
  for (long i = 0; i <= MAXSPEL; ++i)
    if (b.SORTNR[i] < 0 || b.SORTNR[i] > MAXSPEL) return false;
  return true;
}
}  // namespace

bool plausible(const DAMKOMP60& b) { return plausibleSub(b); }
bool plausible(const DAMHOOFD& old) { return old.AANTAL_VELDORANS <= OUD_AANTAL_SUB; }
bool plausible(const DAMKOMP& old) { return plausibleSub(old); }

template <typename T>
StoreStatus readRecord(platform::Os& os, const std::string& file, T& out) {
  // A name that could lead outside the folder is never passed to the platform; a read reports it
  // as NotFound, a write as NoName.
  if (file.empty() || !safeFileStem(file)) return StoreStatus::NotFound;
  std::vector<uint8_t> bytes;
  const StoreStatus st = fromRead(os.readFile(file, bytes));
  if (st != StoreStatus::Ok) return st;
  return decodeRecord(bytes, out);
}

template <typename T>
StoreStatus writeRecord(platform::Os& os, const std::string& file, const T& r) {
  if (file.empty() || !safeFileStem(file)) return StoreStatus::NoName;
  return os.writeFileWithBackup(file, encoded(r)) == FileStatus::Ok ? StoreStatus::Ok
                                                                    : StoreStatus::WriteError;
}

// The template bodies are in this source file, so other sources can link only to the
// instantiations listed here. The previous generation's records have a reader but no writer.
template StoreStatus readRecord(platform::Os&, const std::string&, DAMHOOFD60&);
template StoreStatus readRecord(platform::Os&, const std::string&, DAMKOMP60&);
template StoreStatus readRecord(platform::Os&, const std::string&, WEDSTRIJDREC&);
template StoreStatus readRecord(platform::Os&, const std::string&, DAMHOOFD&);
template StoreStatus readRecord(platform::Os&, const std::string&, DAMKOMP&);
template StoreStatus writeRecord(platform::Os&, const std::string&, const DAMHOOFD60&);
template StoreStatus writeRecord(platform::Os&, const std::string&, const DAMKOMP60&);
template StoreStatus writeRecord(platform::Os&, const std::string&, const WEDSTRIJDREC&);

// Delivers the raw bytes without judging their number or values; loadRound does that.
StoreStatus readRoundFile(platform::Os& os, const std::string& file, std::vector<uint8_t>& bytes) {
  if (file.empty() || !safeFileStem(file)) return StoreStatus::NotFound;
  return fromRead(os.readFile(file, bytes));
}

StoreStatus writeRoundFile(platform::Os& os, const std::string& file,
                           std::span<const uint8_t> bytes) {
  if (file.empty() || !safeFileStem(file)) return StoreStatus::NoName;
  return os.writeFileWithBackup(file, bytes) == FileStatus::Ok ? StoreStatus::Ok
                                                               : StoreStatus::WriteError;
}

// --- The competition in memory ------------------------------------------------------------

StoreStatus openHeader(platform::Os& os, Globals& g, const std::string& fileName) {
  auto a = std::make_unique<DAMHOOFD60>();
  const StoreStatus st = readRecord(os, fileName, *a);
  if (st != StoreStatus::Ok) return st;
  // The competition is named after the file that was picked.
  if (const auto name = competitionOfFileName(fileName)) a->NAAM_VELDORAN = *name;
  // Reached only after a successful read, so a failed open leaves the competition in memory and
  // its save point as they were.
  g.A = *a;
  // The sub-competition in memory belongs to no sub-competition of this header.
  g.SUBNR = 0;
  *g.saved.A = g.A;
  // The save point's B still holds the earlier record; number 0 keeps saveOnHangup from writing it
  // under the new header's name.
  g.saved.SUBNR = 0;
  return StoreStatus::Ok;
}

void noteUnwritten(Globals& g, const std::string& file) {
  noteWrite(g, file, StoreStatus::WriteError);
}

StoreStatus saveHeader(platform::Os& os, Globals& g) {
  // Set before the name check and the write, so A.LSUB changes even when saving fails. For a
  // previous ranking list it is the number of the sub-competition behind it.
  g.A.LSUB = realSubNumber(g);
  if (!storableName(g.A.NAAM_VELDORAN.str())) return StoreStatus::NoName;
  const std::string file = headerFile(g);
  const StoreStatus st = writeRecord(os, file, g.A);
  noteWrite(g, file, st);
  // After a failed write the save point keeps its earlier header.
  if (st == StoreStatus::Ok) *g.saved.A = g.A;
  return st;
}

StoreStatus loadSub(platform::Os& os, Globals& g, int k) {
  // The range check also guarantees that k fits the uint8_t SUBNR below.
  if (k < 1 || k > AANTAL_SUB) return StoreStatus::NotFound;
  const std::string name = g.A.NAAM_VELDORAN.str();
  if (!storableName(name)) return StoreStatus::NoName;
  auto b = std::make_unique<DAMKOMP60>();
  const StoreStatus st = readRecord(os, subFileName(name, k), *b);
  if (st != StoreStatus::Ok) {
    // B is not the record of k: a caller that named k as loaded before the load gets nothing
    // loaded, so that B is never saved as k.
    if (g.SUBNR == k) g.SUBNR = 0;
    return st;
  }
  g.B = *b;
  g.SUBNR = static_cast<uint8_t>(k);
  *g.saved.B = g.B;
  g.saved.SUBNR = g.SUBNR;
  return StoreStatus::Ok;
}

StoreStatus saveSub(platform::Os& os, Globals& g) {
  // Refusing 100..198 keeps a previous ranking list from being written as a sub-competition file.
  if (g.SUBNR < 1 || g.SUBNR > AANTAL_SUB) return StoreStatus::NotStorable;
  const std::string name = g.A.NAAM_VELDORAN.str();
  if (!storableName(name)) return StoreStatus::NoName;
  const std::string file = subFileName(g, g.SUBNR);
  const StoreStatus st = writeRecord(os, file, g.B);
  noteWrite(g, file, st);
  if (st == StoreStatus::Ok) {
    *g.saved.B = g.B;
    g.saved.SUBNR = g.SUBNR;
  }
  return st;
}

StoreStatus loadRound(platform::Os& os, Globals& g, uint8_t round) {
  const std::string file = roundFileName(g, round);
  std::vector<uint8_t> bytes;
  const StoreStatus st = readRoundFile(os, file, bytes);
  if (st != StoreStatus::Ok) {
    // Any failed read clears both lists, not just a missing file, so pairs of another round do not
    // remain under this one.
    clearPairsFrom(g, 1);
    return st;
  }
  long i = 1;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // Reached at the 101st byte: 50 pairs are already stored and stay.
    if (i > MAXSPEL) return StoreStatus::WrongSize;
    const uint8_t white = bytes[pos];
    // A last byte without a partner: in a file of 5 bytes, pairs 1 and 2 are stored, byte 5
    // becomes white of pair 3, and black of pair 3 keeps its old value. A white number above 50
    // clears from pair 3 on instead.
    if (pos + 1 >= bytes.size()) {
      if (white > MAXSPEL) {
        clearPairsFrom(g, i);
      } else {
        g.B.WEDSTRIJDSUB[i][1] = white;
        g.A.WEDSTRIJDHOOFD[i][1] = white;
      }
      return StoreStatus::WrongSize;
    }
    const uint8_t black = bytes[pos + 1];
    // Checked before storing, so no number above 50 from the file enters either list. Zero is
    // accepted.
    if (white > MAXSPEL || black > MAXSPEL) {
      clearPairsFrom(g, i);
      return StoreStatus::Implausible;
    }
    g.B.WEDSTRIJDSUB[i][1] = g.A.WEDSTRIJDHOOFD[i][1] = white;
    g.B.WEDSTRIJDSUB[i][2] = g.A.WEDSTRIJDHOOFD[i][2] = black;
    pos += 2;
    ++i;
  }
  // Removes what an earlier, longer round left behind. An empty file arrives here with i = 1,
  // clears everything and counts as Ok.
  clearPairsFrom(g, i);
  return StoreStatus::Ok;
}

StoreStatus saveRound(platform::Os& os, Globals& g, uint8_t round) {
  std::vector<uint8_t> bytes;
  // The first white 0 ends the round, so pairs behind a gap are not stored. With no pairs the file
  // is written empty, which loadRound reads back as an empty round.
  for (long i = 1; i <= MAXSPEL && g.B.WEDSTRIJDSUB[i][1] != 0; ++i) {
    bytes.push_back(g.B.WEDSTRIJDSUB[i][1]);
    bytes.push_back(g.B.WEDSTRIJDSUB[i][2]);
  }
  const std::string name = g.A.NAAM_VELDORAN.str();
  if (!storableName(name)) return StoreStatus::NoName;
  const std::string file = roundFileName(g, round);
  const StoreStatus st = writeRoundFile(os, file, bytes);
  noteWrite(g, file, st);
  return st;
}

void commitState(Globals& g) { commitState(g, g.B); }

void commitState(Globals& g, const DAMKOMP60& b) {
  *g.saved.A = g.A;
  // Only the copy gets the new LSUB; g.A keeps its own until saveHeader runs.
  g.saved.A->LSUB = realSubNumber(g);  // the header as it would be written now
  *g.saved.B = b;
  // A number of 100..198 is kept as it is; saveOnHangup then skips the record and writes just the
  // header.
  g.saved.SUBNR = g.SUBNR;
}

StoreStatus saveOnHangup(platform::Os& os, Globals& g, std::string_view placeholder) {
  SavePoint& s = g.saved;
  const std::string name = s.A->NAAM_VELDORAN.str();
  // Done before the name check, so it holds on every return; from here on saveSub refuses with
  // NotStorable.
  g.SUBNR = 0;
  if (!validCompetitionName(name, placeholder)) return StoreStatus::NoName;
  StoreStatus result = StoreStatus::Ok;
  // A failure does not stop the remaining write. When both fail, the status returned is that of
  // the header, written last.
  auto note = [&](const std::string& file, StoreStatus st) {
    noteWrite(g, file, st);
    if (st != StoreStatus::Ok) result = st;
  };
  if (s.SUBNR >= 1 && s.SUBNR <= AANTAL_SUB) {
    // The name and number come from the save point, not from g.A, so the record goes to the file
    // it belongs to even if A was being changed.
    const std::string file = subFileName(name, s.SUBNR);
    note(file, writeRecord(os, file, *s.B));
  }
  // The header as it was last written or left whole (its LSUB included): a sub-competition
  // stored half-way through an operation does not make it point elsewhere.
  const std::string file = headerFileName(name, g.EXTENSIE.str());
  note(file, writeRecord(os, file, *s.A));
  return result;
}

}  // namespace dam
