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

/// Where reported pages go: the analytics bridge, which lives above this folder and is connected
/// once, when the game's types are registered. Unconnected, a report goes nowhere.
using PageSink = void (*)(std::string_view page);
void ConnectPageSink(PageSink sink);

/// Reports the page `prefix` + level number (in decimal) to the page sink and returns that text.
PageName ReportLevelPage(std::string_view prefix, int level);

}  // namespace quiver::game
