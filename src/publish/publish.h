// Publishing a competition for the club's website and for other tools: one HTML page per
// sub-competition with its standings, cross table and stored rounds, an index page, and the same
// tables as JSON and CSV files. Publishing only reads the competition files; standings that are
// not up to date are computed on a copy.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "store/records.h"
#include "texts/texts.h"

namespace dam {

// One stored round of a sub-competition: its number and its pairs (white, black) up to the first
// pair with white 0.
struct StoredRound {
  int round = 0;
  std::vector<std::array<uint8_t, 2>> pairs;
};

// One sub-competition as it is published.
struct PublishedGroup {
  int nr = 0;             // sub-competition number 1..99
  std::string title;      // SUBKOMP[nr].NAAM as stored (code page 437)
  bool totals = false;    // a totals sub-competition: cells show the stored sums
  bool computed = false;  // the standings were computed for publishing
  bool dated = false;     // `saved`: when the sub-competition file was last written
  platform::DateTime saved;
  std::unique_ptr<DAMKOMP60> b;  // the record, standings up to date
  std::vector<StoredRound> rounds;
};

struct PublishInput {
  std::string name;  // the competition name (file stem, code page 437)
  std::unique_ptr<DAMHOOFD60> a = std::make_unique<DAMHOOFD60>();
  std::vector<PublishedGroup> groups;
  std::vector<std::string> warnings;  // files left out, for the user
  bool damagedGroup = false;          // among them a group whose file is there but unusable
  bool loting = false;  // the settings switch LOTING: Swiss standings show the player numbers
};

// Reads the competition `competition` (its name, or its header file name) from the files of
// `os`: the header, the sub-competitions `subnrs` (empty: every one in use; one whose file is
// missing is then left out with a warning) and their round files. Standings that are not up to
// date, or whose stored order is unusable, are computed on the copy in memory (previous places
// as stored, Keizer passes until stable). False with `error` set when nothing can be published.
bool loadForPublishing(platform::Os& os, std::string_view competition,
                       const std::vector<int>& subnrs, PublishInput& in, std::string& error);

// The competition's name as given without the ".K60" (in any case) that may follow it.
std::string competitionStem(std::string_view competition);

// The two steps of loadForPublishing: the header of the competition (its name checked, `in.name`
// and `in.a` set), and then sub-competition k added to `in.groups` as loadForPublishing adds it
// (false, with a warning in `in.warnings`, when its file cannot be used).
bool loadPublishedHeader(platform::Os& os, std::string_view competition, PublishInput& in,
                         std::string& error);
bool loadPublishedGroup(platform::Os& os, PublishInput& in, int k);

// What the members' names show on the pages and in the data files: the whole name (as stored),
// the initials (the first letters of the given names and of the last name, "P. J." for
// "Jansen, P."), or the player's short code (his number when he has none).
enum class NamesShown { Full, Initials, Codes };

// "full", "initials" or "codes"; nothing for any other text.
std::optional<NamesShown> namesShownFrom(std::string_view text);

// Player p's name as `names` shows it (code page 437, trailing blanks removed).
std::string shownName(const SPELERREC60& s, int p, NamesShown names);

// The group as the options show it: a copy whose players' names are replaced by what may be
// shown, so that no page or data file made from it can show more.
PublishedGroup shownGroup(const PublishedGroup& g, NamesShown names);

// How the pages are made, the same for every caller (the publish command, the server).
struct PublishOptions {
  std::string lang = "nl";  // the pages' language code (`<html lang>`), of the texts given
  NamesShown names = NamesShown::Full;
};

// The publishing options of a command line taken out of `args`: "--lang XX" and "--names MODE"
// (also written "--lang=XX", "--names=MODE"), anywhere before the other arguments' end. `language`
// gets the code asked for (empty when none). False with `error` set for a missing or bad value.
bool takePublishOptions(std::vector<std::string>& args, std::string& language, NamesShown& names,
                        std::string& error);

// The texts of the pages in `language` (empty: the program's language, from DAMCLUB_LANG), from
// the language file looked up as the program does (the current folder of `os`, beside the
// program, the share folder); sets `lang` to the code of the texts loaded. A language asked for
// by name whose file is nowhere is an error; the program's language falls back to Dutch as the
// program does.
bool loadPublishTexts(platform::Os& os, std::string_view language, Texts& VT, std::string& lang,
                      std::string& error);

// One output file: its name inside the output folder and its bytes.
struct OutFile {
  std::string name;
  std::string bytes;
};

// The file stem of the published files of a competition: its name with every character other
// than A-Z, a-z, 0-9, "-" and "_" replaced by "_".
std::string publishStem(std::string_view competitionName);

// Every published file: index.html and index.json, and per sub-competition k
// STEM-k.html, STEM-k-standings.{json,csv}, STEM-k-cross.{json,csv}, STEM-k-rounds.{json,csv}
// and a page per player p, STEM-k-pP.html.
// `made` is the moment of publishing shown on the pages; `options` the language code and the
// names shown.
std::vector<OutFile> publishFiles(const PublishInput& in, const Texts& VT,
                                  const platform::DateTime& made,
                                  const PublishOptions& options = {});

// The files of one sub-competition as shown (shownGroup) and the index of the groups shown, as
// publishFiles makes them; the files of a group depend on nothing but the group, the name of the
// competition, `in.loting`, the texts, the moment and the options.
std::vector<OutFile> groupFiles(const PublishInput& in, const PublishedGroup& shown,
                                const Texts& VT, const platform::DateTime& made,
                                const PublishOptions& options);
std::vector<OutFile> indexFiles(const PublishInput& in, const std::vector<PublishedGroup>& shown,
                                const Texts& VT, const platform::DateTime& made,
                                const PublishOptions& options);

// Writes the files into `outdir` (created when missing): all of them to temporary files first,
// then each renamed into place. False with `error` set at the first failure; a failure while
// writing leaves the files of `outdir` as they were.
bool writePublished(const std::string& outdir, const std::vector<OutFile>& files,
                    std::string& error);

}  // namespace dam
