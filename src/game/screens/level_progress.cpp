/*
 * Measures how far the archer has come along the line from START to FINISH and sizes the bar's
 * fill to that share. Start looks up both marks and the player once; Update then works from their
 * stored values.
 */
#include "game/screens/level_progress.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/ui/rect_transform.h"
#include "game/level/player.h"

namespace quiver::game {

void LevelProgress::Describe(engine::TypeBuilder<LevelProgress>&) {}

void LevelProgress::Start() {
    // Layouts have been chosen by now, so these are the active layout's marks.
    const engine::Node* start = scene().FindActive("START");
    const engine::Node* finish = scene().FindActive("FINISH");
    if (start != nullptr && finish != nullptr) {
        start_ = start->Position();
        way_ = finish->Position() - start_;
    }
    player_ = scene().FindComponent<Player>();
}

void LevelProgress::Update() {
    // Squared length of the way. It stays zero when a mark was not found, and the return below
    // then also prevents a division by zero.
    const float length = glm::dot(way_, way_);
    const Player* archer = player_.Get();
    if (length <= 0.0f || archer == nullptr) {
        return;
    }
    // Projection onto the way: with a way of (10, 0, 0) and the archer at (4, 3, 0) from the
    // start, 40 / 100 gives 0.4, so sideways steps do not count.
    share_ = std::clamp(glm::dot(archer->node().Position() - start_, way_) / length, 0.0f, 1.0f);
    auto* fill = node().GetComponent<engine::RectTransform>();
    const engine::Node* bar = node().parent();
    const auto* barRect = bar != nullptr ? bar->GetComponent<engine::RectTransform>() : nullptr;
    if (fill != nullptr && barRect != nullptr) {
        fill->sizeDelta.x = barRect->Size().x * share_;
    }
}

}  // namespace quiver::game
