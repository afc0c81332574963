// The full standings of a range of sub-competitions printed in one run.
#pragma once

#include <functional>

#include "app.h"

namespace dam {

// What is shown on the screen for each sub-competition while its standings print (the cross
// table, drawn once without waiting for keys). Empty: nothing is drawn.
using SeriesScreen = std::function<void(App&)>;

// Asks for the first and the last sub-competition of the series, then for every one in use in
// that range loads it, shows it with `screen`, prints its full standings with cross table and
// writes it back. Afterwards the sub-competition that was loaded before is loaded again (a
// previous ranking list that was on view is put back as it was).
void SERIEPRINT(App& app, const SeriesScreen& screen = {});

}  // namespace dam
