#pragma once

#include <string>

namespace quiver::engine {

/// The version of SDL the program runs on, "2.26.5" say.
std::string SdlVersion();

}  // namespace quiver::engine
