#pragma once

#include <vector>

#include "engine/core/scene_system.h"
#include "engine/fx/tween.h"

namespace quiver::engine {

/// The running tweens of one scene, stepped late in each tick on scaled game time.
/// Obtain it with `scene.System<TweenRunner>()`; game code goes through Tweens.
class TweenRunner : public SceneSystem {
  public:
    TweenRunner();

    Stage stage() const override { return Stage::kLate; }
    void Step(Scene& scene) override;

    /// Starts the tween; it takes its first step in the next late stage. Returns its id.
    TweenId Start(TweenRequest request);
    void Cancel(TweenId id);
    /// Cancels every tween of this node (moving it or owned by it).
    void Cancel(const Node& node);
    bool IsRunning(TweenId id) const;
    /// Tweens still running.
    std::size_t Count() const;

    /// Hands out ids from the first again; only while no runner holds a tween.
    static void ResetIds();

  private:
    void AdoptStarted();
    void DropFinished();

    std::vector<Tween> tweens_;
    /// Started from a callback while stepping; joins tweens_ after the step.
    std::vector<Tween> started_;
    bool stepping_ = false;
};

}  // namespace quiver::engine
