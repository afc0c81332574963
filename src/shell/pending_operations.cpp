// Placeholders for the operations of operations.h: each returns at once, leaving every record
// and the key code of the last field input as they were.
#include "shell/operations.h"

namespace dam::pending {

void LADEN(App&) {}
void WISSELKOMP(App&) {}
void STOPPEN(App&) {}
void CONVERTEREN(App&) {}

void MUTSUBKOMP(App&, uint8_t) {}
void VOERNAAM(App&, uint8_t, uint8_t) {}
void INVOEGNAAM(App&) {}
void DELNAAM(App&) {}

void INVWED(App&) {}
void BARRAGEINVOER(App&) {}
void INVMATRIX(App&) {}
void KONSOLIDATIE(App&) {}
void OUDLIJST(App&) {}
void RATING(App&) {}

void MAAKROOSTER(App&) {}
void STANDROOSTER(App&) {}
void MUTEERROOSTER(App&) {}

void BEELDPRINT(App&, uint8_t, uint8_t) {}
void PRINTERSTAND(App&, uint8_t, uint8_t) {}
void SERIEPRINT(App&) {}
void PRINTRONDES(App&) {}
void VOORTSCHRIJDING(App&) {}
void BEKIJKSPELER(App&) {}

}  // namespace dam::pending
