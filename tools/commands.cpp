/*
 * Keeps the sub-command table in a function-local static, built at first use.
 */
#include "commands.h"

namespace dam::tool {

// Register objects in other files call this during static initialisation, in no set order between
// files; a plain global map might not be constructed yet.
std::map<std::string, Command>& commands() {
  static std::map<std::string, Command> all;
  return all;
}

}  // namespace dam::tool
