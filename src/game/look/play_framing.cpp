/*
 * Works out each tick which fraction of the screen height is covered from the top and hands it to
 * the camera, so a changed screen size or inset is picked up on the next tick.
 */
#include "game/look/play_framing.h"

#include <algorithm>

#include "engine/core/input.h"
#include "engine/core/type_registry.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"

namespace quiver::game {

void PlayFraming::Describe(engine::TypeBuilder<PlayFraming>& t) {
    t.Field("camera", &PlayFraming::camera);
    t.Field("canvas", &PlayFraming::canvas);
    t.Field("coverHeight", &PlayFraming::coverHeight);
}

void PlayFraming::Update() {
    engine::Camera* view = camera.Get();
    const engine::Canvas* ui = canvas.Get();
    const int screenHeight = engine::Input::ScreenHeight();
    if (view == nullptr || ui == nullptr || screenHeight <= 0) {
        return;
    }
    if (!ui->IsLive()) {
        view->topCover = 0.0f;  // nothing drawn over the world, as on a map from above
        return;
    }
    // The inset is already in pixels and only the bar is scaled: 105 + 250 * 1.5 = 480 pixels,
    // which is 0.25 of a height of 1920. A negative coverHeight counts as zero.
    const float covered = static_cast<float>(engine::Input::SafeInsets().top) +
                          std::max(coverHeight, 0.0f) * ui->ScaleFactor();
    view->topCover = covered / static_cast<float>(screenHeight);
}

}  // namespace quiver::game
