// The club screen: one page for a TV or projector in the club room that shows, in large type,
// each group in turn: the pairs of the round being played and the standings.
#pragma once

#include <string>
#include <vector>

#include "data/texts.h"
#include "platform/os.h"
#include "publish/publish.h"

namespace dam {

// The round of a group that is being played: the newest stored round while one of its games
// has no result yet; round 0 when there is none.
struct RoundInPlay {
  int round = 0;
  std::vector<std::array<uint8_t, 2>> pairs;  // white, black
  std::vector<int> out;                       // players of the group in no pair (bye, absent)
};
RoundInPlay roundInPlay(const PublishedGroup& g);

// The page screen.html: a section per group, shown one after the other (every `seconds`), each
// sized to fill a 16:9 screen without scrolling. Without scripts the sections take turns by
// themselves (CSS); the server's script keeps the turn when it brings the page up to date.
std::string clubScreenPage(const PublishInput& in, const Texts& VT, const platform::DateTime& made,
                           int seconds = 15);

}  // namespace dam
