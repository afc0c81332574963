// The field editor INPUT and its helpers.
#pragma once

#include <cstdint>
#include <string_view>

#include "ui/ui.h"

namespace dam {

void INPUT(Ui& ui, uint8_t Y, uint8_t X, uint8_t LENGTE, uint8_t NUMERIEK, uint8_t VOLAFSLUIT);
void VULDEF(Ui& ui);
void AKKOORD(Ui& ui, char& antwoord);
// The confirmation of a step that destroys data, at the cursor: a one-character field showing
// `no`, finishing by itself. Only `yes` typed (either case) confirms; Esc, Enter, a command key
// and any other character do not. The key code is left NORM, so Esc here leaves nothing else.
bool confirmDestructive(Ui& ui, std::string_view yes, std::string_view no);
// Whether the character the last field ended with is the first letter of `answer` (a language
// text such as the yes or no letter), upper-cased; never for an empty text.
bool typedAnswer(const Ui& ui, std::string_view answer);
// A yes/no question at the cursor: a one-character field showing `deflt`, finishing by itself.
// The answer is the first letter of `yes` or of `no` in either case; any other character beeps
// and the same field is asked again. A key that ends the field without a character (Esc, a
// command key) ends the question; the caller reads INVOER as after INPUT.
void yesNoAnswer(Ui& ui, std::string_view deflt, std::string_view yes, std::string_view no);
double VALREAL(std::string_view s);
int16_t VALINTEGER(std::string_view s);
uint8_t VALBYTE(std::string_view s);

}  // namespace dam
