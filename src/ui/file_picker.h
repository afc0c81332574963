// Picking a file of the current folder by number, from those that match a mask: a full-screen
// numbered list of 19 files a page, or the same files in a selection list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/os.h"
#include "ui/ui.h"

namespace dam {

// What the pickers leave in their argument when the operator gives up.
inline constexpr std::string_view NIET_GEVONDEN = "NIET GEVONDEN";

// On entry `name` holds the mask; on return the chosen file's name, NIET_GEVONDEN after Esc, or
// (DIRECTORY, when Enter is given without a valid number on the last page) the mask unchanged.
void DIRECTORY(Ui& ui, std::string& name);
void WDIRECTORY(Ui& ui, std::string& name);
// WDIRECTORY over files the caller has chosen (the first SELEKT_MAX of them): the chosen file's
// name, NIET_GEVONDEN after Esc.
std::string WDIRECTORY(Ui& ui, const std::vector<platform::DirEntry>& files);

// The line texts of the two pickers for one file, after the number: DIRECTORY's shows day, month,
// year, hour and minutes; WDIRECTORY's also the seconds.
std::string directoryLine(const platform::DirEntry& e);
std::string selectionLine(const platform::DirEntry& e);

// The pickers' screen: cleared, "Directory" in inverse on the top row and a double rule under it.
void directoryHeading(Ui& ui);

}  // namespace dam
