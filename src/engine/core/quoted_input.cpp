#include "engine/core/quoted_input.h"

#include <fmt/format.h>

namespace quiver::engine {

std::string QuoteInput(std::string_view text) {
    if (text.size() <= kMaxQuotedInput) {
        return fmt::format("\"{}\"", text);
    }
    std::size_t cut = kMaxQuotedInput;
    // Back to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return fmt::format("\"{}\"... ({} bytes in all)", text.substr(0, cut), text.size());
}

}  // namespace quiver::engine
