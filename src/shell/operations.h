// The operations the menu and the main loop call that belong to the other subsystems and are not
// there yet. Each does nothing but return; as a subsystem takes one over, the call in the shell
// moves to that subsystem's own function of the same name and its line here goes.
#pragma once

#include <cstdint>

#include "app.h"

namespace dam::pending {

// Opening, switching, closing and converting competitions.
void LADEN(App& app);
void WISSELKOMP(App& app);
void STOPPEN(App& app);
void CONVERTEREN(App& app);

// Sub-competition settings and players.
void MUTSUBKOMP(App& app, uint8_t nieuw);
void VOERNAAM(App& app, uint8_t a, uint8_t b);
void INVOEGNAAM(App& app);
void DELNAAM(App& app);

// Results, consolidation, the previous ranking list and the export.
void INVWED(App& app);
void BARRAGEINVOER(App& app);
void INVMATRIX(App& app);
void KONSOLIDATIE(App& app);
void OUDLIJST(App& app);
void RATING(App& app);

// Pairings.
void MAAKROOSTER(App& app);
void STANDROOSTER(App& app);
void MUTEERROOSTER(App& app);

// Reports and the player view.
void BEELDPRINT(App& app, uint8_t soort, uint8_t breedte);
void PRINTERSTAND(App& app, uint8_t soort, uint8_t breedte);
void SERIEPRINT(App& app);
void PRINTRONDES(App& app);
void VOORTSCHRIJDING(App& app);
void BEKIJKSPELER(App& app);

}  // namespace dam::pending
