#pragma once

#include <string>

#include "engine/core/trace_json.h"

namespace quiver::engine {

class Node;

/// Appends "/Canvas/Menu/Play", the names from the top of the scene down to `node`, to a trace
/// text, so naming a node in a trace line touches no heap.
void AppendTracePath(const Node& node, TraceString& out);
void AppendTracePath(const Node& node, std::string& out);

}  // namespace quiver::engine
