#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::engine {
class Animator;
}

namespace quiver::game {

/// Poses the archer's model from its animator's "WState" and "wspeed": still while standing
/// (0), a bobbing, rocking walk while moving (1 and 2, quicker with the size of "wspeed"),
/// toppled onto its side while dying (3), and up again once the state leaves 3. It moves only
/// its own node's local transform, about the rest pose the node had when it woke.
class ArcherPose : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<ArcherPose>& t);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// 0 upright to 1 lying on the ground.
    float Topple() const { return topple_; }

    /// The animator to read; the one on this node when empty.
    engine::Handle<engine::Animator> animator;
    /// Height of the hop at the top of each step, in the node's parent units.
    float bobHeight = 0.45f;
    /// Seconds of game time to fall over, and to stand up again.
    float toppleSeconds = 0.5f;
    /// An extra offset of the body, in the parent's space (a shove off a wall).
    engine::Vec3 shove{0.0f};

  private:
    void Apply();

    bool restKnown_ = false;
    engine::Vec3 restPosition_{0.0f};
    engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float stepPhase_ = 0.0f;  // steps taken; each whole number is a foot down
    float walk_ = 0.0f;       // 0 standing to 1 walking, eased so starts and stops are soft
    float lean_ = 0.0f;       // -1 walking backward to 1 walking forward
    float topple_ = 0.0f;
};

}  // namespace quiver::game
