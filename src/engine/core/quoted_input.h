#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quiver::engine {

/// The most of one outside input (a word of a script, an option's value, a name in a scene
/// file) that a message repeats.
constexpr std::size_t kMaxQuotedInput = 200;

/// `text` in double quotes as a message shows it: whole when short, else its first
/// kMaxQuotedInput bytes (not splitting a UTF-8 character) and how long it was:
/// "1234..."... (5242880 bytes in all).
std::string QuoteInput(std::string_view text);

}  // namespace quiver::engine
