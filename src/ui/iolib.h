// The screen library: display modes, clock, key wait, lines, clearing; the state of the field
// editor (INVOER, DEFAULT) lives here too.
#pragma once

#include <cstdint>
#include <string>

#include "base/pascal.h"

namespace dam {

enum class KODETYPE : uint8_t {
  F1 = 0, F2, F3, F4, F5, F6, F7, F8, F9, F10,
  LINKS = 10, RECHTS, PAGEUP, PAGEDOWN, PLUS, MIN, ESC, NORM, DELETE, INSERT
};

struct RECINVOER {
  PString<80> TEKST;
  char TEKEN = '_';
  double WRDR = 0;
  int16_t WRDI = 0;
  uint8_t WRDB = 0;
  KODETYPE KODE = KODETYPE::NORM;
};

struct IoLib {
  RECINVOER INVOER;
  RECINVOER DEFAULT;
  bool SHOWCURSOR = true;
  bool SHOW_EERSTE = true;
  bool COLOR = true;
  bool INVERSE = false;
  bool HOOGVIDEO = false;
  uint8_t KLOKX = 71;
  uint8_t KLOKY = 1;
};

}  // namespace dam
