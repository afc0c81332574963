// Error and information windows, and the bottom-line error.
#pragma once

#include <string_view>

#include "ui/ui.h"

namespace dam {

void WFOUT(Ui& ui, std::string_view message);
void WINFOIN(Ui& ui, std::string_view message, int& X, int& Y);
void WINFOUIT(Ui& ui);
void FOUT(Ui& ui, std::string_view message);

}  // namespace dam
