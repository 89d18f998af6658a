/*
 * Builds a node's scene path in the caller's text, with one template serving both string types.
 */
#include "engine/core/trace_path.h"

#include "engine/core/node.h"

namespace quiver::engine {
namespace {

template <typename Text>
void AppendPath(const Node& node, Text& out) {
    if (const Node* parent = node.parent()) {
        // Ancestors append first, so the topmost name leads; text already in `out` stays.
        AppendPath(*parent, out);
    }
    out += '/';
    out += node.name();
}

}  // namespace

void AppendTracePath(const Node& node, TraceString& out) {
    AppendPath(node, out);
}

void AppendTracePath(const Node& node, std::string& out) {
    AppendPath(node, out);
}

}  // namespace quiver::engine
