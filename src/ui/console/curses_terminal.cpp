// The ncursesw backend. This is the only file that includes the curses header: its macros
// (clear, move, refresh, OK, ...) stay here.
#include "ui/console/curses_terminal.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/cp437.h"
#include "ui/console/keys.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

namespace dam {

// PC colour numbers in curses order: PC has blue at 1 and red at 4, cyan at 3 and brown
// (dark yellow) at 6; curses the other way round.
static constexpr std::array<int, 8> kPcToCurses = {COLOR_BLACK,  COLOR_BLUE, COLOR_GREEN,
                                                   COLOR_CYAN,   COLOR_RED,  COLOR_MAGENTA,
                                                   COLOR_YELLOW, COLOR_WHITE};

TermLook termLook(uint8_t attr, ColourDepth depth) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  TermLook t;
  t.blink = (attr & 0x80) != 0;
  if (depth == ColourDepth::Mono) {
    // The monochrome adapter's attributes: 07 normal, 0F bold, 70 reverse, 78 reverse and bold,
    // 01 underlined, 00 invisible. A coloured background reads as reverse.
    t.bold = (fg & 0x08) != 0;
    if (bg != 0)
      t.reverse = true;
    else if ((fg & 7) == 0)
      t.hidden = true;
    else if ((fg & 7) == 1)
      t.underline = true;
    return t;
  }
  t.bg = kPcToCurses[bg];
  if (depth == ColourDepth::Sixteen) {
    t.fg = kPcToCurses[fg & 7] + (fg & 8);
  } else {
    t.fg = kPcToCurses[fg & 7];
    t.bold = (fg & 8) != 0;
  }
  return t;
}

static_assert(ckey::DOWN == KEY_DOWN && ckey::UP == KEY_UP && ckey::LEFT == KEY_LEFT &&
                  ckey::RIGHT == KEY_RIGHT && ckey::HOME == KEY_HOME &&
                  ckey::BACKSPACE == KEY_BACKSPACE && ckey::F0 == KEY_F0 && ckey::DC == KEY_DC &&
                  ckey::IC == KEY_IC && ckey::NPAGE == KEY_NPAGE && ckey::PPAGE == KEY_PPAGE &&
                  ckey::ENTER == KEY_ENTER && ckey::A1 == KEY_A1 && ckey::A3 == KEY_A3 &&
                  ckey::B2 == KEY_B2 && ckey::C1 == KEY_C1 && ckey::C3 == KEY_C3 &&
                  ckey::BTAB == KEY_BTAB && ckey::END == KEY_END && ckey::FIND == KEY_FIND &&
                  ckey::SELECT == KEY_SELECT && ckey::MOUSE == KEY_MOUSE &&
                  ckey::RESIZE == KEY_RESIZE,
              "key codes of the curses library");

namespace {

constexpr int kEscDelayMs = 25;
constexpr int kSliceMs = 50;  // longest single wait, so that an interruption is seen soon

// What a fatal signal needs to put the terminal back: prepared while the session is up, used
// by the handler with async-signal-safe calls only. A signal handler can reach nothing else,
// so this one record is process-wide.
struct SignalRestore {
  char bytes[512] = {};
  std::size_t len = 0;
  int outFd = -1, inFd = -1;
  termios tio{};
  bool haveTio = false;
  volatile std::sig_atomic_t armed = 0;
  volatile std::sig_atomic_t shellRunning = 0;
};
SignalRestore gRestore;

constexpr std::array<int, 7> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
                                              SIGILL,  SIGINT,  SIGQUIT};

extern "C" void restoreOnSignal(int sig);

void armHandler(int sig, struct sigaction* old) {
  struct sigaction sa {};
  sa.sa_handler = restoreOnSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = static_cast<int>(SA_RESETHAND | SA_NODEFER);
  ::sigaction(sig, &sa, old);
}

extern "C" void restoreOnSignal(int sig) {
  // Ctrl-C typed in the command shell is the shell's business, not a reason to end the program.
  if (gRestore.shellRunning && (sig == SIGINT || sig == SIGQUIT)) {
    armHandler(sig, nullptr);
    return;
  }
  if (gRestore.armed) {
    gRestore.armed = 0;
    if (gRestore.len > 0) {
      ssize_t r = ::write(gRestore.outFd, gRestore.bytes, gRestore.len);
      (void)r;
    }
    if (gRestore.haveTio) ::tcsetattr(gRestore.inFd, TCSANOW, &gRestore.tio);
  }
  // Installed with SA_RESETHAND: the default action follows.
  ::raise(sig);
}

void appendCap(std::string& s, const char* name) {
  char* v = tigetstr(name);
  if (v != nullptr && v != reinterpret_cast<char*>(-1)) s += v;
}

bool utf8Ctype() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

// The cells are Unicode on the terminal; the character type must be UTF-8 for that. Only the
// character type is taken from the environment: numbers keep their C form everywhere.
void useUtf8() {
  std::setlocale(LC_CTYPE, "");
  if (utf8Ctype()) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "en_US.utf8"})
    if (std::setlocale(LC_CTYPE, name) && utf8Ctype()) return;
}

class CursesTerminal;
CursesTerminal* gActive = nullptr;  // the one session; exit() puts its terminal back
void restoreAtExit();

class CursesTerminal final : public Terminal {
 public:
  explicit CursesTerminal(const CursesOptions& o);
  ~CursesTerminal() override;
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  void show(const Cells& cells, int x, int y, bool cursorVisible) override;
  std::optional<InputEvent> poll(int timeoutMs) override;
  void bell() override { ::beep(); }
  int lastMode() const override { return depth == ColourDepth::Mono ? 7 : 3; }
  bool hasMouse() const override { return mouse; }
  void setTooSmallNotice(const std::string& text) override {
    tooSmallText = text;
    if (tooSmall) drawNotice();
  }
  void suspend() override;
  void resume() override;

  void endSession();

 private:
  struct Look {
    attr_t attrs = A_NORMAL;
    short pair = 0;
    bool hidden = false;
  };

  void setUpColours(bool forceMonochrome);
  void draw();
  void drawNotice();
  void measure();
  bool interrupted() const { return opts.interrupted && *opts.interrupted; }
  int readUnit(int ms);
  std::optional<InputEvent> mouseEvent();
  void installSignalHandlers();
  void removeSignalHandlers();

  CursesOptions opts;
  SCREEN* scr = nullptr;
  bool active = false;
  bool suspended = false;
  ColourDepth depth = ColourDepth::Mono;
  bool mouse = false;
  bool altScreen = false;  // the terminal keeps the program's screen apart from the shell's
  std::array<Look, 256> looks{};
  std::array<wchar_t, 256> glyphs{};

  Cells want{};   // what the program shows
  Cells drawn{};  // what the curses screen holds
  bool drawnValid = false;
  int curX = 1, curY = 1;
  bool curVisible = true;
  int drawnX = 0, drawnY = 0;  // where the cursor was last put
  int cursorState = -1;        // what curs_set was last given
  int rows = 0, cols = 0;
  bool tooSmall = false;
  std::string tooSmallText = "Terminal too small: 80x25 needed, now ";
  std::vector<int> pending;  // units read but not yet decoded
  uint8_t spelledNext = 0;   // the second letter of a character typed as two (Ĳ: the J)
  std::array<struct sigaction, kFatalSignals.size()> oldActions{};
  bool handlersInstalled = false;
};

CursesTerminal::CursesTerminal(const CursesOptions& o) : opts(o) {
  if (gActive) throw std::runtime_error("the terminal is already in use");
  useUtf8();
  std::FILE* out = opts.out ? opts.out : stdout;
  std::FILE* in = opts.in ? opts.in : stdin;
  const bool realTty = !opts.out && !opts.in;
  if (realTty && (!::isatty(::fileno(stdin)) || !::isatty(::fileno(stdout))))
    throw std::runtime_error("damclub needs a terminal (standard input and output)");

  if (realTty) {
    gRestore.inFd = ::fileno(in);
    gRestore.outFd = ::fileno(out);
    gRestore.haveTio = ::tcgetattr(gRestore.inFd, &gRestore.tio) == 0;
  }
  scr = newterm(opts.termType, out, in);
  if (!scr) {
    const char* t = opts.termType ? opts.termType : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type '") + (t ? t : "") + "'");
  }
  set_term(scr);
  active = true;
  gActive = this;
  {
    char* cup = tigetstr("cup");
    if (cup == nullptr || cup == reinterpret_cast<char*>(-1)) {
      endSession();
      throw std::runtime_error("the terminal cannot put the cursor where it is wanted (TERM)");
    }
  }
  static const bool atExitRegistered = (std::atexit(restoreAtExit), true);
  (void)atExitRegistered;

  if (opts.rows > 0 && opts.cols > 0) resize_term(opts.rows, opts.cols);
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Z are keys like any other; nothing is lost by a slip
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  leaveok(stdscr, FALSE);
  set_escdelay(kEscDelayMs);

  setUpColours(opts.forceMonochrome);
  for (int c = 0; c < 256; ++c) {
    const wchar_t u = static_cast<wchar_t>(cp437ToUnicode(static_cast<uint8_t>(c)));
    glyphs[static_cast<std::size_t>(c)] = ::wcwidth(u) == 1 ? u : L'?';
  }

  mouseinterval(0);  // a press is reported at once, not held back to find clicks
  const mmask_t wanted = BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED;
  mouse = mousemask(wanted, nullptr) != 0;

  if (realTty) {
    std::string s;
    appendCap(s, "sgr0");
    appendCap(s, "cnorm");
    appendCap(s, "rmkx");
    if (mouse) s += "\x1b[?1000l\x1b[?1002l\x1b[?1006l";
    appendCap(s, "rmcup");
    gRestore.len = std::min(s.size(), sizeof gRestore.bytes);
    std::memcpy(gRestore.bytes, s.data(), gRestore.len);
    gRestore.armed = 1;
    installSignalHandlers();
  }
  {
    char* ca = tigetstr("smcup");
    altScreen = ca != nullptr && ca != reinterpret_cast<char*>(-1) && *ca != '\0';
  }
  measure();
  werase(stdscr);
}

CursesTerminal::~CursesTerminal() { endSession(); }

void CursesTerminal::endSession() {
  if (!active) return;
  active = false;
  gRestore.armed = 0;
  gRestore.shellRunning = 0;
  removeSignalHandlers();
  if (!suspended) endwin();
  delscreen(scr);
  scr = nullptr;
  if (gActive == this) gActive = nullptr;
}

void restoreAtExit() {
  if (gActive) gActive->endSession();
}

void CursesTerminal::installSignalHandlers() {
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    armHandler(kFatalSignals[i], &oldActions[i]);
  handlersInstalled = true;
}

void CursesTerminal::removeSignalHandlers() {
  if (!handlersInstalled) return;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    struct sigaction current {};
    ::sigaction(kFatalSignals[i], nullptr, &current);
    // Put back what was there, unless somebody else has taken the signal over meanwhile.
    if (current.sa_handler == restoreOnSignal)
      ::sigaction(kFatalSignals[i], &oldActions[i], nullptr);
  }
  handlersInstalled = false;
}

void CursesTerminal::setUpColours(bool forceMonochrome) {
  // Light grey on black, the plain text of the PC, takes pair 0 (the terminal's default colours
  // set to it); black on black takes that combination's number. So 8 x 8 colours fit in 64 pairs.
  depth = ColourDepth::Mono;
  if (!forceMonochrome && has_colors() && start_color() == OK) {
    if (COLORS >= 16 && COLOR_PAIRS >= 128)
      depth = ColourDepth::Sixteen;
    else if (COLORS >= 8 && COLOR_PAIRS >= 64)
      depth = ColourDepth::Eight;
    if (depth != ColourDepth::Mono) assume_default_colors(COLOR_WHITE, COLOR_BLACK);
  }
  for (int a = 0; a < 256; ++a) {
    const TermLook t = termLook(static_cast<uint8_t>(a), depth);
    Look& l = looks[static_cast<std::size_t>(a)];
    l.attrs = A_NORMAL;
    if (t.bold) l.attrs |= A_BOLD;
    if (t.reverse) l.attrs |= A_REVERSE;
    if (t.underline) l.attrs |= A_UNDERLINE;
    if (t.blink) l.attrs |= A_BLINK;
    l.hidden = t.hidden;
    if (depth != ColourDepth::Mono) {
      const int fg = depth == ColourDepth::Sixteen ? (a & 0x0F) : (a & 0x07);
      const int bg = (a >> 4) & 0x07;
      const int span = depth == ColourDepth::Sixteen ? 16 : 8;
      int pair = bg * span + fg;
      if (pair == 7)
        pair = 0;
      else if (pair == 0)
        pair = 7;
      l.pair = static_cast<short>(pair);
      if (pair != 0) init_pair(l.pair, static_cast<short>(t.fg), static_cast<short>(t.bg));
    }
  }
}

void CursesTerminal::measure() {
  getmaxyx(stdscr, rows, cols);
  tooSmall = rows < SCREEN_ROWS || cols < SCREEN_COLS;
}

void CursesTerminal::drawNotice() {
  werase(stdscr);
  // The notice is code page 437 text like everything on the screen.
  const std::string text = tooSmallText + std::to_string(cols) + "x" + std::to_string(rows);
  std::wstring wide;
  for (char c : text) wide += glyphs[static_cast<uint8_t>(c)];
  mvaddnwstr(0, 0, wide.c_str(), std::max(cols, 1));
  if (cursorState != 0) {
    curs_set(0);
    cursorState = 0;
  }
  wnoutrefresh(stdscr);
  doupdate();
  drawnValid = false;
}

void CursesTerminal::draw() {
  if (suspended) return;
  if (tooSmall) {
    drawNotice();
    return;
  }
  bool changed = !drawnValid;
  for (int i = 0; i < SCREEN_COLS * SCREEN_ROWS; ++i) {
    const Cell c = want[static_cast<std::size_t>(i)];
    if (drawnValid && c == drawn[static_cast<std::size_t>(i)]) continue;
    changed = true;
    const Look& l = looks[c.attr];
    wchar_t wc[2] = {l.hidden ? L' ' : glyphs[c.ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, wc, l.attrs, l.pair, nullptr);
    mvwadd_wch(stdscr, i / SCREEN_COLS, i % SCREEN_COLS, &cc);  // ERR in the last corner only
    drawn[static_cast<std::size_t>(i)] = c;
  }
  drawnValid = true;
  const int wantCursor = curVisible ? 1 : 0;
  if (!changed && drawnX == curX && drawnY == curY && cursorState == wantCursor) return;
  drawnX = curX;
  drawnY = curY;
  wmove(stdscr, curY - 1, curX - 1);
  if (cursorState != wantCursor) {
    curs_set(wantCursor);
    cursorState = wantCursor;
  }
  wnoutrefresh(stdscr);
  doupdate();
}

void CursesTerminal::show(const Cells& cells, int x, int y, bool cursorVisible) {
  want = cells;
  curX = std::clamp(x, 1, SCREEN_COLS);
  curY = std::clamp(y, 1, SCREEN_ROWS);
  curVisible = cursorVisible;
  draw();
}

int CursesTerminal::readUnit(int ms) {
  wtimeout(stdscr, ms);
  errno = 0;
  return wgetch(stdscr);
}

std::optional<InputEvent> CursesTerminal::mouseEvent() {
  MEVENT ev;
  if (getmouse(&ev) != OK) return std::nullopt;
  // The screen stands in the top left corner of the terminal: its cell under the pointer.
  const bool onScreen = ev.x >= 0 && ev.x < SCREEN_COLS && ev.y >= 0 && ev.y < SCREEN_ROWS;
  const auto x = static_cast<uint8_t>(onScreen ? ev.x + 1 : 0);
  const auto y = static_cast<uint8_t>(onScreen ? ev.y + 1 : 0);
  if (ev.bstate & (BUTTON1_PRESSED | BUTTON1_CLICKED)) return InputEvent::mouse(MOUSE_LEFT, x, y);
  if (ev.bstate & (BUTTON3_PRESSED | BUTTON3_CLICKED)) return InputEvent::mouse(MOUSE_RIGHT, x, y);
  if (ev.bstate & BUTTON4_PRESSED) return InputEvent::mouse(MOUSE_UP);
  if (ev.bstate & BUTTON5_PRESSED) return InputEvent::mouse(MOUSE_DOWN);
  return std::nullopt;
}

std::optional<InputEvent> CursesTerminal::poll(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const auto elapsedMs = [&] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
  };
  if (suspended) return std::nullopt;
  if (spelledNext != 0) {
    const InputEvent e = InputEvent::chr(spelledNext);
    spelledNext = 0;
    return e;
  }
  for (bool first = true;; first = false) {
    if (interrupted()) return std::nullopt;
    while (!pending.empty()) {
      const int front = pending.front();
      if (front == KEY_RESIZE || front == KEY_MOUSE) {
        pending.erase(pending.begin());
        if (front == KEY_RESIZE) {
          measure();
          clearok(curscr, TRUE);
          drawnValid = false;
          draw();
        } else if (auto e = mouseEvent(); e && !tooSmall) {
          return e;
        }
        continue;
      }
      KeyDecode d = decodeKey(pending, false);
      if (d.status == KeyDecode::Status::Incomplete) {
        const int more = readUnit(kEscDelayMs);
        if (more != ERR) {
          pending.push_back(more);
          continue;
        }
        d = decodeKey(pending, true);
      }
      pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(
                                                           std::max<std::size_t>(d.used, 1)));
      // While the notice hides the screen, keys would act unseen: they are not taken.
      if (tooSmall) continue;
      if (d.status == KeyDecode::Status::Event) {
        spelledNext = d.then;
        return d.event;
      }
      if (d.status == KeyDecode::Status::Refused) ::beep();
    }
    const int left = timeoutMs < 0 ? kSliceMs : timeoutMs - elapsedMs();
    if (!first && timeoutMs >= 0 && left <= 0) return std::nullopt;
    const int wait = std::clamp(left, 0, kSliceMs);
    const auto before = Clock::now();
    const int ch = readUnit(wait);
    if (ch == ERR) {
      if (interrupted() || errno == EINTR) return std::nullopt;
      // Back long before its time with nothing: the input has gone (hang-up). Do not spin.
      const auto took =
          std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - before);
      if (wait >= 10 && took.count() < wait / 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait - took.count()));
      continue;
    }
    pending.push_back(ch);
  }
}

void CursesTerminal::suspend() {
  if (suspended || !active) return;
  gRestore.armed = 0;  // the shell has the terminal now
  gRestore.shellRunning = 1;
  endwin();
  suspended = true;
  // A terminal with a second screen has just put the one from before the program back; the
  // lines written above the cursor (what the shell escape says before it starts the shell)
  // are written there again, so that they stand above the shell's prompt.
  if (!altScreen) return;
  std::string text;
  for (int y = 0; y < curY - 1; ++y) {
    std::string line;
    for (int x = 0; x < SCREEN_COLS; ++x) {
      const Cell c = want[static_cast<std::size_t>(y * SCREEN_COLS + x)];
      line += looks[c.attr].hidden ? std::string(" ") : cp437ToUtf8(c.ch);
    }
    line.erase(line.find_last_not_of(' ') + 1);
    text += line + "\n";
  }
  std::FILE* out = opts.out ? opts.out : stdout;
  std::fwrite(text.data(), 1, text.size(), out);
  std::fflush(out);
}

void CursesTerminal::resume() {
  if (!suspended) return;
  suspended = false;
  gRestore.shellRunning = 0;
  reset_prog_mode();
  // The window may have changed size while the shell had it.
  winsize ws{};
  if (::ioctl(::fileno(opts.out ? opts.out : stdout), TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 &&
      ws.ws_col > 0 && (ws.ws_row != rows || ws.ws_col != cols))
    resizeterm(ws.ws_row, ws.ws_col);
  measure();
  if (mouse)
    mousemask(BUTTON1_PRESSED | BUTTON3_PRESSED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  gRestore.armed = gRestore.outFd >= 0 ? 1 : 0;
  cursorState = -1;
  clearok(curscr, TRUE);
  werase(stdscr);
  drawnValid = false;
  draw();
}

}  // namespace

std::unique_ptr<Terminal> makeCursesTerminal(const CursesOptions& options) {
  return std::make_unique<CursesTerminal>(options);
}

std::unique_ptr<Terminal> makeCursesTerminal(bool forceMonochrome) {
  CursesOptions o;
  o.forceMonochrome = forceMonochrome;
  return makeCursesTerminal(o);
}

}  // namespace dam
