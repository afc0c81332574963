#include "shell/shell.h"

#include "admin/players.h"
#include "base/cp437.h"
#include "competition/competition_session.h"
#include "core/init.h"
#include "core/standings_columns.h"
#include "frame/heading.h"
#include "reports/player_view.h"
#include "results/rating_export.h"
#include "shell/menu.h"
#include "shell/printer_codes.h"
#include "shell/settings.h"
#include "store/store.h"
#include "texts/text_format.h"
#include "texts/texts.h"
#include "ui/field_editor.h"
#include "ui/printer_check.h"
#include "ui/screen.h"
#include "ui/toolkit/getkey.h"
#include "ui/toolkit/pull_menu.h"
#include "ui/windows.h"

namespace dam {
namespace {

std::string number(long n) { return std::to_string(n); }

// A label in normal video followed by its value in high video, from column 1 of row y.
void statusLine(App& app, int y, int label, const std::string& value) {
  Ui& ui = app.ui;
  ui.con.GOTOXY(1, y);
  ui.con.write(app.VT[label]);
  HVIN(ui);
  ui.con.write(value);
  HVUIT(ui);
}

void discardWaitingKeys(Ui& ui) {
  while (ui.con.KEYPRESSED()) ui.con.READKEY();
}

void readToday(App& app) {
  platform::DateTime t = app.ui.os.now();
  app.g.JAAR = static_cast<uint16_t>(t.year);
  app.g.MAAND = static_cast<uint16_t>(t.month);
  app.g.DAG = static_cast<uint16_t>(t.day);
}

// The lock of a competition is taken by the operations that open or name it, before anything of
// it is read; it is let go here once the competition is no longer in memory (closed, or left
// without a name).
void releaseClosedLock(App& app) {
  Globals& g = app.g;
  if (g.lock && !holdsLock(g, g.A.NAAM_VELDORAN.str())) releaseLock(g);
}

// The upper-cased first letter of language text n, or `otherwise` when the text is empty.
char answerLetter(const App& app, int n, char otherwise) {
  const std::string t = app.VT[n];
  return t.empty() ? otherwise : upcase(t[0]);
}

// The first language text of each screen kind's help: its title; the lines follow up to the
// first empty text, at most nine.
int helpTexts(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::Menu:
      return txt::HELP_MENU;
    case HelpTopic::List:
      return txt::HELP_LIST;
    case HelpTopic::ResultEntry:
      return txt::HELP_RESULT_ENTRY;
    case HelpTopic::ScheduleEditor:
      return txt::HELP_PAIRING_EDITOR;
    case HelpTopic::CrossTable:
      return txt::HELP_CROSS_TABLE;
    case HelpTopic::Matrix:
      return txt::HELP_MATRIX;
    case HelpTopic::Field:
    case HelpTopic::None:  // never asked: F1 is an ordinary key there
      break;
  }
  return txt::HELP_FIELD;
}

// The help of what is asked (Toolkit::helpText) has a title and at most this many lines.
constexpr int kItemHelpLines = 5;

void showHelp(App& app, HelpTopic topic) {
  const int own = app.ui.kit.helpText;
  const bool item = own != 0 && !app.VT[own].empty();
  const int first = item ? own : helpTexts(topic);
  const int most = item ? kItemHelpLines : 9;
  std::vector<std::string> lines;
  for (int n = first + 1; n <= first + most && !app.VT[n].empty(); ++n) lines.push_back(app.VT[n]);
  helpWindow(app.ui, app.VT[first], lines, app.VT[txt::PRESS_A_KEY]);
}

}  // namespace

// The texts the screen kit and the terminal write of their own, from the loaded language; a
// language file without them keeps the program's own.
void applyLanguage(App& app) {
  UiTexts& t = app.ui.texts;
  const Texts& VT = app.VT;
  t.confirm = VT.orDefault(txt::CONFIRM_PROMPT, t.confirm);
  t.yes = answerLetter(app, txt::YES_LETTER, t.yes);
  t.no = answerLetter(app, txt::NO_LETTER, t.no);
  t.chooseOption = VT.orDefault(txt::CHOOSE_OPTION, t.chooseOption);
  t.listTitle = VT.orDefault(txt::LIST_WINDOW_TITLE, t.listTitle).substr(0, 6);
  t.errorTitle = VT.orDefault(txt::ERROR_WINDOW_TITLE, t.errorTitle).substr(0, 6);
  t.infoTitle = VT.orDefault(txt::INFO_WINDOW_TITLE, t.infoTitle).substr(0, 6);
  t.printerNotReady = VT.orDefault(txt::PRINTER_NOT_READY, t.printerNotReady);
  t.printoutFailed = VT.orDefault(txt::PRINTOUT_FAILED, t.printoutFailed);
  t.printedTo = VT.orDefault(txt::PRINTED_TO, t.printedTo);
  t.pickMore = VT.orDefault(txt::PICK_NUMBER_MORE, t.pickMore);
  t.pickLast = VT.orDefault(txt::PICK_NUMBER, t.pickLast);
  if (!VT[txt::SHELL_RETURN].empty())
    t.shellReturn = VT[txt::SHELL_RETURN] + VT[txt::SHELL_RETURN_END];
  t.shellNotFound = VT.orDefault(txt::SHELL_NOT_FOUND, t.shellNotFound);
  t.shellNoMemory = VT.orDefault(txt::SHELL_NO_MEMORY, t.shellNoMemory);
  t.shellFailed = VT.orDefault(txt::SHELL_BAD_FORMAT, t.shellFailed);
  if (!VT[txt::SCREEN_TOO_SMALL].empty())
    app.ui.con.terminal().setTooSmallNotice(VT[txt::SCREEN_TOO_SMALL]);
  // F1 opens the help of the screen when the language file has the help texts; without them
  // F1 stays an ordinary function key.
  if (!VT[txt::HELP_MENU].empty())
    app.ui.kit.help = [&app](HelpTopic topic) { showHelp(app, topic); };
  else
    app.ui.kit.help = nullptr;
}

namespace {

// The exit prompt after Esc: leave, export, view a player, or go on.
void exitPrompt(App& app) {
  Ui& ui = app.ui;
  ui.con.GOTOXY(1, 3);
  CLREOSC(ui);
  ui.con.write(app.VT[txt::EXIT_PROMPT]);
  VULDEF(ui);
  {
    HelpTextScope help(ui.kit, txt::HELP_Q_EXIT);
    INPUT(ui, 0, 0, 1, 0, 1);
  }
  RECINVOER& in = ui.io.INVOER;
  const char stop = answerLetter(app, txt::EXIT_STOP_LETTER, 'J');
  const char exportGames = answerLetter(app, txt::EXIT_EXPORT_LETTER, 'E');
  const char player = answerLetter(app, txt::EXIT_PLAYER_LETTER, 'Y');
  if (in.KODE == KODETYPE::ESC) {
    in.KODE = KODETYPE::NORM;
  } else if (in.TEKEN == stop) {
    in.KODE = KODETYPE::ESC;
  } else if (in.TEKEN == exportGames || in.TEKEN == player) {
    if (in.TEKEN == exportGames)
      RATING(app);
    else
      BEKIJKSPELER(app, &HAALNAAM);
    // Back to the menu, whatever key ended the export's or the view's last field.
    in.KODE = KODETYPE::NORM;
  }
}

}  // namespace

std::string startModules(App& app, const StartOptions& opt) {
  Ui& ui = app.ui;
  // The language texts: the file of the current folder, else the one beside the program.
  LanFile lan = LEESLAN(app.VT, ui.os, opt.language, {opt.binaryDir, opt.shareDir});
  applyLanguage(app);
  // The key reader, the screen library, the menu, the globals, the screen stack and the list.
  ui.kit.MOUSED = ui.con.terminal().hasMouse();
  ui.kit.HORIZ_SENSITIVITY = 1;
  initIolib(ui);
  app.menu.PM = defaultMenuDisplay(ui.con.LASTMODE() != 7);
  app.menu.PM.SCREENNO = 1;
  app.menu.PM.GAP = 2;
  app.menu.PM.ALLOWESC = 1;
  app.menu.PM.REMOVEMENU = 1;
  app.g.EXTENSIE = ".K60";
  app.g.FORMAAT = "*" + app.g.EXTENSIE.str();
  initPopup(ui);
  ui.sel = SelectList{};
  return lan.status == LanFile::Status::NoFile ? std::string() : lan.path;
}

void OPSTARTSCHERM(App& app, std::string_view arg) {
  Ui& ui = app.ui;
  Console& con = ui.con;
  con.CLRSCR();
  con.GOTOXY(18, 10);
  con.write(box::DOUBLE_TOP_LEFT);
  STREEP(ui, box::DOUBLE_RULE, 42);
  con.GOTOXY(61, 10);
  con.write(box::DOUBLE_TOP_RIGHT);
  for (int y = 11; y <= 20; ++y) {
    con.GOTOXY(18, y);
    con.write(box::DOUBLE_BAR);
    con.GOTOXY(61, y);
    con.write(box::DOUBLE_BAR);
  }
  con.GOTOXY(18, 21);
  con.write(box::DOUBLE_FOOT_LEFT);
  STREEP(ui, box::DOUBLE_RULE, 42);
  con.write(box::DOUBLE_FOOT_RIGHT);
  con.GOTOXY(20, 12);
  HVIN(ui);
  con.write(app.VT[txt::START_TITLE] + app.g.VERNUM.str());
  HVUIT(ui);
  if (arg == "D" || arg == "d") {
    con.GOTOXY(20, 18);
    con.write(app.VT[txt::START_PRINTER_CODES]);
  }
  if (arg == "M") ui.io.COLOR = false;
  int x = 0, y = 0;
  WINFOIN(ui, app.VT[txt::START_PRESS_A_KEY], x, y);
  GETKEY(ui);
  while (con.KEYPRESSED()) GETKEY(ui);
  WINFOUIT(ui);
}

void statusScreen(App& app) {
  const Globals& g = app.g;
  const DAMKOMP60& b = g.B;
  const bool sub = g.SUBNR >= 1 && g.SUBNR <= AANTAL_SUB;
  const Texts& VT = app.VT;
  statusLine(app, 11, txt::STATUS_SUB,
             sub ? g.A.SUBKOMP[g.SUBNR].NAAM.str() : VT[txt::OLD_LIST_NAME]);
  std::string kind;
  if (sub) {
    const SUBHOOFD60& h = g.A.SUBKOMP[g.SUBNR];
    kind = h.TELKOMP
               ? VT[txt::KIND_TOTALS] + rightAligned(h.TELVAN, 2) + "-" + rightAligned(h.TELTOT, 2)
               : VT[txt::KIND_ORDINARY];
  }
  statusLine(app, 12, txt::STATUS_KIND, kind);
  statusLine(app, 13, txt::STATUS_SORTED, VT.yesNo(b.GESORTEERD));
  statusLine(app, 14, txt::STATUS_SYSTEM, systemName(VT, b.SOORTKOMP));
  std::string points;
  if (const std::optional<ScoringSystem> system = scoringSystem(b.SOORTKOMP)) {
    switch (*system) {
      case ScoringSystem::Points:
      case ScoringSystem::Swiss:
        points = number(b.PUNTWINST) + "-" + number(b.PUNTREMISE) + "-" + number(b.PUNTVERLIES);
        break;
      case ScoringSystem::Keizer:
        points = number(b.KEIZERWRDWINST) + "-" + number(b.KEIZERWRDREMISE) + "-" +
                 number(b.KEIZERWRDVERLIES) + "-" + number(b.KEIZERWRDNIETSPEEL);
        break;
      case ScoringSystem::Moyenne:
        points = number(b.MOYWRDEIGEN) + "-" + number(b.MOYWRDTEG) + " " + VT.yesNo(b.MOYTEGWEGEN);
        break;
    }
  }
  statusLine(app, 15, txt::STATUS_POINT_VALUES, points);
  statusLine(app, 16, txt::STATUS_MIN_GAMES, number(b.MINWED));
  app.ui.con.write(VT[txt::STATUS_FEWER_GAMES]);
}

namespace {

// Where the printout of the operation before went, once, on row 25 of the menu's screen.
void showPrintedNote(Ui& ui) {
  if (ui.printedNote.empty()) return;
  const int x = ui.con.WHEREX(), y = ui.con.WHEREY();
  ui.con.GOTOXY(1, SCREEN_ROWS);
  ui.con.CLREOL();
  ui.con.write(ui.printedNote);
  ui.printedNote.clear();
  ui.con.GOTOXY(x, y);
}

}  // namespace

void menuPass(App& app, char& ANTWOORD) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  MenuState& m = app.menu;
  // Between operations the state is whole: a hang-up from here on writes this state, and one
  // during the operation the same (never a record the operation has not finished).
  commitState(g);
  VIDSTD(ui);
  KOP(app, app.VT[txt::MAIN_TITLE]);
  if (g.SUBNR > 0) {
    statusScreen(app);
    showPrintedNote(ui);
    discardWaitingKeys(ui);
    DEFINEMENU(app);
    ANTWOORD = ' ';
    PULL_MENU(ui.kit, m.THEMENU, m.PM, m.HOOFDKEUZE, m.SUBKEUZE);
    dispatchFull(app, ANTWOORD);
  } else {
    showPrintedNote(ui);
    DEFINEKLEINMENU(app);
    m.HOOFDKEUZE = 1;
    m.SUBKEUZE = 0;
    ANTWOORD = ' ';
    PULL_MENU(ui.kit, m.THEMENU, m.PM, m.HOOFDKEUZE, m.SUBKEUZE);
    dispatchSmall(app);
  }
  m.SUBKEUZE = 0;
  // The operation has finished: what it completed is the state a hang-up writes.
  commitState(g);
  KODETYPE& kode = ui.io.INVOER.KODE;
  if (kode == KODETYPE::ESC) exitPrompt(app);
  // Each printout goes to the printer as soon as its operation is done.
  endPrintout(ui);
  if (kode == KODETYPE::F2) kode = KODETYPE::ESC;
  if (kode == KODETYPE::ESC && g.SUBNR > 0) STOPPEN(app);
  m.HOOFDKEUZE = 1;
  m.SUBKEUZE = 0;
}

void mainLoop(App& app) {
  Ui& ui = app.ui;
  Globals& g = app.g;
  const KODETYPE& kode = ui.io.INVOER.KODE;
  do {
    ui.con.CLRSCR();
    readToday(app);
    emptyState(app);
    g.DELNR = 0;
    g.PASVORNOTAAN = true;
    g.SUBNR = 0;
    g.B.TABELTELLER = 1;
    app.menu.HOOFDKEUZE = 1;
    app.menu.SUBKEUZE = 0;
    VULDEF(ui);
    char ANTWOORD = ' ';
    releaseClosedLock(app);
    do {
      menuPass(app, ANTWOORD);
      releaseClosedLock(app);
    } while (ANTWOORD != 'S' && kode != KODETYPE::ESC);
  } while (kode != KODETYPE::ESC);
}

void saveOnSessionEnd(App& app) { saveOnHangup(app); }

ShellExit runProgram(App& app, const StartOptions& opt) {
  ShellExit out;
  Ui& ui = app.ui;
  out.languageFile = startModules(app, opt);
  out.noLanguageFile = out.languageFile.empty();
  try {
    setPrinterStrings(app.g, opt.arg == "D" || opt.arg == "d");
    INVUIT(ui);
    OPSTARTSCHERM(app, opt.arg);
    LEES_INSTELLING(app);
    HVUIT(ui);
    INVUIT(ui);
    mainLoop(app);
    ui.con.CLRSCR();
    ui.con.flush();
    out.notWritten = app.g.unwritten;
  } catch (const MenuFatal& e) {
    out.status = 1;
    out.fatal = e.what();
  } catch (const SessionGone&) {
    out.status = 1;
    try {
      saveOnSessionEnd(app);
    } catch (const SessionGone&) {
      // A question asked while saving cannot be answered any more.
    }
    out.notWritten = app.g.unwritten;
  }
  // Leaving with files that could not be written is not a success.
  if (!out.notWritten.empty() && out.status == 0) out.status = 1;
  // Whatever was due is written: the competition is free for others.
  releaseLock(app.g);
  return out;
}

}  // namespace dam
