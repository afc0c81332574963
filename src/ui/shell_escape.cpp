/*
 * Shows a notice, hands the terminal to the operating system's shell, then takes it back and
 * reports certain failures.
 */
#include "ui/shell_escape.h"

#include "base/cp437.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace dam {

// The view points into texts, so it must not outlive those strings; Ok and Other both yield an
// empty one.
std::string_view shellFailureMessage(const UiTexts& texts, platform::ShellResult r) {
  switch (r) {
    case platform::ShellResult::NotFound:
      return texts.shellNotFound;
    case platform::ShellResult::NoMemory:
      return texts.shellNoMemory;
    case platform::ShellResult::Failed:
      return texts.shellFailed;
    case platform::ShellResult::Ok:
    case platform::ShellResult::Other:
      break;
  }
  return {};
}

void MSDOSSHELL(Ui& ui) {
  Console& con = ui.con;
  con.CLRSCR();
  INVIN(ui);
  con.writeln("MS-DOS Shell");
  INVUIT(ui);
  STREEP(ui, box::DOUBLE_RULE, 80);
  con.writeln(ui.texts.shellReturn);
  con.flush();

  Terminal& term = con.terminal();
  term.suspend();
  platform::ShellResult r;
  // Resume on both paths, else an exception would leave the terminal suspended.
  try {
    r = ui.os.runShell();
  } catch (...) {
    term.resume();
    throw;
  }
  term.resume();
  con.flush();

  if (auto msg = shellFailureMessage(ui.texts, r); !msg.empty()) FOUT(ui, msg);
}

}  // namespace dam
