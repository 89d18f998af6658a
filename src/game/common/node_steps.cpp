/*
 * Null-tolerant node steps that can be nested: a missing parent gives a null child, which SetShown
 * then ignores.
 */
#include "game/common/node_steps.h"

namespace quiver::game {

engine::Node* ChildOf(engine::Node* node, std::size_t index) {
    return node != nullptr ? node->Child(index) : nullptr;
}

void SetShown(engine::Node* node, bool shown) {
    if (node != nullptr) {
        node->SetActive(shown);
    }
}

}  // namespace quiver::game
