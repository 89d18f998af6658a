/*
 * Copies the chosen bow's colour onto the Image of its node when enabled and on each Update;
 * without an Image nothing happens.
 */
#include "game/progression/chosen_bow_picture.h"

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "game/progression/bow_shape.h"
#include "game/progression/garage_manager.h"

namespace quiver::game {

void ChosenBowPicture::OnEnable() {
    Update();
}

void ChosenBowPicture::Update() {
    if (auto* picture = node().GetComponent<engine::Image>()) {
        picture->color = BowColor(GarageManager::currentbow());
    }
}

}  // namespace quiver::game
