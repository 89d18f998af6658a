#pragma once

namespace quiver::engine {
class Scene;
}

namespace quiver::app {

/// Turns a level scene into a map of itself: the camera straight above the whole field (every
/// active collider, so walls, props and the finish gate) with a narrow view from far off, so
/// walls stand nearly upright in the picture, and the UI hidden.
class LevelOverview {
  public:
    /// Frames the field in a picture `width` pixels wide; returns the height that keeps its
    /// proportions, or 0 when the scene has no camera or no collider to frame.
    static int Frame(engine::Scene& scene, int width);

    static constexpr float kFieldOfView = 8.0f;  // degrees
    static constexpr float kBorder = 8.0f;       // world units around the field
};

}  // namespace quiver::app
