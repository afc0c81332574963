// Running the operator's command shell from inside the program; the terminal steps aside while
// it runs and is redrawn afterwards.
#pragma once

#include <string_view>

#include "platform/os.h"
#include "ui/ui.h"

namespace dam {

void MSDOSSHELL(Ui& ui);

// The bottom-line message for a shell run that failed; empty when there is nothing to report.
std::string_view shellFailureMessage(const UiTexts& texts, platform::ShellResult r);

}  // namespace dam
