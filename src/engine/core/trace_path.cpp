#include "engine/core/trace_path.h"

#include "engine/core/node.h"

namespace quiver::engine {

void AppendTracePath(const Node& node, TraceString& out) {
    if (const Node* parent = node.parent()) {
        AppendTracePath(*parent, out);
    }
    out += '/';
    out += node.name();
}

}  // namespace quiver::engine
