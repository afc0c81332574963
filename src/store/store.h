// The competition's files without a screen: their names, the one plausibility rule of each
// record kind, and loading and saving that say what failed. A load decodes into a temporary and
// changes the state in memory only when it succeeded, in one step; a save replaces the file
// whole (written beside it, then renamed over it). The dialogues above turn a status into the
// operator's messages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "store/codec.h"
#include "store/globals.h"
#include "store/old_format.h"

namespace dam {

enum class StoreStatus : uint8_t {
  Ok,
  NotFound,     // no such file, or a name no file of the folder can have
  ReadError,    // the file is there but could not be read
  WrongSize,    // not exactly one record of its kind (a round file: an odd size or over 50 pairs)
  Implausible,  // the right size, but counts or numbers that cannot be right
  WriteError,   // the file could not be created or written
  NoName,       // the competition has no name its files can carry
  NotStorable,  // nothing to write under this number (none loaded, or a previous ranking list)
};

// A few words on what failed, for the helper tool's messages.
const char* describe(StoreStatus st);

// --- File names ---------------------------------------------------------------------------

// A stem that names a file of the folder and nothing else: no "/", "\", ":", control
// characters or leading ".".
bool safeFileStem(std::string_view name);
// A competition name its files can carry: taken as at most 8 characters, not empty, not
// starting with a blank, not the placeholder of an unnamed competition, a safe stem.
bool validCompetitionName(std::string_view name, std::string_view placeholder);
// A name the files can be written under (the validity rules without the placeholder).
bool storableName(std::string_view name);

std::string headerFileName(std::string_view name, std::string_view ext);
// name + "." + k
std::string subFileName(std::string_view name, int k);
// The first 5 characters of the name: the stem of every round file of the competition.
std::string roundFileStem(std::string_view name);
// stem + "@" + round + "." + sub
std::string roundFileName(std::string_view name, int round, int sub);
// The files of the competition in memory (the round files of a previous ranking list are those
// of the sub-competition it was made from).
std::string subFileName(const Globals& g, int k);
std::string roundFileName(const Globals& g, int round);
// The file the program holds locked while the competition is open, so that the helper tool
// leaves it alone: "." + name + ".lck", hidden, and no file of the competition's own masks.
std::string lockFileName(std::string_view name);

// --- One writer per competition ----------------------------------------------------------

// The lock of one competition, or why it could not be had.
struct CompetitionLock {
  std::string name;
  std::unique_ptr<platform::FileLock> held;  // null: refused, see `refusal`
  platform::LockRefusal refusal;
};
// Takes the lock of competition `name` (its lockFileName). Before any file of a competition is
// read or written, by the program and by every tool command that writes.
CompetitionLock lockCompetition(platform::Os& os, std::string_view name);
// True when the lock Globals holds is that of `name` (compared without regard to case).
bool holdsLock(const Globals& g, std::string_view name);
// The lock becomes the one of the competition in memory; the one held before is let go.
void keepLock(Globals& g, CompetitionLock&& l);
void releaseLock(Globals& g);
// The refusal in words for the helper tool: "CLUB is in use elsewhere (damclub, process 4711)",
// ".CLUB.lck is a link or not a regular file".
std::string describeRefusal(std::string_view name, const platform::LockRefusal& r);

// The other competitions of the folder (their header files NAME + ext) whose round files would
// be those of `name`: the same first 5 letters, compared without regard to case.
std::vector<std::string> sharedRoundStem(platform::Os& os, std::string_view name,
                                         std::string_view ext);

// The round of a round file of sub-competition `sub` of competition `name` (compared without
// regard to case); nothing when the file is not one.
std::optional<int> roundOfFileName(std::string_view fileName, std::string_view name, int sub);
// The competition a header file names: the part before its last "." (at most 8 characters);
// nothing for a name without a "." or starting with it.
std::optional<std::string> competitionOfFileName(std::string_view fileName);

// --- Records ------------------------------------------------------------------------------

// The plausibility rule of each record kind: what a record read from disk must respect before
// it replaces the one in memory.
bool plausible(const DAMHOOFD60& a);  // at most 99 sub-competitions
bool plausible(const DAMKOMP60& b);   // at most 50 players, standings numbers 0..50
bool plausible(const DAMHOOFD& old);  // at most 9 sub-competitions
bool plausible(const DAMKOMP& old);   // as DAMKOMP60
inline bool plausible(const WEDSTRIJDREC&) { return true; }

template <typename T>
constexpr std::size_t storedSize = recordSize<T>;
template <>
inline constexpr std::size_t storedSize<DAMHOOFD> = SIZE_DAMHOOFD;
template <>
inline constexpr std::size_t storedSize<DAMKOMP> = SIZE_DAMKOMP;

// One record from its bytes: `out` changes only when the status is Ok.
template <typename T>
StoreStatus decodeRecord(std::span<const uint8_t> bytes, T& out) {
  if (bytes.size() != storedSize<T>) return StoreStatus::WrongSize;
  auto tmp = std::make_unique<T>();
  decode(bytes, *tmp);
  if (!plausible(*tmp)) return StoreStatus::Implausible;
  out = *tmp;
  return StoreStatus::Ok;
}

// Reads one record from a file of the folder; `out` changes only when the status is Ok.
template <typename T>
StoreStatus readRecord(platform::Os& os, const std::string& file, T& out);
// Writes one record as the whole file.
template <typename T>
StoreStatus writeRecord(platform::Os& os, const std::string& file, const T& r);

// The pairs of a round file as stored, up to 50; what LEESRONDEFILE makes of the odd cases is
// loadRound's.
StoreStatus readRoundFile(platform::Os& os, const std::string& file, std::vector<uint8_t>& bytes);
// Writes the bytes of a round (white, black, white, black, ...) as the whole file.
StoreStatus writeRoundFile(platform::Os& os, const std::string& file,
                           std::span<const uint8_t> bytes);

// --- The competition in memory ------------------------------------------------------------
// These keep the save point (Globals::saved) and the list of unwritten files.

// `file` (a header or group file of the competition) is not on disk as memory holds it: it joins
// the list of unwritten files, as after a failed save.
void noteUnwritten(Globals& g, const std::string& file);

// Reads a header file picked by the operator: on success A is its record, named after the file,
// nothing of this competition is loaded yet, and the save point holds the new header.
StoreStatus openHeader(platform::Os& os, Globals& g, const std::string& fileName);
// LSUB := the loaded sub-competition, then writes A as name + EXTENSIE.
StoreStatus saveHeader(platform::Os& os, Globals& g);
// Reads sub-competition k into B; on success, and only then, B and SUBNR change together
// (SUBNR := k). On failure B and the save point are as they were, and so is SUBNR unless it
// already said k (then nothing is loaded: SUBNR 0).
StoreStatus loadSub(platform::Os& os, Globals& g, int k);
// Writes B as sub-competition SUBNR (1..99 only).
StoreStatus saveSub(platform::Os& os, Globals& g);
// Reads a round into WEDSTRIJDSUB and WEDSTRIJDHOOFD. A missing file clears both lists
// (NotFound). A file of odd size keeps the pairs read so far and the single byte after them and
// leaves the rest untouched (WrongSize); one of more than 50 pairs keeps the first 50
// (WrongSize). A pair with a player number above 50 ends the list: it and the pairs after it
// are cleared (Implausible).
StoreStatus loadRound(platform::Os& os, Globals& g, uint8_t round);
// Writes WEDSTRIJDSUB up to the first pair with white number 0 as the round file.
StoreStatus saveRound(platform::Os& os, Globals& g, uint8_t round);

// The state in memory is whole: an operation has finished (or none has begun), or one of its
// entries has (a player line, a result, a confirmed row of the matrix). The save point takes it
// over.
void commitState(Globals& g);
// The same with `b` in the place of the loaded sub-competition: an entry has finished, but the
// record in memory still waits for what its operation does at the end (its game counters
// recounted), and `b` is the record as the operation would leave it now.
void commitState(Globals& g, const DAMKOMP60& b);
// What a hang-up or termination writes, without a screen: the save point's sub-competition under
// the number it belongs to and its header, when the competition has a valid name. Ok when
// everything due was written; SUBNR is 0 afterwards.
StoreStatus saveOnHangup(platform::Os& os, Globals& g, std::string_view placeholder);

}  // namespace dam
