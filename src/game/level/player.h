#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/node.h"
#include "engine/core/trace_source.h"
#include "engine/math/types.h"

namespace quiver::engine {
class Animator;
class Camera;
class Image;
}  // namespace quiver::engine

namespace quiver::game {

class Collisions;

/// The archer: steered by a drag from where the finger went down, stopped with the world in
/// slow motion when it lifts, kept off walls, and done when it reaches the finish.
class Player : public engine::Component, public engine::TraceSource {
  public:
    static void Describe(engine::TypeBuilder<Player>& t);

    void Start() override;
    void Update() override;

    /// Back at the start point, alive, for a retry in place.
    void Reset();
    /// Turns a tenth of the way toward `pt` and drops the current step.
    void AimPoint(const engine::Vec3& pt);
    /// Faces along the way it walks.
    void AimVelocity();

    /// Adds `player` and `camera` to the trace.
    void WriteTrace(engine::TraceLine& tick) const override;

    bool onhold = false;
    engine::Vec3 vel{0.0f};
    engine::Vec3 minit{0.0f};
    engine::Vec3 mdir{0.0f};
    engine::Vec3 fpos{0.0f};
    engine::Vec3 pos{0.0f};
    engine::Handle<engine::Camera> cam;
    float maxspeed = 0.75f;
    engine::Vec3 cameradiff{0.0f};
    engine::Handle<Collisions> playerbounds;
    std::uint8_t freqval = 0;
    std::uint8_t isdead = 0;
    float leftbound = 0.0f;
    float rightbound = 0.0f;
    float topbound = 0.0f;
    float bottbound = 0.0f;
    engine::Vec3 aimtarget{0.0f};
    engine::Handle<engine::Animator> playeranim;
    engine::Vec3 prepos{0.0f};
    engine::Vec3 predir{0.0f};
    float cspeed = 0.0f;
    bool finish = false;
    engine::Vec3 diff{0.0f};
    engine::Handle<engine::Node> ceff;
    engine::Handle<engine::Image> slowbg;
    engine::Color col;
    engine::Handle<engine::Node> ls;
    engine::Handle<engine::Node> rs;
    float stimer = 0.0f;

  private:
    void PlaceAtStart();
    void SetSpeed(std::uint8_t id);
    void CameraUpdate();
    void CheckBounds();
    void CheckFinish(const engine::Vec3& p);
    void SteerByDrag(engine::Vec3& position);
    void UpdateWalkState();
    void FaceAimTarget();
    void SetWalkState(int state);
};

}  // namespace quiver::game
