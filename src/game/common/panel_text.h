#pragma once

#include <string_view>

#include <fmt/format.h>

#include "engine/core/handle.h"

namespace quiver::engine {
class Text;
}  // namespace quiver::engine

namespace quiver::game {

/// What the result panels, the level pages and the head-up display do with their labels and
/// page reports; a label or an analytics bridge the scene lacks is skipped.

/// Sets the label's text.
void SetLabel(const engine::Handle<engine::Text>& label, std::string_view text);

/// A page name, kept on the stack so a panel showing up allocates nothing.
using PageName = fmt::basic_memory_buffer<char, 64>;

/// Reports the page `prefix` + level number (in decimal) to the analytics bridge and returns
/// that text.
PageName ReportLevelPage(std::string_view prefix, int level);

}  // namespace quiver::game
