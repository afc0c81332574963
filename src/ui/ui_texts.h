// The texts the screen kit writes itself: the program's own Dutch ones until the shell puts the
// loaded language's texts in their place.
#pragma once

#include <string>

namespace dam {

struct UiTexts {
  std::string confirm = "Akkoord? (J/N) ";  // the standard yes/no confirmation
  char yes = 'J';                           // its answers
  char no = 'N';
  std::string chooseOption = "Geef optie:";  // the selection list's answer prompt
  // The titles in the top rule of a selection list, an error window and an information window;
  // at most 6 characters.
  std::string listTitle = "Keuze";
  std::string errorTitle = "Fout";
  std::string infoTitle = "Info";
  std::string printerNotReady = "Printer niet klaar. Herstel dit!";
  std::string printoutFailed = "Printerfout: afdruk afgebroken";
  std::string printedTo = "Afdruk naar: ";  // on row 25 after a printout, before its place
  std::string pickMore = "Geef nummer,<ENTER> voor meer, <ESC>";  // file picker, a full page
  std::string pickLast = "Geef nummer of <ESC>";                  // file picker, the last page
  // The command shell: the line above its prompt and what a failed start says.
  std::string shellReturn = "Geef EXIT om terug te keren naar programma ..";
  std::string shellNotFound = "COMMAND.COM onvindbaar";
  std::string shellNoMemory = "Niet genoeg geheugen";
  std::string shellFailed = "Ongeldig formaat";
};

}  // namespace dam
