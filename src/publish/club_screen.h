// The club screen: one page for a TV or projector in the club room that shows, in large type,
// each group in turn: the pairs of the round being played and the standings.
#pragma once

#include <string>
#include <vector>

#include "platform/os.h"
#include "publish/publish.h"
#include "texts/texts.h"

namespace dam {

// The page screen.html: a section per group, shown one after the other (every `seconds`), each
// sized to fill a 16:9 screen without scrolling. Without scripts the sections take turns by
// themselves (CSS); the server's script keeps the turn when it brings the page up to date.
// The names shown and the page's language are those of `options`.
std::string clubScreenPage(const PublishInput& in, const Texts& VT, const PublishOptions& options,
                           int seconds = 15);

}  // namespace dam
