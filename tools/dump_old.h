// damclub-tool dump for the files of the previous format: an old header (NAME.khf, 300 bytes),
// an old sub-competition (NAME.N, 5767 bytes) and an old totals file (NAME.KON, 5767 bytes).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dam::tool {

// True when `path` names an old-format file (by its name, and for NAME.N by its size); the JSON
// has then been printed, or the error reported, and `status` holds the exit status.
bool dumpOldFormat(const std::string& path, const std::vector<uint8_t>& bytes, bool all,
                   int& status);

}  // namespace dam::tool
