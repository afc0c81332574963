// The screen library: display modes, clock, key wait, rules, bell, clearing; and the stack of
// saved screens.
#pragma once

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "ui/ui.h"

namespace dam {

using STR1 = std::string;  // the empty text the mode routines return

// A set of key characters, as INTOETS takes it.
struct KARSET {
  std::bitset<256> bits;
  KARSET() = default;
  KARSET(std::initializer_list<uint8_t> cs) {
    for (auto c : cs) bits.set(c);
  }
  static KARSET of(std::string_view chars) {
    KARSET k;
    for (char c : chars) k.bits.set(static_cast<uint8_t>(c));
    return k;
  }
  bool has(uint8_t c) const { return bits.test(c); }
};

// Sets the module's start state (COLOR from the text mode, the normal attribute).
void initIolib(Ui& ui);
// Empties the stack of saved screens (its start state).
void initPopup(Ui& ui);

STR1 INVIN(Ui& ui);
STR1 INVUIT(Ui& ui);
STR1 HVIN(Ui& ui);
STR1 HVUIT(Ui& ui);
void VIDSTD(Ui& ui);
// Re-establishes the display mode of the given flags (inverse first, then high).
void restoreMode(Ui& ui, bool inverse, bool high);

void STREEP(Ui& ui, char c, int n);
void BEEP(Ui& ui);
void CLREOSC(Ui& ui);
// Text written at (x, y) in the current attribute.
void writeAt(Console& con, int x, int y, std::string_view s);

void KLOK(Ui& ui);
char INTOETS(Ui& ui, const KARSET& set);

// Push and pop ui.popup.SCHERMPTR: the whole screen with the cursor. The mode flags and the
// current attribute are not touched; an empty stack pops nothing.
void STORESCREEN(Ui& ui);
void RESTORESCREEN(Ui& ui);

}  // namespace dam
