// The line end of the printer; numbers in columns come from the base text layer.
#pragma once

#include <string_view>

#include "base/number_format.h"

namespace dam {

// Every printed line ends with carriage return and line feed.
inline constexpr std::string_view kCrLf = "\r\n";

}  // namespace dam
