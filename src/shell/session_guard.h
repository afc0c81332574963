// A terminal that stops waiting for keys once the session has gone: the flag is set by the
// hang-up and termination signals, and every key wait then throws SessionGone, so that the shell
// can save what is loaded before the program ends.
#pragma once

#include <csignal>

#include "shell/shell.h"
#include "ui/console/terminal.h"

namespace dam {

class SessionGuard : public Terminal {
 public:
  SessionGuard(Terminal& inner, const volatile std::sig_atomic_t& gone)
      : inner(inner), gone(gone) {}

  void show(const Cells& cells, int x, int y, bool cursorVisible) override {
    inner.show(cells, x, y, cursorVisible);
  }
  std::optional<InputEvent> poll(int timeoutMs) override {
    check();
    auto e = inner.poll(timeoutMs);
    check();
    return e;
  }
  void bell() override { inner.bell(); }
  int lastMode() const override { return inner.lastMode(); }
  bool hasMouse() const override { return inner.hasMouse(); }
  void setTooSmallNotice(const std::string& text) override { inner.setTooSmallNotice(text); }
  void suspend() override { inner.suspend(); }
  void resume() override { inner.resume(); }

 private:
  void check() const {
    if (gone != 0) throw SessionGone{};
  }
  Terminal& inner;
  const volatile std::sig_atomic_t& gone;
};

}  // namespace dam
