#pragma once

namespace quiver::engine {

class Scene;

/// A per-scene service stepped by the scene's tick at a fixed stage, and dropped with the scene.
class SceneSystem {
  public:
    enum class Stage {
        kInput,  // after input is sampled, before the per-frame hooks
        kLate,   // after delayed calls, at the end of the tick's work
    };

    virtual ~SceneSystem() = default;
    virtual Stage stage() const = 0;
    virtual void Step(Scene& scene) = 0;
};

}  // namespace quiver::engine
