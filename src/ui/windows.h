// Error and information windows, and the bottom-line error.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/ui.h"

namespace dam {

void WFOUT(Ui& ui, std::string_view message);
void WINFOIN(Ui& ui, std::string_view message, int& X, int& Y);
void WINFOUIT(Ui& ui);
void FOUT(Ui& ui, std::string_view message);

// A framed window in the middle of the screen with `title` in its top rule, the lines and, after
// an empty line, `footer`; it waits for any key (or click) and puts the screen back as it was,
// the cursor and the text attribute included.
void helpWindow(Ui& ui, std::string_view title, const std::vector<std::string>& lines,
                std::string_view footer);

}  // namespace dam
