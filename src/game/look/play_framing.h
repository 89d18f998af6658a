#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace quiver::engine {
class Camera;
class Canvas;
}  // namespace quiver::engine

namespace quiver::game {

/// Keeps the level's view clear of the head-up display: tells the follow camera how much of
/// the picture's top the display's bar covers (its height on the canvas, scaled to this screen,
/// plus the notch's inset above it), so the archer, what lies ahead and the finish are drawn
/// below it on every screen shape. Where the camera stands is the archer's business.
class PlayFraming : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<PlayFraming>& t);

    void Update() override;

    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Canvas> canvas;
    float coverHeight = 250.0f;  // canvas units from the canvas's top edge
};

}  // namespace quiver::game
