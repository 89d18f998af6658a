#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/types.h"

namespace quiver::game {

/// The look of an enemy. Its body is coloured by its hit points, read from its node name (red
/// for 1, magenta for 3, deep purple from 5 on, blended between), it grows with them, only
/// those that fire (2 and more) show the orb they fire from, it flashes white when an arrow
/// hits it, and its model leans toward where the enemy went since the last frame. The game turns
/// and moves the enemy node itself every frame, so only the child "Model" is posed: renderers under
/// "Model/Body" take the colour, those under "Model/Trim" a darker shade of it, others keep theirs.
class EnemyLook : public engine::Component {
  public:
    static void Describe(engine::TypeBuilder<EnemyLook>& t);

    /// Hit points as an enemy's node name carries them: its decimal number, but 1 for "0" and
    /// for a name that is not a number from 0 to 255.
    static int HitPointsOf(std::string_view name);
    /// The body colour of an enemy with this many hit points.
    static engine::Color BodyColor(int hitPoints);
    /// The trim colour that goes with a body colour.
    static engine::Color TrimColor(const engine::Color& body);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Forward or sideways tilt at full seek speed, in degrees.
    float leanDegrees = 14.0f;
    /// Growth of the model per hit point above 1, up to 5 hit points.
    float growPerHitPoint = 0.08f;

  private:
    /// The child "Model", kept from the last time it was found while it still is that child.
    engine::Node* Model();
    /// Colours and sizes the model for the hit points the node name gives now.
    void ShowHitPoints(int hitPoints);
    void Lean(const engine::Vec3& moved);
    /// Whether this frame's lean step has the inputs of the last one, which changed nothing:
    /// it would change nothing again.
    bool LeanSettled(const engine::Vec3& moved, const engine::Quat& facing) const;
    /// Eases the lean toward the tilt of `moved`, walks the waddle on and works out where the
    /// model stands.
    void StepLean(const engine::Vec3& moved, const engine::Quat& facing);
    /// The model's rotation for the present lean.
    engine::Quat LeanRotation();
    /// Hit points left on the enemy's record, or -1 when there is none (yet).
    int RemainingHitPoints();
    /// Starts a flash when the record lost a hit point since the last frame, and fades it.
    void Flash();

    bool restKnown_ = false;
    engine::Vec3 restPosition_{0.0f};
    engine::Quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 restScale_{1.0f};
    int shownHitPoints_ = 0;
    int lastRemaining_ = -1;
    int flash_ = 0;  // frames of the flash still to show
    bool hasLastPosition_ = false;
    engine::Vec3 lastPosition_{0.0f};
    engine::Vec2 lean_{0.0f};  // forward and sideways tilt, in degrees
    float stride_ = 0.0f;      // distance walked, for the waddle
    bool leanRotationKnown_ = false;
    std::uint64_t rotatedLean_ = 0;  // the bits of the lean `leanRotation_` was made for
    engine::Quat leanRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 modelPosition_{0.0f};  // where the last lean step put the model
    // The last lean step's inputs, and whether it left the lean and the stride as they were.
    bool leanSettled_ = false;
    engine::Vec3 steppedMove_{0.0f};
    engine::Quat steppedFacing_{1.0f, 0.0f, 0.0f, 0.0f};
    float steppedLeanDegrees_ = 0.0f;
    engine::Handle<engine::Node> model_;
    std::size_t recordIndex_ = 0;  // where the enemy's record was last found
};

}  // namespace quiver::game
