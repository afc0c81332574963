// The files of a competition: the header (name + EXTENSIE), one file per sub-competition
// (name + "." + number) and one file per round (first 5 characters of the name + "@" + round +
// "." + sub-competition number). Every failure is reported on the screen where it happens; the
// boolean results only tell callers whether the operation succeeded.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "store/store.h"

namespace dam {

// A competition name that can stand as the stem of its file names: taken as at most 8
// characters, not empty, not starting with a blank, not the placeholder (txt::PLACEHOLDER_NAME),
// and free of path separators ("/", "\"), drive colons, control characters and a leading ".".
bool VALIDE(std::string_view name, const Texts& VT);

// Takes the lock of competition `name` before any of its files is read: true when the program
// may go on (`out` then holds the new lock, or nothing when the lock held already is this one or
// the folder can hold no lock file, where nobody can write). When another program or a tool
// command holds it, or its lock file is no plain file, a window says so: false.
bool claimCompetition(App& app, std::string_view name, CompetitionLock& out);

// Asks for the competition name until a valid one, not that of another competition in the
// folder, is entered; the name changes only then. Esc leaves the question: false, and the name
// stays as it was.
bool MUTEERHOOFD(App& app);

// The header files LAADHOOFD offers: those matching FORMAAT whose stem is a valid competition
// name of at most 8 characters; of names that differ only in case one is offered, the one whose
// extension is spelled as EXTENSIE (then the first in name order).
std::vector<platform::DirEntry> headerFileChoices(App& app);
// Lets the user pick a header file of headerFileChoices (WDIRECTORY) and reads it into the
// header; Esc is "File niet gevonden" without looking for a file.
void LAADHOOFD(App& app, bool& ok);
// Steps of LAADHOOFD after the pick: reads `fileName` into the header and takes the competition
// name from the file name. A missing, short, long or damaged file leaves the header as it was.
bool readHeaderFile(App& app, const std::string& fileName);
// The store's status of a header read as the operator's error window.
void showHeaderReadError(App& app, StoreStatus st);
// Writes the header to name + EXTENSIE (asking for a name first when it has none); with keep
// false the header's name and sub-competition count are emptied after a successful write.
bool SCHRIJFHOOFD(App& app, bool keep);

// Reads sub-competition abs(n) into B; n > 0 shows the heading. On success SUBNR := abs(n); on
// failure B and SUBNR stay as they were, so the record is never saved under the number asked for.
bool LAADSUB(App& app, int n);
// Writes B as sub-competition SUBNR (only for SUBNR 1..99).
bool SCHRIJFSUB(App& app);
// Runs `saves` (SCHRIJFSUB and SCHRIJFHOOFD of one operation) so that the files they write change
// together (platform::Os::beginChanges): all of them or, also when the program is killed
// meanwhile, none. Saves that fail show their window as always; when the files cannot be put in
// place together, each is shown and listed as not written, its content kept in memory. The pages
// are published once, after the files are all in place (PublishWhenInPlace). A
// competition without a usable name yet is written one file at a time, as its name is asked for.
void saveTogether(App& app, const std::function<void()>& saves);
// While it lives, the saves of the files held back to go in place together do not publish each
// (App::afterSave): done(true), once they are all in place, publishes once when one of them asked
// for it; done(false), when they could not be put in place, and leaving without done publish
// nothing, so that the pages never show what is not on disk.
class PublishWhenInPlace {
 public:
  explicit PublishWhenInPlace(App& app);
  ~PublishWhenInPlace();
  PublishWhenInPlace(const PublishWhenInPlace&) = delete;
  PublishWhenInPlace& operator=(const PublishWhenInPlace&) = delete;
  void done(bool inPlace);

 private:
  App& app;
  bool outerHeld, outerWanted;  // of a set held around this one
  bool finished = false;
};
// Puts the writes held since Os::beginChanges for the competition `name` in place. When they
// cannot be, none is, and the files (as the saves name them) join the unwritten list and are
// returned; empty when all went well.
std::vector<std::string> endChangesOf(App& app, const std::string& name);

// The round file of `round` of the loaded sub-competition.
void BEPAALRONDEFILE(const Globals& g, uint8_t round, std::string& name);
// Reads a round into WEDSTRIJDSUB and WEDSTRIJDHOOFD (the odd cases: loadRound, store.h).
bool LEESRONDEFILE(App& app, uint8_t round);
// Writes WEDSTRIJDSUB up to the first pair with white number 0 as the round file.
bool SCHRIJFRONDEFILE(App& app, uint8_t round);

}  // namespace dam
