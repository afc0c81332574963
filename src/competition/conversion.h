// Conversion of a competition kept in the previous file format: the ".khf" header, its
// sub-competition files and the ".KON" totals file are read and the competition is written anew
// in the current format, under the same names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app.h"
#include "store/old_format.h"
#include "store/store.h"

namespace dam {

// The fixed messages of the conversion (message line).
inline constexpr std::string_view CONV_NIET_GEVONDEN = "File niet gevonden";
inline constexpr std::string_view CONV_INLEESFOUT_HOOFD = "Inleesfout hoofd";
inline constexpr std::string_view CONV_FOUT = "Fout bij converteren...";
inline constexpr std::string_view CONV_INLEESFOUT = "Inleesfout...";
inline constexpr std::string_view CONV_TELBESTAND = "Telbestand";
inline constexpr std::string_view CONV_NIETS_OMGEZET = "Niets omgezet: oude files ongewijzigd";
inline constexpr std::string_view CONV_ONLEESBAAR = "Onleesbaar: zie damclub-tool backups";

// The header entries of the old header: its count, and per sub-competition its title, in use,
// not counted into a total. The name and the other entries of `a` are left as they are.
void convertHeader(const DAMHOOFD& old, DAMHOOFD60& a);
// The old sub-competition as a current one: an empty sub-competition with default settings,
// the old players and standings order copied, the old settings that have a counterpart taken
// and the points and Keizer weights of an ordinary (totals false) or totals sub-competition.
void convertSub(const DAMKOMP& old, DAMKOMP60& b, bool totals);

// The competition name taken from an old header file's name: the part before the last "." cut
// to 8 characters; empty when the name has no "." or starts with it.
std::string oldCompetitionName(std::string_view fileName);

// The files of the current format that converting the old header file would replace: the
// header and the group files (one more for the totals) of the competition's name.
std::vector<std::string> convertedBefore(platform::Os& os, const std::string& oldHeaderFile,
                                         const DAMHOOFD& old);
// True when the competition of that name cannot be opened whole: its header or a group file that
// is there cannot be read.
bool unreadableCompetition(platform::Os& os, const std::string& name);

// Lets the operator pick an old header file and converts that competition. A competition that
// is open is written and closed first; a competition converted before (files of the current
// format under its name) is refused before anything is written. Afterwards the converted one is
// open (the last sub-competition written loaded, none when nothing could be converted).
void CONVERTEREN(App& app);

}  // namespace dam
