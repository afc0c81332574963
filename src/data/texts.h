// The table of 500 language texts, loaded once at start-up from MIRADOLE.TXT.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/pascal.h"

namespace dam {

constexpr int TOTAALLAN = 500;
using TEKSTSTRING = PString<40>;

struct Texts {
  Arr<TEKSTSTRING, 1, TOTAALLAN> VT;
  // Text n as bytes; an unknown number reads as empty.
  std::string operator[](long n) const { return (n >= 1 && n <= TOTAALLAN) ? VT[n].str() : std::string(); }
};

}  // namespace dam
